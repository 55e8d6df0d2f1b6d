// The tree: drawing order, cascading opacity and colour, adding and
// removing with and without cleanup, look-ups and the running flag.
#include "SceneFixture.h"

#include "engine/actions/Actions.h"
#include "engine/render/Renderer.h"

namespace scene_test {
namespace {

using namespace eng;

// Notes the order in which nodes draw and how often they enter and exit.
struct Recorder : Node {
    // Keeps only a pointer to the caller's list, so the list must outlive the drawing. Null
    // records nothing, which suits a test that counts enters and exits alone.
    static Recorder* create(std::vector<int>* drawn, int id) {
        auto* r = createAndInit(new Recorder());
        r->drawn_ = drawn;
        r->id_ = id;
        return r;
    }
    void draw(Renderer*, const AffineTransform&) override {
        if (drawn_) drawn_->push_back(id_);
    }
    // The override replaces the base hook, so it has to call it; the count goes up once the node's
    // own entering is done.
    void onEnter() override {
        Node::onEnter();
        ++enters;
    }
    void onExit() override {
        Node::onExit();
        ++exits;
    }
    int enters = 0, exits = 0;

private:
    std::vector<int>* drawn_ = nullptr;
    int id_ = 0;
};

// Visits the branch directly, without a frame step. Clearing first means each call yields one pass
// alone, and the returned copy isn't touched by later passes.
std::vector<int> drawOrder(Node* root, std::vector<int>& drawn) {
    drawn.clear();
    root->visit(SceneTest::director()->getRenderer(), AffineTransform::identity());
    return drawn;
}

TEST_F(SceneTest, ChildrenDrawByZOrderThenOrderOfArrival) {
    std::vector<int> drawn;
    auto* parent = Recorder::create(&drawn, 100);
    scene->addChild(parent);
    // Kid i gets zs[i]. Sorted by z, with ties by index, that is 1 and 4 (z -1), the parent's own
    // 100, 0 and 3 (z 0), then 2 (z 2).
    const int zs[] = {0, -1, 2, 0, -1};
    Recorder* kids[5];
    for (int i = 0; i < 5; ++i) {
        kids[i] = Recorder::create(&drawn, i);
        parent->addChild(kids[i], zs[i]);
    }
    // Negative z draws behind the parent, the rest in front; ties by arrival.
    EXPECT_EQ(drawOrder(parent, drawn), (std::vector<int>{1, 4, 100, 0, 3, 2}));
    // After a visit the child list itself stands in drawing order, not in the order of adding.
    EXPECT_EQ(parent->getChildren().front(), kids[1]);

    // Re-ordering makes a node the latest arrival of its new z.
    kids[0]->setLocalZOrder(2);
    // Kid 2 leaves z 2 to kid 0 and joins z -1 behind 1 and 4, which gives 1, 4, 2, the parent, 3,
    // 0.
    kids[2]->setLocalZOrder(-1);
    EXPECT_EQ(drawOrder(parent, drawn), (std::vector<int>{1, 4, 2, 100, 3, 0}));
    // Setting the same z again changes nothing.
    kids[1]->setLocalZOrder(-1);
    // Had the call counted as a new arrival, kid 1 would now draw after 4 and 2.
    EXPECT_EQ(drawOrder(parent, drawn), (std::vector<int>{1, 4, 2, 100, 3, 0}));
    // Invisible nodes draw nothing, their children neither.
    kids[3]->addChild(Recorder::create(&drawn, 30));
    kids[3]->setVisible(false);
    EXPECT_EQ(drawOrder(parent, drawn), (std::vector<int>{1, 4, 2, 100, 0}));
}

TEST_F(SceneTest, OpacityAndColourCascadeUntilSwitchedOff) {
    auto* parent = Node::create();
    auto* child = Node::create();
    auto* grandchild = Node::create();
    scene->addChild(parent);
    parent->addChild(child);
    child->addChild(grandchild);

    parent->setOpacity(128);
    grandchild->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    // Opacities multiply as fractions of 255: 128 * 128 / 255 is 64.25, shown as 64.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getOpacity(), 255);  // its own value is untouched

    // The switch governs what a node hands down. With it off at the parent, child shows its own
    // 255 again and passes that on, so grandchild shows its own 128.
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 128);
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);

