// Timed callbacks: repeat counts, delays, re-arming by key, pausing and
// changes made from inside callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Director.h"

namespace {

using eng::Scheduler;

// Checks when the scheduler runs its callbacks, by stepping it with chosen frame lengths and
// noting the frame number of each run. The fixture holds the scheduler and counts frames from 1;
// callbacks made by mark() append the current count to a list, which is compared with the expected
// one. A table covers plain timing, and the tests after it cover re-arming, pausing, changes from
// inside callbacks, catching up and bad requests. Frames must go through step() or run(), or the
// count falls behind.
class SchedulerTest : public ::testing::Test {
public:
    void SetUp() override {
        eng::setLogQuiet(true);
        eng::setLogSink([this](eng::LogPriority p, const std::string& line) {
            if (p == eng::LogPriority::Error) errors.push_back(line);
        });
        scheduler = new Scheduler();
    }
    void TearDown() override {
        // Gives up the fixture's hold while the sink is still set, so anything logged on the way
        // out lands in errors.
        scheduler->release();
        eng::setLogSink(nullptr);
        eng::setLogQuiet(false);
    }
    void step(float dt) {
        // Counted before the update, so a callback in the first step notes frame 1.
        ++frame;
        scheduler->update(dt);
    }
    void run(float dt, int frames) {
        for (int i = 0; i < frames; ++i) step(dt);
    }
    // A callback that notes the frame it ran in.
    eng::SchedulerCallback mark(std::vector<int>& into) {
        // Reads frame when it runs, not when it is made. The list is held by reference and must
        // still exist at each run.
        return [this, &into](float) { into.push_back(frame); };
    }

