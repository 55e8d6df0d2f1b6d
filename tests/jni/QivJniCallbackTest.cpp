// What the host reports back, called from a Java thread of the host's own,
// arrives as a notification on the game thread.
#include <gtest/gtest.h>

#include <thread>

#include "Platform/QivJni.h"
#include "TestVm.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

// Shorter than the 0.01 s delay under test, so the tests can see frames before the post falls due.
constexpr float kFrame = 0.004f;

// Records every post of the two notifications with its name, game time and thread, so the tests
// can check what arrived, when and where. The observers capture the fixture, so TearDown destroys
// the notification center before the fixture goes.
class QivJniCallbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        testvm::env();
        eng::Director::getInstance()->runWithScene(eng::Scene::create());
        // Each observer keeps its own copy of the name, which tells the recorded posts apart.
        for (const char* name : {kNotifyFinishWatchVideo, kNotifyGameOverRetire}) {
            eng::NotificationCenter::getInstance()->addObserver(
                this,
                [this, name](eng::Ref*) {
                    posts.push_back(Post{name, eng::Director::getInstance()->getTotalTime(),
                                         std::this_thread::get_id()});
                },
                name);
        }
    }
    void TearDown() override {
        eng::NotificationCenter::destroyInstance();
        eng::Director::reset();
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) eng::Director::getInstance()->step(kFrame);
    }
    double now() const { return eng::Director::getInstance()->getTotalTime(); }

    // The time is game time from the director, not the clock; the thread is the one the observer
    // ran on.
    struct Post {
        std::string name;
        double time;
        std::thread::id thread;
    };
    std::vector<Post> posts;
};

// Pairs a method run on the host's thread with the notification it must lead to.
struct DeferredCase {
    const char* callback;
    const char* notification;
};

TEST_F(QivJniCallbackTest, DeferredCallbacksPostOnTheGameThreadAHundredthOfASecondLater) {
    const DeferredCase cases[] = {
        {"onAdClickedReward", kNotifyFinishWatchVideo},
        {"onAdClickedfinshReward", kNotifyFinishWatchVideo},
        {"showNativeExitDialog", kNotifyGameOverRetire},
    };
    for (const DeferredCase& c : cases) {
        SCOPED_TRACE(c.callback);
        posts.clear();
        testvm::callVoid("tavrin/test/HostThreads", "callFromThread", c.callback);
        EXPECT_TRUE(posts.empty()) << "nothing happens on the host's thread";
        // The frames end at 0.004, 0.008, 0.012 s and so on after this moment. The bounds below
        // run from 0.010 to 0.014 s, so only the third frame fits.
        const double started = now();
        step();  // the game thread takes the work at the start of this frame
        EXPECT_TRUE(posts.empty());
        step(5);  // 0.02 s
        ASSERT_EQ(posts.size(), 1u);
        EXPECT_EQ(posts[0].name, c.notification);
        // The test itself plays the game thread, as it is the one calling step.
        EXPECT_EQ(posts[0].thread, std::this_thread::get_id());
        EXPECT_GE(posts[0].time - started, 0.01 - 1e-6);
        EXPECT_LE(posts[0].time - started, 0.01 + kFrame + 1e-6);
    }
}

TEST_F(QivJniCallbackTest, RewardCallbacksRestartTheFrameLoop) {
    eng::Director* director = eng::Director::getInstance();
    for (const char* callback : {"onAdClickedReward", "onAdClickedfinshReward"}) {
        SCOPED_TRACE(callback);
        posts.clear();
        testvm::callVoid("tavrin/test/HostThreads", "callFromThread", callback);
        // This frame takes the queued work and starts the delay. The stop and start that follow
        // fall within the delay and must neither lose nor double the post.
        step();
        director->stopAnimation();  // e.g. a video started meanwhile
        director->startAnimation();
        step(5);
        ASSERT_EQ(posts.size(), 1u);
        EXPECT_TRUE(director->isAnimating());
    }
}

TEST_F(QivJniCallbackTest, FinishWatchViewPostsAtOnceWhileTheFrameLoopIsStopped) {
    QivJni::instance()->playVideo();  // stops the frame loop
    eng::Director* director = eng::Director::getInstance();
    ASSERT_FALSE(director->isAnimating());
    const double before = now();
    testvm::callVoid("tavrin/test/HostThreads", "callFromThread", "finishWatchView");
    EXPECT_TRUE(posts.empty());
    // Queued work is handled even though the loop is stopped, so one step is enough.
    step();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].name, kNotifyFinishWatchVideo);
    EXPECT_EQ(posts[0].thread, std::this_thread::get_id());
    // Exact equality holds because a stopped loop adds no game time.
    EXPECT_EQ(posts[0].time, before) << "posted before any game time passed";
    EXPECT_TRUE(director->isAnimating());
    // Empties the host's record of the playVideo call, which would otherwise show up in a later
    // test. The bridge is destroyed here because the fixture's TearDown does not do it.
    testvm::takeHostCalls();
    QivJni::destroyInstance();
}

TEST_F(QivJniCallbackTest, ARewardArrivingWhileTheFrameLoopIsStoppedIsNotLost) {
    eng::Director* director = eng::Director::getInstance();
    director->stopAnimation();
    testvm::callVoid("tavrin/test/HostThreads", "callFromThread", "onAdClickedReward");
    // With the loop running, the same callback would need three such frames for its delay. Here it
    // must post within one, since game time stands still and the delay could not run out.
    step();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_TRUE(director->isAnimating());
}

}  // namespace
