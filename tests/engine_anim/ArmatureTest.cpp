/*
 * Drives one small armature, "puppet", on the director's clock and checks what it reports and what
 * its bones show. The fixture writes the sheet and the armature file, registers that file, creates
 * the armature and adds it to the running scene, in that order because each step uses the one
 * before. A test then starts a movement, steps time with play(), and reads back the logged
 * movement events, the bones' state or the captured error lines. The later tests replace callbacks
 * from inside themselves, remove the file's data and load damaged files.
 */
#include "AnimFixture.h"

#include <cmath>
#include <utility>

#include "engine/anim/Armature.h"

namespace {

// Durations and key frames count frames, not seconds. A movement without a frameRate runs at 24
// fps in the tests below, so "once" takes 12 / 24 = 0.5 s, while "fast" takes 30 / 60 = 0.5 s. The
// event "end" sits on the very last frame of "once", so it also checks that the final frame is
// still reported. Positions are relative to the parent bone.
const char* kArmatureFile = R"({
  "sheets": ["puppet.plist"],
  "armatures": [{
    "name": "puppet",
    "bones": [
      {"name": "body", "z": 0, "displays": ["body.png"]},
      {"name": "head", "parent": "body", "z": 2, "y": 40, "opacity": 128, "displays": ["head.png", "head2.png"]},
      {"name": "Layer_eyeball_left", "parent": "head", "z": 3, "x": 5, "y": 6, "displays": ["eye.png"]}
    ],
    "movements": [
      {"name": "once", "duration": 12, "bones": {"head": [
        {"frame": 0, "rotation": 0}, {"frame": 6, "event": "mid"}, {"frame": 12, "event": "end"}]}},
      {"name": "loop", "duration": 6, "loop": true, "bones": {"body": [{"frame": 0, "event": "top"}]}},
      {"name": "fast", "duration": 30, "frameRate": 60},
      {"name": "short", "duration": 3},
      {"name": "disp", "duration": 8, "bones": {"head": [{"frame": 0, "display": 1}, {"frame": 4, "display": 0}]}},
      {"name": "move", "duration": 10, "bones": {"body": [{"frame": 0, "x": 0}, {"frame": 10, "x": 100}]}}
    ]
  }]
})";

// Keeps events in order of arrival. Nothing empties it between movements, so a test that plays
// several has to clear it or the counts add up.
struct MovementLog {
    std::vector<std::pair<eng::MovementEventType, float>> events;  // type, time
    int count(eng::MovementEventType t) const {
        int n = 0;
        for (const auto& e : events) n += e.first == t;
        return n;
    }
};

class ArmatureTest : public anim_test::AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        root_.writePng("Ani/puppet.png", 64, 64);
        root_.write("Ani/puppet.plist", anim_test::sheetPlist("puppet.png", {{"body.png", "{{0,0},{20,30}}", false},
                                                                              {"head.png", "{{20,0},{10,10}}", false},
                                                                              {"head2.png", "{{30,0},{10,10}}", false},
                                                                              {"eye.png", "{{40,0},{2,2}}", false}}));
        root_.write("Ani/puppet.json", kArmatureFile);
        // Registering the file also loads the sheets it names, which is why the tests can look up
        // "head.png" in the frame cache without adding the sheet themselves.
        ASSERT_TRUE(eng::ArmatureDataManager::getInstance()->addArmatureFileInfo("Ani/puppet.json"));
        armature_ = eng::Armature::create("puppet");
        ASSERT_NE(armature_, nullptr);
        scene()->addChild(armature_);
        // A test that sets its own movement callback replaces this one, and movements_ then stays
        // as it was.
        armature_->getAnimation()->setMovementEventCallFunc(
            [this](eng::Armature* a, eng::MovementEventType type, const std::string& name) {
                EXPECT_EQ(a, armature_);
                lastMovement_ = name;
                movements_.events.push_back({type, clock_});
            });
    }
    // Steps of dt, keeping our own clock for the event times.
    void play(float seconds, float dt) {
        // Rounds to the nearest step, because the float division may land just under a whole
        // number: 0.3 s at 1/60 has to give 18 steps, not 17.
        int steps = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < steps; ++i) {
            // Advanced before the step, so an event fired during the step is stamped with the time
            // at the step's end.
            clock_ += dt;
            eng::Director::getInstance()->step(dt);
        }
    }

    // Not owned here: the scene keeps it alive as a child. A test that takes it out of the scene
    // must retain it first or stop using this pointer.
    eng::Armature* armature_ = nullptr;
    MovementLog movements_;
    std::string lastMovement_;
    float clock_ = 0;
};

