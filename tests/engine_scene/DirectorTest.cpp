// Scene changes, the stopped frame loop, work from other threads, reset.
#include <limits>
#include <thread>

#include "SceneFixture.h"

#include "engine/actions/Actions.h"
#include "engine/base/Scheduler.h"

namespace scene_test {
namespace {

using namespace eng;

// Counts how many of its instances exist, so a test can tell when a scene is really destroyed and
// not just replaced. The constructor adds one and the destructor takes one away.
struct CountedScene : Scene {
    static int alive;
    CountedScene() { ++alive; }
    ~CountedScene() override { --alive; }
    static CountedScene* create() { return createAndInit(new CountedScene()); }
};
int CountedScene::alive = 0;

class DirectorTest : public SceneTest {
public:
    void SetUp() override {
        SceneTest::SetUp();
        // The counter is static and outlives each test, so it has to start again from zero.
        CountedScene::alive = 0;
    }
};

TEST_F(DirectorTest, ReplacingASceneDestroysTheOldOne) {
    auto* first = CountedScene::create();
    director()->replaceScene(first);
    // The step also drains the autorelease pool. After it the director's hold is what keeps the
    // scene alive, and that is why the replace below can destroy it at once.
    step();
    EXPECT_EQ(director()->getRunningScene(), first);
    EXPECT_TRUE(first->isRunning());
    auto* leaf = Node::create();
    first->addChild(leaf);
    int ticks = 0;
    leaf->schedule([&ticks](float) { ++ticks; }, "tick");

    director()->replaceScene(CountedScene::create());
    // Two scenes had been made by now, so a count of 1 means the first has been destroyed before
    // any further step.
    EXPECT_EQ(CountedScene::alive, 1);  // the first is gone at once outside a step
    step();
    EXPECT_EQ(ticks, 0);  // and its callbacks with it
    EXPECT_TRUE(director()->getRunningScene()->isRunning());
}

TEST_F(DirectorTest, AReplaceDuringAStepTakesEffectAtItsEnd) {
    auto* first = CountedScene::create();
    director()->replaceScene(first);
    step();
    Scene* seenAfterReplace = nullptr;
    auto* second = CountedScene::create();
    // The callback captures a bare pointer and the checks compare it after the step, so the test
    // keeps its own reference until the release at the end.
    second->retain();
    // Both calls are instant, so they run one after the other in the same step. The second one
    // looks at the running scene after the replace was asked for but before the step has ended.
    first->runAction(Sequence::create(CallFunc::create([second] { Director::getInstance()->replaceScene(second); }),
                                      CallFunc::create([&seenAfterReplace] {
                                          seenAfterReplace = Director::getInstance()->getRunningScene();
                                      })));
    step();
    EXPECT_EQ(seenAfterReplace, first);
    EXPECT_EQ(director()->getRunningScene(), second);
    EXPECT_EQ(CountedScene::alive, 1);
    second->release();
}

TEST_F(DirectorTest, TheLastOfSeveralReplacesInAStepWins) {
    struct Case {
        const char* name;
        bool backToTheRunningOne;  // a, b, then the running scene again
    };
    // The order matters: the first case ends on the scene it began with, so the second case also
    // starts from the fixture's scene, which CountedScene does not count.
    const Case cases[] = {{"BackToTheRunningScene", true}, {"LaterScene", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene* before = director()->getRunningScene();
        auto* resident = Node::create();
        before->addChild(resident);
        // An action far longer than one step. If the scene were cleaned up and then put back, this
        // action would be gone, which the count at the end of the loop would show.
        resident->runAction(DelayTime::create(10));
        auto* a = CountedScene::create();
        auto* b = CountedScene::create();
        director()->getScheduler()->schedule(
            [a, b, before, &c](float) {
                // Only the last request may take effect. Ending on the running scene leaves
                // neither a nor b alive, a count of 0; ending on b destroys a alone, a count of 1.
                Director::getInstance()->replaceScene(a);
                Director::getInstance()->replaceScene(b);
                if (c.backToTheRunningOne) Director::getInstance()->replaceScene(before);
            },
            this, 0, 0, 0, false, "swap");
        step();
        EXPECT_EQ(director()->getRunningScene(), c.backToTheRunningOne ? before : b);
        EXPECT_TRUE(director()->getRunningScene()->isRunning());
        EXPECT_EQ(CountedScene::alive, c.backToTheRunningOne ? 0 : 1);
        if (c.backToTheRunningOne) {
            EXPECT_EQ(resident->getNumberOfRunningActions(), 1u);  // not cleaned up
        }
    }
}

TEST_F(DirectorTest, ReplacingWithTheRunningSceneIsIgnored) {
    director()->replaceScene(scene);
    step();
    EXPECT_EQ(director()->getRunningScene(), scene);
    EXPECT_TRUE(scene->isRunning());
    // The request is refused with a single error, and the scene keeps running without being left
    // and entered again.
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(DirectorTest, AStoppedLoopTicksNothingButStillRunsHandedOverWorkAndDrains) {
    auto* node = Node::create();
    scene->addChild(node);
    // Moves 60 units in one second, so a step of 1/60 second moves the node by 1. That makes the
    // positions below a count of the steps that really advanced.
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    int ticks = 0;
    node->schedule([&ticks](float) { ++ticks; }, "tick");
    step();
    const unsigned frames = director()->getTotalFrames();

    director()->stopAnimation();
    EXPECT_FALSE(director()->isAnimating());
    bool workRan = false;
    director()->runOnGameThread([&workRan] { workRan = true; });
    struct Probe : Ref {
        bool* dead;
        explicit Probe(bool* d) : dead(d) {}
        ~Probe() override { *dead = true; }
    };
    bool probeDead = false;
    (new Probe(&probeDead))->autorelease();
    step();
    step();
    EXPECT_TRUE(workRan);
    EXPECT_TRUE(probeDead);
    // The one tick is from the step before the stop.
    EXPECT_EQ(ticks, 1);
    EXPECT_NEAR(node->getPositionX(), 1, 1e-3);
    EXPECT_EQ(director()->getTotalFrames(), frames);

    director()->startAnimation();
    step();
    EXPECT_EQ(ticks, 2);
    // Position 2, not 4: the two steps made while stopped are not caught up later.
    EXPECT_NEAR(node->getPositionX(), 2, 1e-3);
}

TEST_F(DirectorTest, ABadFrameTimeIsLoggedAndAdvancesNothing) {
    auto* node = Node::create();
    scene->addChild(node);
    // Counters that give up after many runs, so a clock that never stops
    // catching up fails the test instead of hanging it.
    constexpr int kRunaway = 1000;
    int calls = 0, ticks = 0;
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] {
        if (++calls > kRunaway) node->stopAllActions();
    }))));
    node->schedule([&](float) {
        if (++ticks > kRunaway) node->unschedule("tick");
    }, 1.0f, "tick");

    // None of these can be used as a time step. NaN fails every ordered comparison, so a check
    // such as dt < 0 would not catch it, and an infinite step would keep the repeating action and
    // the timer catching up without end.
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(), -1.0f};
    for (float dt : bad) {
        SCOPED_TRACE(dt);
        // Cleared for each value, so the count of 1 below belongs to this step alone.
        errors.clear();
        step(dt);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(ticks, 0);
        EXPECT_EQ(director()->getTotalTime(), 0.0);
        EXPECT_EQ(errors.size(), 1u);
    }
    step(1.0f);
    // One second holds two rounds of the 0.5 second delay, so the time left over from the first
    // round must carry into the second. The 1 second timer fires once in the same step.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(ticks, 1);
}