    Scheduler* scheduler = nullptr;
    int target = 0;  // any address serves as a target
    int other = 0;
    int frame = 0;
    std::vector<int> calls;
    std::vector<std::string> errors;
};

struct Timing {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    float dt;
    int frames;
    std::vector<int> callFrames;
};

class SchedulerTimingTest : public SchedulerTest, public ::testing::WithParamInterface<Timing> {};

TEST_P(SchedulerTimingTest, RunsRepeatPlusOneTimesAtItsTimes) {
    const Timing& t = GetParam();
    scheduler->schedule(mark(calls), &target, t.interval, t.repeat, t.delay, false, "key");
    run(t.dt, t.frames);
    EXPECT_EQ(calls, t.callFrames);
    const bool finite = t.repeat != Scheduler::REPEAT_FOREVER;
    // The check for forever comes first, so repeat + 1 is reckoned for finite counts alone. A
    // repeat of 2 allows three runs, after which the key must be gone.
    EXPECT_EQ(scheduler->isScheduled("key", &target), !finite || calls.size() < t.repeat + 1);
}

constexpr unsigned kForever = Scheduler::REPEAT_FOREVER;

// A frame is listed once for each run in it. With interval 0.1 and frames of 0.25, frame 1 covers
// the times 0.1 and 0.2, and frame 2, which ends at 0.5, covers 0.3, 0.4 and 0.5: {1, 1, 2, 2, 2}.
// A delay stands in for the first interval: 0.5, then every 0.1, gives {5, 6, 7}. Six sixtieths
// must count as 0.1 despite float rounding, so that run belongs to frame 6, not 7.
const Timing kTimings[] = {
    {"OneShotAfterItsInterval", 0.1f, 0, 0, 0.05f, 6, {2}},
    {"RepeatTwoRunsThreeTimes", 0.1f, 2, 0, 0.1f, 6, {1, 2, 3}},
    {"DelayComesFirstThenIntervals", 0.1f, 2, 0.5f, 0.1f, 10, {5, 6, 7}},
    {"IntervalZeroRunsInTheNextFrame", 0, 0, 0, 1.0f / 60, 3, {1}},
    {"IntervalZeroForeverRunsEveryFrame", 0, kForever, 0, 1.0f / 60, 4, {1, 2, 3, 4}},
    {"IntervalZeroAfterADelayRunsOncePerFrame", 0, 2, 0.2f, 0.1f, 5, {2, 3, 4}},
    {"LongFramesCatchUpOnMissedIntervals", 0.1f, kForever, 0, 0.25f, 2, {1, 1, 2, 2, 2}},
    {"OnceAfterADelay", 0, 0, 0.3f, 0.1f, 5, {3}},
    {"SixtiethsAddUpToTheInterval", 0.1f, 0, 0, 1.0f / 60, 8, {6}},
    {"PurgeAfterTwoHundredthsRunsInOneStepOfThatLength", 0.02f, 0, 0, 0.02f, 3, {1}},
};

INSTANTIATE_TEST_SUITE_P(Scheduler, SchedulerTimingTest, ::testing::ValuesIn(kTimings),
                         [](const ::testing::TestParamInfo<Timing>& info) { return info.param.name; });

TEST_F(SchedulerTest, SchedulingTheSameKeyAgainReArmsInsteadOfAdding) {
    // The texture purge: one pending callback per (target, key), however often asked.
    scheduler->schedule(mark(calls), &target, 0.02f, 0, 0, false, "SCHEDULE_CLEAR");
    step(0.01f);
    scheduler->schedule(mark(calls), &target, 0.02f, 0, 0, false, "SCHEDULE_CLEAR");
    step(0.01f);  // 0.02 since the first call, 0.01 since the re-arm
    EXPECT_TRUE(calls.empty());
    step(0.01f);
    // A further long frame would bring out a second callback, had the first request left one
    // behind.
    step(0.05f);
    EXPECT_EQ(calls, std::vector<int>{3});
    EXPECT_FALSE(scheduler->isScheduled("SCHEDULE_CLEAR", &target));
}

TEST_F(SchedulerTest, ReArmingReplacesTheCallbackAndItsTiming) {
    std::vector<int> second;
    scheduler->schedule(mark(calls), &target, 0.1f, kForever, 0, false, "k");
    scheduler->schedule(mark(second), &target, 0.3f, 0, 0, false, "k");
    // The replaced timing would have marked frame 1 already; the new one is due once, after 0.3,
    // in frame 3.
    run(0.1f, 5);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(second, std::vector<int>{3});
}

TEST_F(SchedulerTest, TargetAndKeyTogetherIdentifyACallback) {
    std::vector<int> a, b, c;
    scheduler->schedule(mark(a), &target, 0, 0, 0, false, "k");
    scheduler->schedule(mark(b), &other, 0, 0, 0, false, "k");
    scheduler->schedule(mark(c), &target, 0, 0, 0, false, "other key");
    step(0.1f);
    EXPECT_EQ(a.size() + b.size() + c.size(), 3u);
    // The one-shots above are spent, so these start afresh. Clearing the target stops a before its
    // second run, while b, under the same key but another target, goes on.
    scheduler->schedule(mark(a), &target, 0, kForever, 0, false, "k");
    scheduler->schedule(mark(b), &other, 0, kForever, 0, false, "k");
    scheduler->unscheduleAllForTarget(&target);
    step(0.1f);
    EXPECT_EQ(a.size(), 1u);
    EXPECT_EQ(b.size(), 2u);
}

TEST_F(SchedulerTest, CallbacksMayChangeTheSchedulerWhileItRuns) {
    struct Case {
        const char* name;
        // The callbacks it schedules run after it has returned, so they may capture the fixture
        // but not its locals.
        std::function<void(SchedulerTest&)> arrange;
        std::vector<int> expected;  // frames of the marks
    };
    const Case cases[] = {
        {"UnscheduleItself",
         [](SchedulerTest& t) {
             t.scheduler->schedule(
                 [&t](float) {
                     t.calls.push_back(t.frame);
                     // Takes itself out in the middle of its own third run, so frame 4 must find
                     // nothing to call.
                     if (t.calls.size() == 3) t.scheduler->unschedule("self", &t.target);
                 },
                 &t.target, 0, kForever, 0, false, "self");
         },
         {1, 2, 3}},
        {"UnscheduleALaterOneBeforeItRuns",
         [](SchedulerTest& t) {
             // Both are due in frame 1. The killer was scheduled first and so runs first, and the
             // victim must then be skipped in that same frame.
             t.scheduler->schedule([&t](float) { t.scheduler->unschedule("victim", &t.other); }, &t.target, 0, 0, 0,
                                   false, "killer");
             t.scheduler->schedule(t.mark(t.calls), &t.other, 0, 0, 0, false, "victim");
         },
         {}},
        {"ScheduleAnotherThatStartsNextFrame",
         [](SchedulerTest& t) {
             // If a callback added during a frame could still run in it, the mark would say 1
             // instead of 2.
             t.scheduler->schedule(
                 [&t](float) { t.scheduler->schedule(t.mark(t.calls), &t.other, 0, 0, 0, false, "late"); }, &t.target,
                 0, 0, 0, false, "early");
         },
         {2}},
        {"ReArmItselfAndCountFromTheNextFrame",
         [](SchedulerTest& t) {
             // Runs in frame 1 and re-arms with 0.2, which frames 2 and 3 make up. The finished
             // one-shot must not take the new entry with it, though both share a key.
             t.scheduler->schedule(
                 [&t](float) {
                     t.calls.push_back(t.frame);
                     if (t.calls.size() < 2) t.scheduler->schedule(t.mark(t.calls), &t.target, 0.2f, 0, 0, false, "again");
                 },
                 &t.target, 0.1f, 0, 0, false, "again");
         },
         {1, 3}},
        {"ReArmALaterOneWhichThenCountsFromTheNextFrame",
         [](SchedulerTest& t) {
             // Both are due in frame 1, but the second is re-armed before its turn. The frame in
             // progress doesn't count towards its new 0.1, so it runs in frame 2.
             t.scheduler->schedule(
                 [&t](float) { t.scheduler->schedule(t.mark(t.calls), &t.other, 0.1f, 0, 0, false, "later"); },
                 &t.target, 0, 0, 0, false, "first");
             t.scheduler->schedule(t.mark(t.calls), &t.other, 0.1f, 0, 0, false, "later");
         },
         {2}},
        {"UnscheduleAllFromInside",
         [](SchedulerTest& t) {
             t.scheduler->schedule([&t](float) { t.scheduler->unscheduleAll(); }, &t.target, 0, 0, 0, false, "first");
             t.scheduler->schedule(t.mark(t.calls), &t.other, 0, kForever, 0, false, "second");
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so scheduler, marks and frame count all start over.
        scheduler->unscheduleAll();
        calls.clear();
        frame = 0;
        c.arrange(*this);
        run(0.1f, 5);
        EXPECT_EQ(calls, c.expected);
    }
}

TEST_F(SchedulerTest, PausedCallbacksNeitherRunNorCountTime) {
    scheduler->schedule(mark(calls), &target, 0.1f, 0, 0, true, "k");
    run(0.1f, 3);
    EXPECT_TRUE(calls.empty());
    scheduler->resumeTarget(&target);
    step(0.05f);
    scheduler->pauseTarget(&target);
    EXPECT_TRUE(scheduler->isTargetPaused(&target));
    // Frames 5 and 6 last a second each and would be far past the interval if paused time counted.
    // The 0.05 from frame 4 is kept, and another 0.05 in frame 7 completes the 0.1.
    run(1.0f, 2);
    scheduler->resumeTarget(&target);
    step(0.05f);
    EXPECT_EQ(calls, std::vector<int>{7});
}

TEST_F(SchedulerTest, CallbacksAddedToAPausedTargetWaitForIt) {
    // Nothing is scheduled yet, so the pause has to be remembered for the target itself. The false
    // passed below doesn't lift it.
    scheduler->pauseTarget(&target);
    scheduler->schedule(mark(calls), &target, 0, 0, 0, false, "k");
    step(0.1f);
    EXPECT_TRUE(calls.empty());
    scheduler->resumeTarget(&target);
    step(0.1f);
    EXPECT_EQ(calls, std::vector<int>{2});
}

TEST_F(SchedulerTest, PerFrameUpdateGetsEachFramesTime) {
    std::vector<float> times;
    scheduler->scheduleUpdate([&times](float dt) { times.push_back(dt); }, &target, false);
    EXPECT_TRUE(scheduler->isUpdateScheduled(&target));
    step(0.1f);
    step(0.25f);
    scheduler->unscheduleUpdate(&target);
    step(0.1f);
    // Exact comparison works because each frame's time is handed on unchanged.
    EXPECT_EQ(times, (std::vector<float>{0.1f, 0.25f}));
}

TEST_F(SchedulerTest, CatchingUpAlwaysComesToAnEnd) {
    // Gives up after this many runs, so a frame that never finishes catching
    // up fails the test instead of hanging it.
    constexpr int kRunaway = 1000000;
    struct Case {
        const char* name;
        float interval;
        float dt;
        int fewest, most;
    };
    // A sixtieth holds about 16667 millionths, and the range leaves room for float drift. Near 1e9
    // neighbouring floats lie 64 apart, so taking off one second at a time would change nothing
    // and never end; a single run is expected there.
    const Case cases[] = {
        // Shorter than the rounding slack: still one run per interval.
        {"AMillionthOfASecondOverASixtieth", 1e-6f, 1.0f / 60, 16600, 16700},
        // Too far behind for a float to count down: the backlog is dropped.
        {"ASecondOverAFrameOfThirtyYears", 1.0f, 1e9f, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int runs = 0;
        scheduler->schedule([&](float) {
            if (++runs > kRunaway) scheduler->unschedule("fast", &target);
        }, &target, c.interval, false, "fast");
        step(c.dt);
        EXPECT_GE(runs, c.fewest);
        EXPECT_LE(runs, c.most);
        // The callback refers to runs, which ends with this round of the loop, so it must not stay
        // scheduled.
        scheduler->unschedule("fast", &target);
    }
}

TEST_F(SchedulerTest, BadRequestsAreLoggedAndIgnored) {
    // A callback with no function in it could not be called later, so it is turned down on
    // scheduling.
    scheduler->schedule(eng::SchedulerCallback(), &target, 0, 0, 0, false, "k");
    EXPECT_FALSE(scheduler->isScheduled("k", &target));
    scheduler->schedule(mark(calls), &target, 0, 0, 0, false, "");
    EXPECT_FALSE(scheduler->isScheduled("", &target));
    EXPECT_EQ(errors.size(), 2u);
    // A negative interval or delay is taken as zero.
    scheduler->schedule(mark(calls), &target, -1, 0, -1, false, "k");
    // With both taken as zero this is a plain one-shot, due in the next frame.
    step(0.1f);
    EXPECT_EQ(calls, std::vector<int>{1});
}

}  // namespace
