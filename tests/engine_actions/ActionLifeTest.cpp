// Who owns actions, how they stop, and what callbacks may do to their node.
#include "ActionFixture.h"

namespace actions_test {

// Pins down who keeps actions and nodes alive by stepping the director by hand and reading live
// counts, the manager's number of running actions and the frames noted by mark(). Objects fresh
// from create() are held until the frame ends, so a test that wants to see a node die first steps
// once to leave the scene as its only owner. The live counters are static and not reset between
// tests, so each test has to bring them back to 0.
int ProbeNode::alive = 0;

namespace {

using namespace eng;

TEST_F(ActionTest, TagsFindAndStopOnlyTheirAction) {
    auto* tagged = RepeatForever::create(RotateBy::create(1, 360));
    tagged->setTag(100003);
    node->runAction(tagged);
    node->runAction(MoveBy::create(1, Vec2(10, 0)));
    Node* other = Node::create();
    scene->addChild(other);
    auto* sameTagElsewhere = MoveBy::create(1, Vec2(10, 0));
    sameTagElsewhere->setTag(100003);
    // The same tag on a second node shows that finding and stopping by tag stay within one node.
    other->runAction(sameTagElsewhere);

    EXPECT_EQ(node->getActionByTag(100003), tagged);
    EXPECT_EQ(node->getActionByTag(42), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopActionByTag(100003);
    EXPECT_EQ(node->getActionByTag(100003), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(other->getActionByTag(100003), sameTagElsewhere);
    // The pointer is still good because no frame has ended since the action was made; after the
    // step below it must not be used.
    EXPECT_EQ(tagged->getTarget(), nullptr);  // a stopped action forgets its node
    step(0.5f);
    // The rotation was stopped before its first step, so it stays at 0, while half a second of the
    // 10 unit move gives 5.
    EXPECT_NEAR(node->getRotation(), 0, 1e-4);
    EXPECT_NEAR(node->getPositionX(), 5, 1e-4);

    // stopActionByTag takes the first; stopAllActionsByTag every one.
    for (int i = 0; i < 3; ++i) node->runAction(DelayTime::create(1))->setTag(7);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getNumberOfRunningActionsByTag(7), 2u);
    node->stopAllActionsByTag(7);
    EXPECT_EQ(node->getNumberOfRunningActionsByTag(7), 0u);
    // What is left is the one second MoveBy, which is only half done.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, DoneActionsLeaveTheManager) {
    auto* move = MoveBy::create(0.2f, Vec2(1, 0));
    node->runAction(move);
    EXPECT_FALSE(move->isDone());
    step(0.1f);
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 1u);
    // The second step reaches 0.2, and the action must be gone within that step, not one frame
    // later.
    step(0.1f);
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RunningTheSameActionTwiceIsRefused) {
    auto* move = MoveBy::create(0.2f, Vec2(10, 0));
    node->runAction(move);
    node->runAction(move);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_FALSE(errors.empty());
    step(0.2f);
    // The refused second run must leave the first alone: one run of 10 units ends at 10, not at 0
    // or 20.
    EXPECT_NEAR(node->getPositionX(), 10, 1e-4);
}

// A call that stops or removes its own node, at any depth of nesting.
TEST_F(ActionTest, CallbacksMayStopOrRemoveTheirOwnNode) {
    struct Case {
        const char* name;
        // Gets the fixture as well as the node, so that a case can start a mark of its own.
        std::function<void(ActionTest&, Node*)> inCall;
        bool nodeSurvives;
    };
    const Case cases[] = {
        {"StopAllActions", [](ActionTest&, Node* n) { n->stopAllActions(); }, true},
        {"StopAllThenRunAnother",
         [](ActionTest& t, Node* n) {
             n->stopAllActions();
             n->runAction(t.mark());
         },
         true},
        {"RemoveFromParent", [](ActionTest&, Node* n) { n->removeFromParent(); }, false},
        {"RemoveWithoutCleanup", [](ActionTest&, Node* n) { n->removeFromParentAndCleanup(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Marks gather in the fixture across cases, so each case starts from an empty list.
        calls.clear();
        auto* probe = ProbeNode::create();
        scene->addChild(probe);
        step(0);  // the scene is now its only owner
        // A second running action, so that the call must also end one other than the action it is
        // running in.
        probe->runAction(RepeatForever::create(MoveBy::create(0.1f, Vec2(1, 0))));
        Node* n = probe;
        // Holds the node as a bare pointer, so in the removing cases a second run of this call
        // would touch a dead node.
        auto* body = Sequence::create(DelayTime::create(0.1f), CallFunc::create([this, &c, n] { c.inCall(*this, n); }),
                                      mark());
        // Puts the call three levels deep. Two rounds take 0.2 seconds, and the 0.5 delay keeps
        // the Spawn itself unfinished after them.
        probe->runAction(Spawn::create(Repeat::create(body, 2), DelayTime::create(0.5f)));
        // One frame of 0.25 spans both rounds, so the mark after the call and the whole second
        // round are due in the same step and must be dropped.
        step(0.25f);
        step(0.25f);
        // Only the follow-up action of the second case may mark.
        EXPECT_LE(calls.size(), 1u);
        EXPECT_EQ(ProbeNode::alive, c.nodeSurvives ? 1 : 0);
        // The probe may be touched only here; in the other cases it is already destroyed.
        if (c.nodeSurvives) {
            EXPECT_EQ(probe->getNumberOfRunningActions(), 0u);
            probe->removeFromParent();
        }
        step(0.1f);
        EXPECT_EQ(ProbeNode::alive, 0);
    }
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RemoveSelfEndsTheSequenceItIsIn) {
    auto* probe = ProbeNode::create();
    scene->addChild(probe);
    probe->runAction(Sequence::create(FadeOut::create(0.1f), RemoveSelf::create(), mark()));
    // Fade, removal and mark all fall due at 0.1 in this one step, so an empty list shows that the
    // removal cut the sequence off.
    step(0.1f);
    EXPECT_EQ(ProbeNode::alive, 0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ActionTest, ActionsDoNotKeepTheirNodeAlive) {
    auto* probe = ProbeNode::create();
    scene->addChild(probe);
    step(0);  // the scene is now its only owner
    auto* move = MoveBy::create(1, Vec2(10, 0));
    // Keeps the action valid after the node's death, so its target can be checked; the release at
    // the end pays this back.
    move->retain();  // someone else keeps the action
    probe->runAction(move);
    probe->runAction(Sequence::create(DelayTime::create(1), mark()));
    scene->removeChild(probe, false);  // no cleanup: only the node's death removes its actions
    EXPECT_EQ(ProbeNode::alive, 0);
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(move->getTarget(), nullptr);
    step(1);
    EXPECT_TRUE(calls.empty());
    move->release();
}

TEST_F(ActionTest, ActionsOfANodeOffTheSceneWaitUntilItEnters) {
    Node* loose = Node::create();
    // Needed because no parent owns the node yet, and the end of the first step would otherwise
    // destroy it.
    loose->retain();
    loose->runAction(Sequence::create(MoveBy::create(0.2f, Vec2(20, 0)), mark()));
    step(0.1f);
    step(0.1f);
    EXPECT_EQ(loose->getPositionX(), 0);
    // The action is registered but held back: two frames passed without moving the node or ending
    // it.
    EXPECT_EQ(loose->getNumberOfRunningActions(), 1u);

    scene->addChild(loose);
    step(0.1f);
    EXPECT_NEAR(loose->getPositionX(), 10, 1e-4);
    // Off the scene again (without cleanup) it pauses, and goes on when back.
    loose->removeFromParentAndCleanup(false);
    step(0.1f);
    EXPECT_NEAR(loose->getPositionX(), 10, 1e-4);
    scene->addChild(loose);
    step(0.1f);
    EXPECT_NEAR(loose->getPositionX(), 20, 1e-4);
    // Frames 1 and 2 pass off the scene, 3 moves to 10, 4 is off again, and 5 completes the 0.2
    // seconds and marks.
    EXPECT_EQ(calls, std::vector<int>{5});
    loose->release();
}

// Counts live calls as ProbeNode counts nodes.
struct CountedCall : CallFunc {
    static int alive;
    CountedCall() { ++alive; }
    ~CountedCall() override { --alive; }
};
int CountedCall::alive = 0;

TEST_F(ActionTest, AnActionNeverRunDiesAtTheEndOfTheFrame) {
    createAndInit(new CountedCall(), std::function<void()>([] {}));
    EXPECT_EQ(CountedCall::alive, 1);
    // Even a frame of zero length ends, and with it goes the last hold on an action that was never
    // run.
    step(0.0f);
    EXPECT_EQ(CountedCall::alive, 0);
}

}  // namespace
}  // namespace actions_test
