// Transforms between spaces: position, anchor, scale, clockwise rotation,
// the ignore-anchor rule of scenes and layers, and bounding boxes.
#include "SceneFixture.h"

#include "engine/scene/Layer.h"

namespace scene_test {
namespace {

using namespace eng;

// Checks how a node's position, anchor, scale and rotation become a transform into its parent's
// space and the world. A table of placements drives one parameterised test, which maps a point
// outwards and then back, so each row checks both directions from a single expected value. The
// tests after it cover nested nodes, bounding boxes and the defaults of scenes and layers. The y
// axis points up, so a clockwise quarter turn takes (10, 0) to (0, -10).
struct Placement {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    Size size;
    Vec2 scale;
    float rotation;
    bool ignoreAnchor;
    Vec2 local;     // a point in the node's space...
    Vec2 inParent;  // ...and where it lands in the parent's
};

// Worked row, ScaleAroundTheAnchor: in a 100 x 50 node the anchor is (50, 25), so the corner lies
// (-50, -25) from it, doubles to (-100, -50) and lands at (0, 50). With the anchor ignored, the
// position names the unscaled corner: (10, 20) + (50, 25) = (60, 45) is the fixed point, and the
// doubled corner lands at (-40, -5).
const Placement kPlacements[] = {
    {"CornerAnchor", {10, 20}, {0, 0}, {100, 50}, {1, 1}, 0, false, {0, 0}, {10, 20}},
    {"MiddleAnchorPutsTheMiddleAtThePosition", {100, 100}, {0.5f, 0.5f}, {100, 50}, {1, 1}, 0, false, {50, 25}, {100, 100}},
    {"MiddleAnchorCorner", {100, 100}, {0.5f, 0.5f}, {100, 50}, {1, 1}, 0, false, {0, 0}, {50, 75}},
    {"ScaleAroundTheAnchor", {100, 100}, {0.5f, 0.5f}, {100, 50}, {2, 2}, 0, false, {0, 0}, {0, 50}},
    {"UnevenScale", {0, 0}, {0, 0}, {10, 10}, {2, -1}, 0, false, {3, 4}, {6, -4}},
    {"RotationIsClockwise", {0, 0}, {0, 0}, {10, 10}, {1, 1}, 90, false, {10, 0}, {0, -10}},
    {"RotationAroundTheAnchor", {50, 50}, {0.5f, 0.5f}, {20, 20}, {1, 1}, 90, false, {20, 10}, {50, 40}},
    {"IgnoredAnchorPutsTheCornerAtThePosition", {10, 20}, {0.5f, 0.5f}, {100, 50}, {1, 1}, 0, true, {0, 0}, {10, 20}},
    {"IgnoredAnchorStillScalesAroundIt", {10, 20}, {0.5f, 0.5f}, {100, 50}, {2, 2}, 0, true, {0, 0}, {-40, -5}},
};

class PlacementTest : public SceneTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(PlacementTest, MapsPointsBothWays) {
    const Placement& p = GetParam();
    auto* parent = Node::create();
    parent->setPosition(300, 400);  // a parent in the way, to check world space too
    scene->addChild(parent);
    auto* node = Node::create();
    node->setContentSize(p.size);
    // The anchor is a fraction of the content size: {0.5, 0.5} on 100 x 50 means the point (50,
    // 25).
    node->setAnchorPoint(p.anchor);
    node->setPosition(p.position);
    node->setScale(p.scale.x, p.scale.y);
    node->setRotation(p.rotation);
    node->setIgnoreAnchorPointForPosition(p.ignoreAnchor);
    parent->addChild(node);

