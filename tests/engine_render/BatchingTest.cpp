// How the renderer groups what a frame draws into draw calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderHelpers.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "support/HeadlessGL.h"

using eng::BlendFunc;
using eng::Color4B;

namespace {

class BatchingTest : public test_support::HeadlessGLTest {
protected:
    eng::Renderer* renderer() const { return eng::Director::getInstance()->getRenderer(); }
};

// What each sprite of a row is drawn with: 'A' and 'B' are two textures,
// 'b' is texture A with another blend function, 'p' texture A with a
// program of its own, 'd' a draw node between sprites.
struct RowCase {
    const char* row;
    bool batching;
    unsigned drawCalls;
};

TEST_F(BatchingTest, ConsecutiveQuadsWithTheSameStateShareADrawCall) {
    const RowCase cases[] = {
        {"AAAAAAAAAAAAAAAAAAAA", true, 1},
        {"AAAAAAAAAAAAAAAAAAAA", false, 20},
        {"AAAAABBBBB", true, 2},
        {"ABABABAB", true, 8},
        {"AAbbAA", true, 3},
        {"AApAA", true, 3},
        {"AAdAA", true, 3},
        {"dddd", true, 1},  // draw nodes with one blend batch too
    };
    // Held across the frames (each frame drains the autorelease pool).
    eng::RefPtr<eng::Texture2D> a = render_test::solidTexture(Color4B(255, 0, 0, 255));
    eng::RefPtr<eng::Texture2D> b = render_test::solidTexture(Color4B(0, 255, 0, 255));
    eng::RefPtr<eng::ProgramState> own = eng::ProgramState::create(renderer()->getTextureState()->getProgram());
    for (const RowCase& c : cases) {
        scene()->removeAllChildren();
        renderer()->setBatchingEnabled(c.batching);
        const std::string row = c.row;
        unsigned quads = 0;
        for (size_t i = 0; i < row.size(); ++i) {
            eng::Node* node = nullptr;
            if (row[i] == 'd') {
                eng::DrawNode* shape = eng::DrawNode::create();
                shape->drawDot(eng::Vec2(0, 0), 3, eng::Color4F(1, 1, 1, 1));
                node = shape;
            } else {
                eng::Sprite* sprite = eng::Sprite::createWithTexture(row[i] == 'B' ? b.get() : a.get());
                if (row[i] == 'b') sprite->setBlendFunc(BlendFunc::additive());
                if (row[i] == 'p') sprite->setProgramState(own.get());
                node = sprite;
                ++quads;
            }
            // Different positions, rotations and scales do not matter.
            node->setPosition(4.0f + 3 * i, 10.0f + i);
            node->setRotation(7.0f * i);
            node->setScale(1 + 0.1f * i);
            scene()->addChild(node);
        }
        drawFrame();
        const eng::Renderer::Stats& stats = renderer()->getLastFrameStats();
        EXPECT_EQ(stats.drawCalls, c.drawCalls) << c.row << (c.batching ? "" : " unbatched");
        EXPECT_EQ(stats.quads, quads) << c.row;
    }
}

TEST_F(BatchingTest, ChildrenDrawInZOrderSoInterleavedTexturesBreakTheBatch) {
    eng::Texture2D* a = render_test::solidTexture(Color4B(255, 0, 0, 255));
    eng::Texture2D* b = render_test::solidTexture(Color4B(0, 255, 0, 255));
    // Added A, A, B, B but z-ordered A, B, A, B.
    const int z[] = {0, 2, 1, 3};
    for (int i = 0; i < 4; ++i) scene()->addChild(eng::Sprite::createWithTexture(i < 2 ? a : b), z[i]);
    drawFrame();
    EXPECT_EQ(renderer()->getLastFrameStats().drawCalls, 4u);
}

TEST_F(BatchingTest, StatisticsStartAgainEachFrameAndCountNothingWhenNothingIsVisible) {
    eng::Sprite* sprite = eng::Sprite::createWithTexture(render_test::solidTexture(Color4B(255, 0, 0, 255)));
    scene()->addChild(sprite);
    drawFrame();
    drawFrame();
    EXPECT_EQ(renderer()->getLastFrameStats().drawCalls, 1u);
    EXPECT_EQ(renderer()->getLastFrameStats().quads, 1u);
    sprite->setVisible(false);
    scene()->addChild(eng::LayerColor::create(Color4B(0, 0, 0, 0), 0, 0));  // nothing to draw
    drawFrame();
    EXPECT_EQ(renderer()->getLastFrameStats().drawCalls, 0u);
}

// Triangles with an index past their vertices are dropped whole, and so is
// an unfinished last triangle: the rest of the batch keeps its corners.
TEST_F(BatchingTest, BadTriangleIndicesDoNotShiftTheRestOfTheBatch) {
    struct Case {
        const char* what;
        std::vector<uint16_t> indices;
        unsigned triangles;  // what the stray shape adds to the frame
    };
    const Case cases[] = {
        {"an index past the vertices", {0, 1, 2, 0, 2, 9}, 1},
        {"an unfinished triangle", {0, 1, 2, 0}, 1},
        {"nothing usable", {7, 8, 9, 0}, 0},
    };
    // A small blue triangle in the lower-left corner, drawn like a colour
    // layer (no texture, straight alpha) so that the red layer after it
    // joins its batch.
    class StrayTriangles : public eng::Node {
    public:
        std::vector<uint16_t> indices;
        void draw(eng::Renderer* r, const eng::AffineTransform&) override {
            const eng::Vertex v[3] = {{0, 0, 0, 0, 0, 0, 255, 255}, {4, 0, 0, 0, 0, 0, 255, 255},
                                      {0, 4, 0, 0, 0, 0, 255, 255}};
            r->drawTriangles(v, 3, indices.data(), indices.size(), nullptr, nullptr, BlendFunc::straightAlpha());
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        render_test::LogCapture log;
        scene()->removeAllChildren();
        auto* stray = new StrayTriangles();
        stray->autorelease();
        stray->indices = c.indices;
        scene()->addChild(stray);
        eng::LayerColor* layer = eng::LayerColor::create(Color4B(255, 0, 0, 255), 40, 40);
        layer->setPosition(20, 20);
        scene()->addChild(layer);
        drawFrame();
        // Both triangles of the layer: below and above its diagonal.
        EXPECT_EQ(pixelAt(25, 25), Color4B(255, 0, 0, 255));
        EXPECT_EQ(pixelAt(55, 55), Color4B(255, 0, 0, 255));
        EXPECT_EQ(pixelAt(10, 50), Color4B(0, 0, 0, 255)) << "nothing stray outside the layer";
        EXPECT_EQ(renderer()->getLastFrameStats().triangles, 2 + c.triangles);
        EXPECT_TRUE(log.contains("left out"));
    }
}

TEST(RendererWithoutGL, FormsAndCountsBatchesWithoutAContext) {
    // Logic tests have no context: the renderer must still work and not crash.
    eng::Renderer* renderer = eng::Director::getInstance()->getRenderer();
    eng::Texture2D* a = render_test::solidTexture(Color4B(255, 0, 0, 255));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getName(), 0u);
    eng::Node* root = eng::Node::create();
    for (int i = 0; i < 3; ++i) root->addChild(eng::Sprite::createWithTexture(a));
    renderer->beginFrame(nullptr);
    root->visit(renderer, eng::AffineTransform::identity());
    renderer->endFrame();
    EXPECT_EQ(renderer->getLastFrameStats().drawCalls, 1u);
    EXPECT_EQ(renderer->getLastFrameStats().quads, 3u);
    eng::Director::reset();
}

}  // namespace