    // A child added later, or a parent changed later, still cascades.
    auto* late = Node::create();
    child->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 128);
    parent->setOpacity(0);
    EXPECT_EQ(late->getDisplayedOpacity(), 0);

    parent->setColor(Color3B(255, 0, 128));
    grandchild->setColor(Color3B(128, 255, 255));
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
    // Channels multiply one by one over 255: 255 * 128, 0 * 255 and 128 * 255 give (128, 0, 128).
    EXPECT_EQ(grandchild->getDisplayedColor(), Color3B(128, 0, 128));
    // This cuts what child hands down, not what it receives: child keeps the parent's colour while
    // grandchild returns to its own.
    child->setCascadeColorEnabled(false);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
    EXPECT_EQ(grandchild->getDisplayedColor(), Color3B(128, 255, 255));

    // Moved under a plain parent, it shows its own values again.
    grandchild->retain();
    // The retain above keeps the node alive while it has no parent; it is released only once the
    // scene holds it.
    grandchild->removeFromParentAndCleanup(false);
    scene->addChild(grandchild);
    grandchild->release();
    // The old parent's opacity is 0 by now, so 128 shows that nothing of the former branch
    // lingers.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 128);
}

TEST_F(SceneTest, RemovingWithCleanupStopsActionsAndCallbacksOfTheWholeBranch) {
    struct Case {
        const char* name;
        bool cleanup;
    };
    const Case cases[] = {{"WithCleanup", true}, {"WithoutCleanup", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* branch = Node::create();
        auto* leaf = Node::create();
        branch->addChild(leaf);
        scene->addChild(branch);
        int ticks = 0;
        // 100 units in one second make each step of 0.1 worth 10, so the x position tells how long
        // the action has run.
        leaf->runAction(MoveBy::create(1, Vec2(100, 0)));
        leaf->schedule([&ticks](float) { ++ticks; }, "tick");
        step(0.1f);
        EXPECT_EQ(ticks, 1);

        // Keeps the detached branch alive for the checks below; released once the scene holds it
        // again.
        branch->retain();
        scene->removeChild(branch, c.cleanup);
        EXPECT_FALSE(leaf->isRunning());
        step(0.1f);  // off the scene nothing runs either way
        EXPECT_EQ(ticks, 1);
        EXPECT_NEAR(leaf->getPositionX(), 10, 1e-3);

        scene->addChild(branch);
        branch->release();
        step(0.1f);
        // Back on the scene, the cleaned branch has lost its callback and its action and stays at
        // 1 tick and x 10. The other picks up where it stopped: 2 ticks and x 20.
        EXPECT_EQ(leaf->isScheduled("tick"), !c.cleanup);
        EXPECT_EQ(leaf->getNumberOfRunningActions(), c.cleanup ? 0u : 1u);
        EXPECT_EQ(ticks, c.cleanup ? 1 : 2);
        EXPECT_NEAR(leaf->getPositionX(), c.cleanup ? 10 : 20, 1e-3);
        // The callback refers to ticks, which ends with this round of the loop, so the branch
        // leaves the scene first.
        branch->removeFromParent();
    }
}

TEST_F(SceneTest, ChildrenAreFoundAndRemovedByTagAndName) {
    auto* parent = Node::create();
    scene->addChild(parent);
    auto* a = Node::create();
    auto* b = Node::create();
    // The argument after the z order is a tag if it is a number and a name if it is a string.
    parent->addChild(a, 0, 7);
    parent->addChild(b, 0, "Button_start");
    EXPECT_EQ(parent->getChildByTag(7), a);
    EXPECT_EQ(parent->getChildByName("Button_start"), b);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    EXPECT_EQ(parent->getChildByName("Image_bg"), nullptr);
    EXPECT_EQ(parent->getChildByName(""), nullptr);
    parent->removeChildByTag(7);
    parent->removeChildByName("Button_start");
    parent->removeChildByTag(99);  // absent: nothing happens
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(SceneTest, EnteringAndLeavingTheSceneReachesEveryDescendant) {
    auto* branch = Recorder::create(nullptr, 0);
    auto* leaf = Recorder::create(nullptr, 1);
    branch->addChild(leaf);
    // The branch is put together before it joins the scene, so the leaf must learn of the entry
    // through its parent.
    EXPECT_FALSE(leaf->isRunning());
    EXPECT_EQ(leaf->getScene(), nullptr);

    scene->addChild(branch);
    EXPECT_TRUE(branch->isRunning());
    EXPECT_TRUE(leaf->isRunning());
    EXPECT_EQ(leaf->getScene(), scene);
    // The count is checked as well as the flag, so a hook called twice would show.
    EXPECT_EQ(leaf->enters, 1);

    // A child added to a running node enters at once.
    auto* late = Recorder::create(nullptr, 2);
    leaf->addChild(late);
    EXPECT_EQ(late->enters, 1);

    // Without this hold, removal could destroy the nodes whose counts are read below.
    branch->retain();
    branch->removeFromParent();
    EXPECT_FALSE(leaf->isRunning());
    EXPECT_EQ(leaf->exits, 1);
    EXPECT_EQ(late->exits, 1);
    branch->release();
}

TEST_F(SceneTest, ParentsHoldTheirChildren) {
    struct Probe : Node {
        // Adds itself to a counter owned by the test and takes itself off when destroyed, so the
        // counter tells how many probes live.
        explicit Probe(int* alive) : alive_(alive) { ++*alive_; }
        ~Probe() override { --*alive_; }
        int* alive_;
    };
    int alive = 0;
    auto* parent = Node::create();
    scene->addChild(parent);
    parent->addChild(createAndInit(new Probe(&alive)));
    parent->addChild(createAndInit(new Probe(&alive)));
    // Once a frame has passed the parent is the probes' only holder, which is why removing them
    // below destroys them at once.
    step();
    EXPECT_EQ(alive, 2);
    parent->removeAllChildren();
    EXPECT_EQ(alive, 0);

    parent->addChild(createAndInit(new Probe(&alive)));
    step();
    scene->removeChild(parent);  // the branch goes with its root
    EXPECT_EQ(alive, 0);
}

TEST_F(SceneTest, WrongAddsAreLoggedAndRefused) {
    auto* a = Node::create();
    auto* b = Node::create();
    scene->addChild(a);
    a->addChild(b);
    struct Case {
        const char* name;
        Node* parent;
        Node* child;
    };
    // The last case has no parent of its own: the loop takes that as the sign to use the separate
    // root and descendant below.
    const Case cases[] = {
        {"Null", a, nullptr},
        {"AlreadyHasAParent", scene, b},
        {"Itself", a, a},
        {"ItsOwnAncestor", b, a},
        {"ARootUnderItsDescendant", nullptr, nullptr},
    };
    auto* root = Node::create();
    auto* descendant = Node::create();
    root->addChild(descendant);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        // The root has no parent, so unlike in the other loops, having one already can't be the
        // ground for refusal; only a check of the ancestors catches it.
        if (c.parent) c.parent->addChild(c.child);
        else descendant->addChild(root);
        EXPECT_EQ(errors.size(), 1u);
    }
    // A refused add must leave the tree just as it was before.
    EXPECT_EQ(b->getParent(), a);
    EXPECT_EQ(a->getParent(), scene);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_EQ(root->getParent(), nullptr);
}

TEST_F(SceneTest, AChildsExitHookMayRemoveItsSiblings) {
    struct Greedy : Node {
        Node* sibling = nullptr;
        void onExit() override {
            Node::onExit();
            // Changes the parent's child list while the parent is in the midst of emptying it, so
            // removeAllChildren has to cope with a child that vanishes under it.
            if (sibling) sibling->removeFromParent();
        }
    };
    auto* parent = Node::create();
    scene->addChild(parent);
    auto* greedy = createAndInit(new Greedy());
    auto* sibling = Node::create();
    parent->addChild(greedy);
    parent->addChild(sibling);
    greedy->sibling = sibling;
    parent->removeAllChildren();
    // Only the count is checked: the children may have been destroyed by now, so their pointers
    // are left alone.
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace scene_test