TEST_F(DirectorTest, WorkFromAnotherThreadRunsOnTheNextStepInOrder) {
    std::vector<int> order;
    std::thread host([&order] {
        // The index is captured by value, because the loop variable is gone by the time the work
        // runs.
        for (int i = 0; i < 3; ++i) Director::getInstance()->runOnGameThread([&order, i] { order.push_back(i); });
    });
    // Joining first means that all three pieces are queued before the step, and that no other
    // thread is active when the vector is read.
    host.join();
    EXPECT_TRUE(order.empty());
    // Work handed over by work waits for the step after.
    director()->runOnGameThread([&order] {
        Director::getInstance()->runOnGameThread([&order] { order.push_back(9); });
    });
    step();
    // The work that queues 9 ran in this step, yet 9 is missing: work added while the queue is
    // being run is left for the next step, so work that keeps queueing itself cannot hold up a
    // frame.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    step();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 9}));
}

TEST_F(DirectorTest, ResetTearsEverythingDownAndStartsAfresh) {
    auto* running = CountedScene::create();
    director()->replaceScene(running);
    auto* node = Node::create();
    running->addChild(node);
    // An action without an end, so it is still running when the reset comes and has to be removed
    // by it.
    node->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    // A node held only by a callback dies with the scheduler.
    RefPtr<Node> held(Node::create());
    director()->getScheduler()->schedule([held](float) {}, this, 1, false, "hold");
    step();
    Director::reset();
    // From here on the pointers running and node must not be used, as the reset has destroyed the
    // scene together with its child.
    EXPECT_EQ(CountedScene::alive, 0);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u);
    // Same name and same target as above, so a false answer means the entry itself is gone.
    EXPECT_FALSE(director()->getScheduler()->isScheduled("hold", this));
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_EQ(director()->getTotalFrames(), 0u);
}

}  // namespace
}  // namespace scene_test