    const Vec2 inParent = node->getNodeToParentTransform().apply(p.local);
    EXPECT_NEAR(inParent.x, p.inParent.x, 1e-3);
    EXPECT_NEAR(inParent.y, p.inParent.y, 1e-3);
    const Vec2 world = node->convertToWorldSpace(p.local);
    // The parent is moved but neither turned nor scaled, so world values are the parent-space ones
    // plus (300, 400).
    EXPECT_NEAR(world.x, p.inParent.x + 300, 1e-3);
    EXPECT_NEAR(world.y, p.inParent.y + 400, 1e-3);
    // Starts from the computed world point, not the expected one, which makes it a true round
    // trip.
    const Vec2 back = node->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, p.local.x, 1e-3);
    EXPECT_NEAR(back.y, p.local.y, 1e-3);
    // The AR forms measure from the anchor instead of the corner.
    const Vec2 fromAnchor = node->convertToNodeSpaceAR(world);
    // For MiddleAnchorCorner this is (0, 0) - (50, 25) = (-50, -25).
    EXPECT_NEAR(fromAnchor.x, p.local.x - p.anchor.x * p.size.width, 1e-3);
    EXPECT_NEAR(fromAnchor.y, p.local.y - p.anchor.y * p.size.height, 1e-3);
    const Vec2 again = node->convertToWorldSpaceAR(fromAnchor);
    EXPECT_NEAR(again.x, world.x, 1e-3);
    EXPECT_NEAR(again.y, world.y, 1e-3);
}

// The row names become test names, so they must be unique, non-empty and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Node, PlacementTest, ::testing::ValuesIn(kPlacements),
                         [](const ::testing::TestParamInfo<Placement>& info) { return info.param.name; });

TEST_F(SceneTest, NestedTransformsCompose) {
    auto* parent = Node::create();
    parent->setPosition(100, 0);
    parent->setScale(2);
    parent->setRotation(90);
    scene->addChild(parent);
    auto* child = Node::create();
    child->setPosition(10, 0);
    parent->addChild(child);
    // (1, 0) -> child (11, 0) -> scaled (22, 0) -> turned clockwise (0, -22) -> moved.
    const Vec2 w = child->convertToWorldSpace(Vec2(1, 0));
    EXPECT_NEAR(w.x, 100, 1e-3);
    EXPECT_NEAR(w.y, -22, 1e-3);
    // A changed ancestor shows up at once.
    parent->setRotation(0);
    // Without the turn, (22, 0) is only moved by 100, giving 122; a transform kept from before the
    // change would still give 100.
    EXPECT_NEAR(child->convertToWorldSpace(Vec2(1, 0)).x, 122, 1e-3);
}

TEST_F(SceneTest, BoundingBoxIsTheContentInTheParentsSpace) {
    struct Case {
        const char* name;
        float rotation;
        Vec2 scale;
        Rect expected;
    };
    // A quarter turn swaps width and height, and scaling by (0.5, 2) happens to give the same 50 x
    // 100. Mirroring must not produce a negative width.
    const Case cases[] = {
        {"Plain", 0, {1, 1}, Rect(-50, -25, 100, 50)},
        {"Turned", 90, {1, 1}, Rect(-25, -50, 50, 100)},
        {"Scaled", 0, {0.5f, 2}, Rect(-25, -50, 50, 100)},
        {"Mirrored", 0, {-1, 1}, Rect(-50, -25, 100, 50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The node has no parent and stays at (0, 0), so the middle anchor centres the plain box
        // on the origin: -50 to 50 across, -25 to 25 up.
        auto* node = Node::create();
        node->setContentSize(Size(100, 50));
        node->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        node->setRotation(c.rotation);
        node->setScale(c.scale.x, c.scale.y);
        const Rect box = node->getBoundingBox();
        EXPECT_NEAR(box.origin.x, c.expected.origin.x, 1e-3);
        EXPECT_NEAR(box.origin.y, c.expected.origin.y, 1e-3);
        EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3);
        EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3);
    }
}

TEST_F(SceneTest, ScenesAndLayersCoverTheDesignAreaFromTheirCorner) {
    Node* containers[] = {scene, Layer::create()};
    for (Node* n : containers) {
        EXPECT_TRUE(n->isIgnoreAnchorPointForPosition());
        EXPECT_EQ(n->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
        EXPECT_EQ(n->getContentSize(), director()->getWinSize());
        // If the middle anchor counted for the position, the corner would land half a design area
        // left of and below (5, 6).
        n->setPosition(5, 6);
        const Vec2 corner = n->getNodeToParentTransform().apply(Vec2(0, 0));
        EXPECT_NEAR(corner.x, 5, 1e-4);
        EXPECT_NEAR(corner.y, 6, 1e-4);
    }
}

}  // namespace
}  // namespace scene_test
