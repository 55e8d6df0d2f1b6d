/*
 * Checks skeletal animation loaded from a skeleton file and an atlas: the order and content of its
 * callbacks, queueing on a track, slot attachments, bone positions and the handling of damaged
 * files. The fixture creates one skeleton, adds it to the scene and sets four listeners that write
 * every call as a line of text into a shared list. Tests start or queue animations, step the clock
 * with run() and compare that list or the skeleton's state.
 */
#include "AnimFixture.h"

#include <cmath>
#include <utility>

#include "engine/anim/SkeletonAnimation.h"

namespace {

const char* kAtlas = R"({"pages": [{"texture": "ride.png", "size": [64, 64], "regions": [
    {"name": "car", "rect": [0, 0, 32, 16]},
    {"name": "wheel", "rect": [32, 0, 8, 8], "rotated": true}]}]})";

// Times are in seconds here. "honk" has default values, and the key at 0.75 s overrides its int
// and string but not its float. The car rests at x = 10 and the wheel hangs 8 below it as its
// child.
const char* kSkeleton = R"({
  "bones": [{"name": "root"}, {"name": "car", "parent": "root", "x": 10}, {"name": "wheel", "parent": "car", "y": -8}],
  "slots": [{"name": "car", "bone": "car", "attachment": "car"}, {"name": "wheel", "bone": "wheel", "attachment": "wheel"}],
  "attachments": {"car": {"car": {}}, "wheel": {"wheel": {"region": "wheel"}}},
  "events": {"honk": {"int": 7, "float": 0.5, "string": "beep"}},
  "animations": {
    "drive": {"duration": 1.0,
      "bones": {"car": {"translate": [{"time": 0, "x": 0}, {"time": 1.0, "x": 100}]}},
      "events": [{"time": 0.5, "name": "honk"}, {"time": 0.75, "name": "honk", "int": -1, "string": "late"}]},
    "park": {"duration": 0.5, "slots": {"wheel": {"attachment": [{"time": 0.25, "name": ""}]}}},
    "idle": {"duration": 0.25}
  }
})";

class SkeletonTest : public anim_test::AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        root_.writePng("Ani/ride.png", 64, 64);
        root_.write("Ani/ride.atlas", kAtlas);
        root_.write("Ani/ride.json", kSkeleton);
        // The atlas is passed below without its folder, so Ani is made a search path for bare
        // names.
        eng::FileUtils::getInstance()->addSearchPath("Ani");
        skeleton_ = eng::SkeletonAnimation::create("Ani/ride.json", "ride.atlas", 1.0f);
        ASSERT_NE(skeleton_, nullptr);
        scene()->addChild(skeleton_);
        // All listeners share one list, so the tests can check the order between different kinds
        // of call. This one asks for the current name, so it also checks that the new animation is
        // already current when the start is reported.
        skeleton_->setStartListener([this](int track) { calls_.push_back("start " + std::to_string(track) + " " +
                                                                        skeleton_->getCurrentAnimationName()); });
        skeleton_->setEndListener([this](int track) { calls_.push_back("end " + std::to_string(track)); });
        skeleton_->setCompleteListener([this](int, int loops) { calls_.push_back("complete " + std::to_string(loops)); });
        skeleton_->setEventListener([this](int track, const eng::SkeletonEvent& e) {
            // snprintf cuts a line that would not fit. %f prints six decimals, hence the
            // "0.500000" in the expected text.
            char line[128];
            snprintf(line, sizeof line, "%d event: %s, %d, %f, %s", track, e.name.c_str(), e.intValue,
                     static_cast<double>(e.floatValue), e.stringValue.c_str());
            calls_.push_back(line);
        });
    }
    void TearDown() override {
        // The search paths live in the FileUtils singleton, which the base TearDown does not
        // reset, so they would carry over into the next test.
        eng::FileUtils::getInstance()->setSearchPaths({});
        AnimTest::TearDown();
    }

    // Owned by the scene, not by the fixture.
    eng::SkeletonAnimation* skeleton_ = nullptr;
    std::vector<std::string> calls_;
};

TEST_F(SkeletonTest, EventsCarryTheirValuesAndAOnceAnimationCompletesAndEnds) {
    ASSERT_TRUE(skeleton_->setAnimation(0, "drive", false));
    run(1.5f, 1.0f / 60);
    // The second honk keeps the default float 0.5 beside its own int and string. Completion is
    // reported before the end, and each of them once, although the run goes on for half a second
    // more.
    const std::vector<std::string> expected = {
        "start 0 drive",
        "0 event: honk, 7, 0.500000, beep",
        "0 event: honk, -1, 0.500000, late",
        "complete 1",
        "end 0",
    };
    EXPECT_EQ(calls_, expected);
    // It stays on its last pose: the car has driven 100 to the right.
    EXPECT_NEAR(skeleton_->getBonePosition("car").x, 110, 1e-3);
    // The translation moves the car only along x, so the wheel keeps its height of 0 - 8.
    EXPECT_NEAR(skeleton_->getBonePosition("wheel").y, -8, 1e-3);
}