TEST_F(ArmatureTest, MovementCompletesAfterItsFramesAtItsFrameRate) {
    struct Case {
        const char* movement;
        float seconds;  // frames / frame rate
    };
    const Case cases[] = {{"once", 12 / 24.f}, {"fast", 30 / 60.f}, {"short", 3 / 24.f}};
    const float dt = 1.0f / 120;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.movement);
        movements_.events.clear();
        // Restarted together with the log, so event times count from the start of this movement.
        clock_ = 0;
        armature_->getAnimation()->play(c.movement);
        EXPECT_TRUE(armature_->getAnimation()->isPlaying());
        // The extra half second leaves room for a second COMPLETE, which the count below would
        // catch.
        play(c.seconds + 0.5f, dt);
        // Has to be an ASSERT: back() below needs at least one event in the log.
        ASSERT_EQ(movements_.count(eng::COMPLETE), 1);
        EXPECT_EQ(movements_.count(eng::START), 1);
        EXPECT_EQ(movements_.count(eng::LOOP_COMPLETE), 0);
        float at = movements_.events.back().second;
        // Completion can only be noticed at the end of a step, so it may come up to one dt late.
        // The 1e-4 absorbs the error of summing many float steps.
        EXPECT_GE(at, c.seconds - 1e-4f);
        EXPECT_LE(at, c.seconds + dt + 1e-4f);
        EXPECT_EQ(lastMovement_, c.movement);
        EXPECT_FALSE(armature_->getAnimation()->isPlaying());
    }
}

TEST_F(ArmatureTest, LoopingMovementReportsEveryLoop) {
    struct Case {
        int loop;  // play()'s loop argument
        int loopCompletes, completes;
    };
    // "loop" is 6 frames at 24 fps: 0.25 s a pass, played for 1 s.
    const Case cases[] = {{-1, 4, 0}, {1, 4, 0}, {0, 0, 1}};
    // With -1 the file's own "loop": true decides; 1 and 0 override it. So 0 makes the same
    // movement stop after a single pass with one COMPLETE and no LOOP_COMPLETE.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loop);
        movements_.events.clear();
        armature_->getAnimation()->play("loop", -1, c.loop);
        // Gives 60 steps. A pass takes 15 of them, so passes end at steps 15, 30, 45 and 60, the
        // last one right at the end of the run.
        play(1.0f + 1e-3f, 1.0f / 60);
        EXPECT_EQ(movements_.count(eng::LOOP_COMPLETE), c.loopCompletes);
        EXPECT_EQ(movements_.count(eng::COMPLETE), c.completes);
        EXPECT_EQ(armature_->getAnimation()->isPlaying(), c.completes == 0);
    }
}

TEST_F(ArmatureTest, FrameEventsCarryKeyFrameAndReachedIndices) {
    struct Fired {
        std::string bone, name;
        int original, current;
    };
    // The callback below holds this vector by reference, so the clock must not be stepped after
    // the test body returns.
    std::vector<Fired> fired;
    armature_->getAnimation()->setFrameEventCallFunc(
        [&](eng::Bone* bone, const std::string& name, int original, int current) {
            fired.push_back({bone->getName(), name, original, current});
        });
    // Small steps: reached exactly on the key frame.
    armature_->getAnimation()->play("once");
    // Each step is a tenth of a frame, so no key frame is skipped and the reached index equals the
    // key frame's own.
    play(0.6f, 1.0f / 240);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0].bone, "head");
    EXPECT_EQ(fired[0].name, "mid");
    EXPECT_EQ(fired[0].original, 6);
    EXPECT_EQ(fired[0].current, 6);
    EXPECT_EQ(fired[1].name, "end");
    // One long step jumps over frame 6 to frame 9 (0.4 s x 24 fps = 9.6).
    fired.clear();
    armature_->getAnimation()->play("once");
    play(0.4f, 0.4f);
    // Frame 12 is not reached at 9.6, so "end" stays silent and only "mid" is reported.
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].original, 6);
    EXPECT_EQ(fired[0].current, 9);
    // A looping movement fires its frame-0 event at the start of every pass.
    fired.clear();
    armature_->getAnimation()->play("loop");
    play(0.6f, 1.0f / 60);
    // Passes of 0.25 s start at 0, 0.25 and 0.5 s, which gives three events within 0.6 s.
    EXPECT_EQ(fired.size(), 3u);
}