TEST_F(SkeletonTest, LoopingAnimationCompletesEveryPassAndNeverEnds) {
    skeleton_->setAnimation(0, "idle", true);
    run(1.0f + 1e-3f, 1.0f / 60);
    // A pass of 0.25 s takes 15 steps, so 60 steps hold four. The number passed to the listener
    // counts the passes finished so far.
    const std::vector<std::string> expected = {"start 0 idle", "complete 1", "complete 2", "complete 3", "complete 4"};
    EXPECT_EQ(calls_, expected);
    EXPECT_EQ(skeleton_->getCurrentAnimationName(), "idle");
}

TEST_F(SkeletonTest, QueuedAnimationsFollowOnTrackZero) {
    struct Case {
        const char* what;
        float delay;
        float switchAt;  // seconds after the start of "park" (0.5 s long)
    };
    // A delay of 0 or less counts from the end of "park": 0.5 - 0.25 = 0.25 s. A positive one
    // counts from its start, so 0.75 s leaves a gap after "park" has finished.
    const Case cases[] = {{"at the end", 0, 0.5f}, {"before the end", -0.25f, 0.25f}, {"after a delay", 0.75f, 0.75f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Also clears away the "drive" left playing by the case before.
        skeleton_->setAnimation(0, "park", false);
        skeleton_->addAnimation(0, "drive", false, c.delay);
        // Stops one step before the switch; the next run goes one step past it. In the delayed
        // case this is 0.70 s, where the finished "park" must still be the current animation.
        run(c.switchAt - 0.05f, 0.05f);
        EXPECT_EQ(skeleton_->getCurrentAnimationName(), "park");
        run(0.1f, 0.05f);
        EXPECT_EQ(skeleton_->getCurrentAnimationName(), "drive");
    }
    // Queued on an empty track with no delay: starts at once.
    skeleton_->clearTracks();
    EXPECT_EQ(skeleton_->getCurrentAnimationName(), "");
    // Forgets the calls made so far, so that the first entry comes from the queued animation.
    calls_.clear();
    skeleton_->addAnimation(0, "idle", true, 0);
    run(1.0f / 60);
    EXPECT_EQ(skeleton_->getCurrentAnimationName(), "idle");
    ASSERT_FALSE(calls_.empty());
    EXPECT_EQ(calls_[0], "start 0 idle");
}

TEST_F(SkeletonTest, ReplacingEndsTheOldAnimationAndSlotsFollowTheirTimelines) {
    skeleton_->setAnimation(0, "park", false);
    run(0.1f, 0.05f);
    EXPECT_EQ(skeleton_->getSlotAttachment("wheel"), "wheel");
    // Brings the time to 0.3 s, past the attachment key at 0.25 s.
    run(0.2f, 0.05f);
    EXPECT_EQ(skeleton_->getSlotAttachment("wheel"), "");  // hidden at 0.25 s
    calls_.clear();
    skeleton_->setAnimation(0, "idle", false);
    ASSERT_FALSE(calls_.empty());
    // No step was run since the call, so setAnimation itself reports the end of the old animation,
    // and does so before it reports the new start.
    EXPECT_EQ(calls_[0], "end 0");
    EXPECT_EQ(skeleton_->getSlotAttachment("wheel"), "wheel");  // back to the setup pose
}

TEST_F(SkeletonTest, ListenerMayReplaceTheAnimation) {
    // The replacement happens while the skeleton is still working through the events of "drive",
    // so it must not go on with the old animation's data afterwards.
    skeleton_->setEventListener([this](int, const eng::SkeletonEvent&) { skeleton_->setAnimation(0, "idle", true); });
    skeleton_->setAnimation(0, "drive", false);
    run(1.0f, 1.0f / 60);
    // "idle" loops, so it is still current half a second after the first honk brought it in.
    EXPECT_EQ(skeleton_->getCurrentAnimationName(), "idle");
}

// A listener that replaces itself from inside keeps what it captured until
// it returns.
TEST_F(SkeletonTest, ListenerMayReplaceItselfWhileItRuns) {
    enum class Kind { Start, End, Complete, Event };
    const struct {
        Kind kind;
        const char* what;
    } cases[] = {{Kind::Start, "start"}, {Kind::End, "end"}, {Kind::Complete, "complete"}, {Kind::Event, "event"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        anim_test::CaptureWatch watch;
        int calls = 0;
        bool capturesDiedInside = false;
        // Takes the token over, so that watch.gone() turns true exactly when this closure dies.
        // The other names are captured by reference and live until the end of the loop pass.
        auto handOver = [&, token = std::move(watch.token)]() {
            ++calls;
            // Clears the listener that is being called. The skeleton must keep the function alive
            // until it returns, since the lines after the switch still use its captures.
            switch (c.kind) {
                case Kind::Start: skeleton_->setStartListener(nullptr); break;
                case Kind::End: skeleton_->setEndListener(nullptr); break;
                case Kind::Complete: skeleton_->setCompleteListener(nullptr); break;
                case Kind::Event: skeleton_->setEventListener(nullptr); break;
            }
            capturesDiedInside = watch.gone();
            if (token) ++*token;  // still ours to use
        };
        // The listener holds the only copy of what it captured.
        switch (c.kind) {
            case Kind::Start: skeleton_->setStartListener([h = std::move(handOver)](int) { h(); }); break;
            case Kind::End: skeleton_->setEndListener([h = std::move(handOver)](int) { h(); }); break;
            case Kind::Complete: skeleton_->setCompleteListener([h = std::move(handOver)](int, int) { h(); }); break;
            case Kind::Event:
                skeleton_->setEventListener([h = std::move(handOver)](int, const eng::SkeletonEvent&) { h(); });
                break;
        }
        // One run of "drive" without looping reports a start, two events, a completion and an end,
        // so it reaches whichever listener this case has set.
        ASSERT_TRUE(skeleton_->setAnimation(0, "drive", false));
        run(1.5f, 1.0f / 60);
        // For the event case this also shows that the second honk no longer reaches the cleared
        // listener.
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(capturesDiedInside);
        EXPECT_TRUE(watch.gone());
    }
}

TEST_F(SkeletonTest, UnknownNamesAndTracksAreRefused) {
    EXPECT_FALSE(skeleton_->setAnimation(0, "fly", false));
    EXPECT_FALSE(skeleton_->addAnimation(0, "fly", false, 0));
    // "drive" exists, so it is the track number that is refused here.
    EXPECT_FALSE(skeleton_->setAnimation(1, "drive", false));
    EXPECT_TRUE(log_.contains("fly"));
    EXPECT_EQ(skeleton_->getCurrentAnimationName(), "");
}

TEST_F(SkeletonTest, BrokenFilesAreLoggedAndGiveNoSkeleton) {
    // Apart from the missing-file checks at the end, each case damages one of the two files and
    // pairs it with a good one, so a failure points to one loader. Bad entries inside a
    // well-formed file are skipped and the skeleton is still created.
    struct Case {
        const char* what;
        const char* skeleton;
        const char* atlas;
        bool created;
    };
    const Case cases[] = {
        {"empty skeleton", "", kAtlas, false},
        {"truncated skeleton", R"({"bones": [{"name": "root"})", kAtlas, false},
        {"bones not a list", R"({"bones": {"root": {}}})", kAtlas, false},
        {"empty atlas", kSkeleton, "", false},
        {"atlas without pages", kSkeleton, R"({"regions": []})", false},
        {"atlas picture missing", kSkeleton, R"({"pages": [{"texture": "gone.png", "regions": [{"name": "car", "rect": [0,0,4,4]}]}]})", false},
        {"wrong types inside", R"({"bones": [{"name": "root", "x": "left"}, 5, {"name": "b", "parent": "ghost"}],
            "slots": [{"name": "s", "bone": "ghost"}, {"name": "t", "bone": "root", "color": "zz"}],
            "attachments": {"t": {"car": {"x": []}}, "ghost": {}},
            "animations": {"a": {"bones": {"root": {"translate": [{"x": 1}, {"time": "soon"}, {"time": 0.1, "curve": "wobbly"}]}},
                                 "events": [{"time": 0.2}, {"name": "x"}]}, "b": 3}})", kAtlas, true},
        {"regions of wrong types", kSkeleton, R"({"pages": [{"texture": "ride.png", "regions": [{"name": "car", "rect": [0, 0]},
            {"name": "wheel", "rect": [0, 0, 4, 4], "rotated": "yes"}, 7]}]})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        root_.write("Ani/bad.json", c.skeleton);
        root_.write("Ani/bad.atlas", c.atlas);
        // Needed because every case must log something of its own, even those that do give a
        // skeleton.
        log_.errors.clear();
        eng::SkeletonAnimation* s = eng::SkeletonAnimation::create("Ani/bad.json", "bad.atlas", 1.0f);
        EXPECT_EQ(s != nullptr, c.created);
        EXPECT_FALSE(log_.errors.empty());
        if (s) {
            scene()->addChild(s);
            // Only the "wrong types inside" skeleton has an animation "a". For the other one the
            // call is refused and the run just steps the setup pose.
            s->setAnimation(0, "a", true);
            // Goes past the event and the translate keys, so the entries that survived loading are
            // really applied.
            run(0.5f, 1.0f / 60);
            s->removeFromParent();
        }
    }
    // Each missing file is tried beside an existing one, so either alone is enough to give no
    // skeleton.
    EXPECT_EQ(eng::SkeletonAnimation::create("Ani/none.json", "ride.atlas", 1.0f), nullptr);
    EXPECT_EQ(eng::SkeletonAnimation::create("Ani/ride.json", "none.atlas", 1.0f), nullptr);
}

}  // namespace