TEST_F(ArmatureTest, PlaysByIndexAndIgnoresUnknownMovements) {
    eng::ArmatureAnimation* anim = armature_->getAnimation();
    EXPECT_EQ(anim->getMovementCount(), 6);
    // Indices follow the order in the file, counted from 0, so 1 is "loop".
    anim->playWithIndex(1);
    EXPECT_EQ(anim->getCurrentMovementID(), "loop");
    anim->play("no-such-movement");
    anim->playWithIndex(17);
    anim->playWithIndex(-1);
    // An unknown name, an index past the end and a negative index all leave the current movement
    // as it was.
    EXPECT_EQ(anim->getCurrentMovementID(), "loop");
    EXPECT_TRUE(log_.contains("no-such-movement"));
    EXPECT_TRUE(log_.contains("no movement 17"));
    anim->stop();
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(ArmatureTest, ChangeDisplayWithIndexAndForce) {
    eng::Bone* head = armature_->getBone("head");
    ASSERT_NE(head, nullptr);
    // Frames are compared by pointer, so the bone must show the very object the cache holds, not
    // an equal copy.
    auto shown = [&]() { return head->getDisplayFrame(); };
    auto frame = [](const char* n) { return eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(n); };
    EXPECT_EQ(shown(), frame("head.png"));
    head->changeDisplayWithIndex(1, false);
    EXPECT_EQ(shown(), frame("head2.png"));
    head->changeDisplayWithIndex(-1, false);
    EXPECT_EQ(shown(), nullptr);
    head->changeDisplayWithIndex(5, false);  // out of range: logged, unchanged
    // Still -1 from the call before: a refused index does not fall back to 0.
    EXPECT_EQ(head->getDisplayIndex(), -1);
    EXPECT_TRUE(log_.contains("no display 5"));

    // Unforced, the movement's key frames take over again.
    armature_->getAnimation()->play("disp");
    // Three steps make 1.2 frames, so only the key frame at 0 has been applied, and it selects
    // display 1.
    play(0.05f, 1.0f / 60);
    EXPECT_EQ(shown(), frame("head2.png"));
    play(0.2f, 1.0f / 60);  // past frame 4
    EXPECT_EQ(shown(), frame("head.png"));
    // Forced, they no longer do.
    head->changeDisplayWithIndex(1, true);
    armature_->getAnimation()->play("disp");
    play(0.3f, 1.0f / 60);
    // At 0.3 s the movement is at frame 7.2, past the key frame that selects display 0. Without
    // the force flag the head would show head.png by now.
    EXPECT_EQ(shown(), frame("head2.png"));
}

TEST_F(ArmatureTest, BonePositionIsAnOffsetFromWhereTheMovementPutsIt) {
    eng::Bone* eye = armature_->getBone("Layer_eyeball_left");
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(armature_->getBone("Layer_eyeball_right"), nullptr);
    EXPECT_EQ(eye->getWorldPosition(), eng::Vec2(5, 46));  // head at (0, 40) + (5, 6)
    eye->setPosition(eng::Vec2(2, -3));
    // The position set on the bone is added to its rest place instead of replacing it: 5 + 2 = 7
    // and 46 - 3 = 43.
    EXPECT_EQ(eye->getWorldPosition(), eng::Vec2(7, 43));
    // The body's movement carries the eye along, offset included.
    armature_->getAnimation()->play("move");
    // Rounds to 26 steps, about 0.433 s, just past the movement's 10 / 24 = 0.417 s, so the body
    // has reached x = 100 and holds there.
    play(10 / 24.f + 0.01f, 1.0f / 60);
    EXPECT_NEAR(eye->getWorldPosition().x, 107, 1e-3);
    EXPECT_NEAR(eye->getWorldPosition().y, 43, 1e-3);
}

TEST_F(ArmatureTest, OpacityAndColourReachTheBones) {
    eng::Bone* body = armature_->getBone("body");
    eng::Bone* head = armature_->getBone("head");  // rest opacity 128
    EXPECT_EQ(body->getDisplayedOpacity(), 255);
    EXPECT_EQ(head->getDisplayedOpacity(), 128);
    armature_->setOpacity(128);
    EXPECT_EQ(body->getDisplayedOpacity(), 128);
    // The bone's rest opacity is scaled by the armature's: 128 * 128 / 255 is about 64.
    EXPECT_EQ(head->getDisplayedOpacity(), 64);
    // Through a parent's cascade too.
    eng::Node* parent = eng::Node::create();
    scene()->addChild(parent);
    // Leaving the scene drops the scene's reference. This extra one keeps the armature alive until
    // the new parent has taken it.
    armature_->retain();
    armature_->removeFromParentAndCleanup(false);
    parent->addChild(armature_);
    armature_->release();
    // Back to full opacity, so the 0 expected below can only come from the parent.
    armature_->setOpacity(255);
    parent->setOpacity(0);
    EXPECT_EQ(body->getDisplayedOpacity(), 0);
    armature_->setColor(eng::Color3B(255, 0, 0));
    EXPECT_EQ(body->getDisplayedColor(), eng::Color3B(255, 0, 0));
}

TEST_F(ArmatureTest, ContentSizeCoversTheRestPose) {
    // Body 20 x 30 centred on the origin, head 10 x 10 around (0, 40).
    eng::Rect box = armature_->getBoxInArmature();
    EXPECT_FLOAT_EQ(box.getMinX(), -10);
    EXPECT_FLOAT_EQ(box.getMaxX(), 10);
    EXPECT_FLOAT_EQ(box.getMinY(), -15);
    // The eye is 2 x 2 around (5, 46) and reaches 47, while the head ends at 45. Sideways both lie
    // inside the body's 20, so the body alone sets the x range.
    EXPECT_FLOAT_EQ(box.getMaxY(), 46 + 1);  // the eye reaches highest
    EXPECT_EQ(armature_->getContentSize(), box.size);
}

TEST_F(ArmatureTest, CallbackMayRemoveTheArmatureOrPlayAnother) {
    armature_->getAnimation()->setMovementEventCallFunc(
        [](eng::Armature* a, eng::MovementEventType type, const std::string& name) {
            // START and LOOP_COMPLETE arrive here too and must not trigger the hand-over.
            if (type != eng::COMPLETE) return;
            if (name == "short") a->getAnimation()->play("loop");
            else a->removeFromParent();
        });
    armature_->getAnimation()->play("short");
    // "short" lasts 3 / 24 = 0.125 s, so its COMPLETE has already started "loop" from inside the
    // callback.
    play(0.2f, 1.0f / 60);
    EXPECT_EQ(armature_->getAnimation()->getCurrentMovementID(), "loop");
    armature_->getAnimation()->play("once");
    play(1.0f, 1.0f / 60);  // removed (and destroyed) at the end of "once"
    // The steps after the removal run without the armature. From here on armature_ must not be
    // used.
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

// A listener that hands over to another from inside itself keeps what it
// captured until it returns (chaining "play the next one on complete").
TEST_F(ArmatureTest, CallbackMayReplaceItselfWhileItRuns) {
    enum class Kind { Movement, Frame };
    for (Kind kind : {Kind::Movement, Kind::Frame}) {
        SCOPED_TRACE(kind == Kind::Movement ? "movement callback" : "frame callback");
        eng::ArmatureAnimation* animation = armature_->getAnimation();
        // Made anew for each kind, since the token is moved out below.
        anim_test::CaptureWatch watch;
        int calls = 0;
        bool capturesDiedInside = false;
        // Moving the token leaves the closure as its only owner, so watch.gone() tells exactly
        // when the closure has been destroyed.
        auto handOver = [&, token = std::move(watch.token)]() {
            ++calls;
            if (kind == Kind::Movement) {
                // This drops the animation's stored copy of the function that is running right
                // now. The animation has to hold on to it until the call returns, or the lines
                // below would use dead captures.
                animation->setMovementEventCallFunc(nullptr);
            } else {
                animation->setFrameEventCallFunc(nullptr);
            }
            capturesDiedInside = watch.gone();
            if (token) ++*token;  // still ours to use
        };
        if (kind == Kind::Movement) {
            // Moved, not copied: a copy left in handOver would keep the token alive and gone()
            // could not turn true at the end.
            animation->setMovementEventCallFunc(
                [h = std::move(handOver)](eng::Armature*, eng::MovementEventType, const std::string&) { h(); });
        } else {
            animation->setFrameEventCallFunc([h = std::move(handOver)](eng::Bone*, const std::string&, int, int) { h(); });
        }
        animation->play("once");
        play(1.0f, 1.0f / 60);
        // "once" reports both START and COMPLETE, and two frame events, so one call shows that the
        // cleared callback is not used again.
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(capturesDiedInside);
        // Holding on too long would be wrong as well: after the call nothing may keep the old
        // captures.
        EXPECT_TRUE(watch.gone());
    }
}

TEST_F(ArmatureTest, RemovingTheFileForgetsItsArmaturesAndSheets) {
    auto* mgr = eng::ArmatureDataManager::getInstance();
    EXPECT_TRUE(mgr->isArmatureFileInfoAdded("Ani/puppet.json"));
    EXPECT_EQ(eng::Armature::create("nobody"), nullptr);
    EXPECT_TRUE(log_.contains("nobody"));
    // Drops the armature's data and also the frames of the sheets the file named, as the two
    // lookups below show.
    mgr->removeArmatureFileInfo("Ani/puppet.json");
    EXPECT_EQ(eng::Armature::create("puppet"), nullptr);
    EXPECT_EQ(eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("body.png"), nullptr);
    // The armature made before keeps working.
    armature_->getAnimation()->play("once");
    // Longer than the 0.5 s of "once", so the movement runs to its end without the file's data in
    // the manager.
    play(0.6f, 1.0f / 60);
    EXPECT_EQ(movements_.count(eng::COMPLETE), 1);
}

TEST_F(ArmatureTest, BrokenFilesAreLoggedAndFallBack) {
    // A file that is no JSON object, or whose "armatures" is no list, is refused as a whole.
    // Faults deeper inside only drop the faulty entry, so a file can be added and still yield no
    // armature, as with the nameless one.
    struct Case {
        const char* what;
        const char* text;
        bool added;
        bool creates;  // whether "b" can then be created
    };
    const Case cases[] = {
        {"empty", "", false, false},
        {"not JSON", "armatures: [", false, false},
        {"truncated", R"({"armatures": [{"name": "b", "bones": [)", false, false},
        {"top is an array", "[1, 2]", false, false},
        {"armatures is a string", R"({"armatures": "b"})", false, false},
        {"armature without name", R"({"armatures": [{"bones": []}]})", true, false},
        {"bones of wrong types", R"({"armatures": [{"name": "b", "bones": [3, {"name": 4}, {"name": "x", "parent": "ghost"},
            {"name": "y", "x": "far", "displays": "no"}]}]})", true, true},
        {"bad key frames", R"({"armatures": [{"name": "b", "bones": [{"name": "y"}],
            "movements": [{"name": "m", "bones": {"y": [{"x": 1}, {"frame": -4}, {"frame": "2"}, 7], "ghost": []}},
                          {"bones": {}}, {"name": "m"}]}]})", true, true},
        {"sheet missing", R"({"sheets": ["nowhere.plist"], "armatures": [{"name": "b"}]})", true, true},
        {"huge duration", R"({"armatures": [{"name": "b", "movements": [{"name": "m", "duration": 1e300}]}]})", true, true},
    };
    auto* mgr = eng::ArmatureDataManager::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        root_.write("Ani/broken.json", c.text);
        // Cleared for each case, so that the check below cannot pass on a line logged for an
        // earlier one.
        log_.errors.clear();
        EXPECT_EQ(mgr->addArmatureFileInfo("Ani/broken.json"), c.added);
        EXPECT_FALSE(log_.errors.empty());
        eng::Armature* b = eng::Armature::create("b");
        EXPECT_EQ(b != nullptr, c.creates);
        if (b) {
            scene()->addChild(b);
            // Not every case defines "m", so this also covers playing an unknown movement on an
            // armature built from a damaged file.
            b->getAnimation()->play("m");
            play(0.1f, 1.0f / 60);
            b->removeFromParent();
        }
        // The cases share one path and one armature name. Without this, data from one case could
        // answer for the next.
        mgr->removeArmatureFileInfo("Ani/broken.json");
    }
    EXPECT_FALSE(mgr->addArmatureFileInfo("Ani/missing.json"));
}

}  // namespace
