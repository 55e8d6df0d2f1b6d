// End states and timings of composed actions: when calls fire, where the
// node ends, and in which frame the action is done.
#include <functional>

#include "ActionFixture.h"

namespace actions_test {
namespace {

using namespace eng;

// Runs composed actions frame by frame and compares what is seen with hand-computed results: the
// frames in which calls fire, the values reached and the frame in which nothing runs any more. A
// table of Composition rows feeds one parametrised test, while the tests after it check halfway
// values, visibility, reversing, cloning and bad input. All of them share the fixture's node and
// frame counter, which step() raises before it runs the director, so the first frame is number 1.
// Expected frames follow from adding up durations, with instant actions taking no time.
struct Composition {
    const char* name;
    std::function<Action*(ActionTest&)> build;
    float dt;
    int frames;                 // how many frames to run
    std::vector<int> callFrames;  // frames in which the marks fired
    Vec2 endPosition;
    Vec2 endScale;
    int doneFrame;  // the frame after which nothing runs; 0: never done
};

class CompositionTest : public ActionTest, public ::testing::WithParamInterface<Composition> {};

TEST_P(CompositionTest, FiresCallsAndEndsOnTime) {
    const Composition& c = GetParam();
    // The row holds a builder and not an action, because the table is made before any scene exists
    // and an action not run would die with its frame.
    node->runAction(c.build(*this));
    // Frames count from 1, so 0 is free to mean "never done" and matches doneFrame in the endless
    // rows.
    int doneAt = 0;
    for (int i = 0; i < c.frames; ++i) {
        step(c.dt);
        // Only the first idle frame is kept, so the extra frames in a row show that nothing fires
        // late without moving this number.
        if (!doneAt && node->getNumberOfRunningActions() == 0) doneAt = frame;
    }
    EXPECT_EQ(calls, c.callFrames);
    EXPECT_NEAR(node->getPositionX(), c.endPosition.x, 1e-3);
    EXPECT_NEAR(node->getPositionY(), c.endPosition.y, 1e-3);
    EXPECT_NEAR(node->getScaleX(), c.endScale.x, 1e-4);
    EXPECT_NEAR(node->getScaleY(), c.endScale.y, 1e-4);
    EXPECT_EQ(doneAt, c.doneFrame);
}

// Each row gives name, builder, frame length, number of frames, call frames, end position, end
// scale and done frame. In the row repeating a 0.1 delay three times with frames of 0.25, marks
// fall due at 0.1, 0.2 and 0.3, hence frames 1, 1 and 2.
const Composition kCompositions[] = {
    {"MoveDelayCallFiresInTheFrameThatReachesIt",
     [](ActionTest& t) {
         // 0.3 + 0.2 = 0.5, which is reached exactly by the second frame of 0.25, so the call must
         // not slip to the third.
         return Sequence::create(MoveBy::create(0.3f, Vec2(100, 0)), DelayTime::create(0.2f), t.mark());
     },
     0.25f, 3, {2}, {100, 0}, {1, 1}, 2},
    {"OneFrameSpanningSeveralStepsFinishesThemAll",
     [](ActionTest& t) {
         // All parts add up to 0.6, less than the single frame of 1.0, so both marks land in frame
         // 1 and both moves are complete.
         return Sequence::create(MoveBy::create(0.3f, Vec2(10, 0)), t.mark(), MoveBy::create(0.3f, Vec2(0, 10)),
                                 t.mark());
     },
     1.0f, 2, {1, 1}, {10, 10}, {1, 1}, 1},
    {"InstantOnlySequenceCompletesInItsFirstFrame",
     [](ActionTest& t) { return Sequence::create(Place::create(Vec2(5, 6)), t.mark(), nullptr); },
     0.1f, 2, {1}, {5, 6}, {1, 1}, 1},
    {"LeftoverTimeCarriesIntoTheNextStep",
     // 0.15 + 0.15 end at 0.3 = the third frame of 0.1, not the fourth.
     [](ActionTest& t) {
         // The first delay ends inside frame 2 with 0.05 of that frame left. Dropping this rest
         // would start the second delay late and push its mark to frame 4.
         return Sequence::create(DelayTime::create(0.15f), t.mark(), DelayTime::create(0.15f), t.mark());
     },
     0.1f, 5, {2, 3}, {0, 0}, {1, 1}, 3},
    {"SpawnEndsWithItsLongestPart",
     [](ActionTest& t) {
         // The mark is due at 0.2, frame 2, but the Spawn stays until its 0.5 move ends in frame
         // 5.
         return Spawn::create(MoveBy::create(0.5f, Vec2(50, 0)), Sequence::create(DelayTime::create(0.2f), t.mark()));
     },
     0.1f, 7, {2}, {50, 0}, {1, 1}, 5},
    {"RepeatRunsItsActionNTimesCatchingUpInLongFrames",
     [](ActionTest& t) { return Repeat::create(Sequence::create(DelayTime::create(0.1f), t.mark()), 3); },
     0.25f, 3, {1, 1, 2}, {0, 0}, {1, 1}, 2},
    {"RepeatOfMovesAddsUp",
     [](ActionTest&) { return Repeat::create(MoveBy::create(0.2f, Vec2(10, 0)), 4); },
     0.1f, 10, {}, {40, 0}, {1, 1}, 8},
    {"RepeatZeroTimesIsDoneAtOnce",
     [](ActionTest& t) { return Repeat::create(t.mark(), 0); },
     0.1f, 2, {}, {0, 0}, {1, 1}, 1},
    {"RepeatForeverNeverEnds",
     [](ActionTest& t) { return RepeatForever::create(Sequence::create(DelayTime::create(0.1f), t.mark())); },
     0.1f, 4, {1, 2, 3, 4}, {0, 0}, {1, 1}, 0},
    {"RepeatForeverOfAnInstantRunsOncePerFrame",
     [](ActionTest& t) { return RepeatForever::create(t.mark()); },
     0.1f, 3, {1, 2, 3}, {0, 0}, {1, 1}, 0},
    {"ButtonSquashEndsAtScaleOneAfterThreeTenths",
     [](ActionTest& t) {
         // The last step names 1.0 itself, so the end scale does not depend on errors of the two
         // squashes before it.
         return Sequence::create(ScaleTo::create(0.1f, 1.3f, 0.7f), ScaleTo::create(0.1f, 0.7f, 1.3f),
                                 ScaleTo::create(0.1f, 1.0f, 1.0f), t.mark());
     },
     0.1f, 4, {3}, {0, 0}, {1, 1}, 3},
    {"DelayedPopReachesFullSizeAfterFourTenthsAtSixtyFps",
     [](ActionTest& t) {
         // Four parts of 0.1 make 0.4 seconds, and 0.4 * 60 is 24 frames; rounding of the many
         // small steps must not make it 25.
         return Sequence::create(DelayTime::create(0.1f), ScaleTo::create(0.1f, 1.3f), ScaleTo::create(0.1f, 0.9f),
                                 ScaleTo::create(0.1f, 1.0f), t.mark());
     },
     1.0f / 60, 30, {24}, {0, 0}, {1, 1}, 24},
    {"JumpUpAndDownWithEasesEndsWhereItStarted",
     [](ActionTest&) {
         // 1.0 + 0.3 + 0.3 = 1.6 seconds, or 96 frames at sixty per second. Both eases finish at
         // the full distance, so +20 and -20 cancel.
         return Sequence::create(DelayTime::create(1.0f), EaseExponentialIn::create(MoveBy::create(0.3f, Vec2(0, 20))),
                                 EaseBounceOut::create(MoveBy::create(0.3f, Vec2(0, -20))));
     },
     1.0f / 60, 100, {}, {0, 0}, {1, 1}, 96},
    {"BackOutBulgeEndsExactlyOnItsTarget",
     [](ActionTest& t) {
         // Runs before the action is started, so the scaling begins at 0 and not at the node's
         // usual 1.
         t.node->setScale(0);
         return EaseBackOut::create(ScaleTo::create(0.3f, 1.0f));
     },
     0.1f, 3, {}, {0, 0}, {1, 1}, 3},
    {"JumpByEndsOnTheLineAfterItsHops",
     [](ActionTest&) { return JumpBy::create(0.4f, Vec2(40, 0), 30, 2); },
     0.1f, 4, {}, {40, 0}, {1, 1}, 4},
    {"ZeroLengthMoveActsLikeAPlacement",
     [](ActionTest& t) { return Sequence::create(MoveTo::create(0, Vec2(7, 8)), t.mark()); },
     0.1f, 1, {1}, {7, 8}, {1, 1}, 1},
};

// The row names become test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Actions, CompositionTest, ::testing::ValuesIn(kCompositions),
                         [](const ::testing::TestParamInfo<Composition>& info) { return info.param.name; });

// Intermediate states, where a wrong mapping of time would show.
TEST_F(ActionTest, PropertyActionsInterpolateAndLandExactly) {
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*()> build;
        std::function<void(Node*)> prepare;
        // Reduces whichever property the case is about to one float, so all cases share the same
        // two comparisons.
        std::function<float(Node*)> read;
        // Values expected after 0.1 and 0.2 seconds; every action in the table lasts 0.2.
        float atHalf, atEnd;
    };
    // Scaling by 3 from 2 ends at 6 and passes 4 halfway. Turning from 350 to -10 is no turn at
    // all, as both are the same angle, so it reads -10 already at half; going the long way would
    // show a value far from it.
    const Case cases[] = {
        {"MoveTo", [] { return MoveTo::create(0.2f, Vec2(100, 0)); }, [](Node* n) { n->setPosition(0, 0); },
         [](Node* n) { return n->getPositionX(); }, 50, 100},
        {"ScaleBy", [] { return ScaleBy::create(0.2f, 3.0f); }, [](Node* n) { n->setScale(2); },
         [](Node* n) { return n->getScaleY(); }, 4, 6},
        {"RotateBy", [] { return RotateBy::create(0.2f, 90); }, [](Node* n) { n->setRotation(10); },
         [](Node* n) { return n->getRotation(); }, 55, 100},
        {"RotateToTurnsTheShortWay", [] { return RotateTo::create(0.2f, -10); }, [](Node* n) { n->setRotation(350); },
         [](Node* n) { return n->getRotation(); }, -10, -10},
        {"RotateToAcrossZero", [] { return RotateTo::create(0.2f, 10); }, [](Node* n) { n->setRotation(-10); },
         [](Node* n) { return n->getRotation(); }, 0, 10},
        {"FadeOut", [] { return FadeOut::create(0.2f); }, [](Node* n) { n->setOpacity(255); },
         [](Node* n) { return float(n->getOpacity()); }, 128, 0},
        {"FadeInFromZero", [] { return FadeIn::create(0.2f); }, [](Node* n) { n->setOpacity(0); },
         [](Node* n) { return float(n->getOpacity()); }, 128, 255},
        {"FadeTo", [] { return FadeTo::create(0.2f, 100); }, [](Node* n) { n->setOpacity(200); },
         [](Node* n) { return float(n->getOpacity()); }, 150, 100},
        {"TintTo", [] { return TintTo::create(0.2f, 0, 0, 0); }, [](Node* n) { n->setColor(Color3B::WHITE); },
         [](Node* n) { return float(n->getColor().g); }, 128, 0},
        {"JumpToPeaksAtHalfOfOneHop", [] { return JumpTo::create(0.2f, Vec2(0, 0), 30, 1); },
         [](Node* n) { n->setPosition(0, 0); }, [](Node* n) { return n->getPositionY(); }, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->stopAllActions();
        // Has to come before the action runs, since these actions work from the state the node has
        // when they start.
        c.prepare(node);
        node->runAction(c.build());
        step(0.1f);
        // Half of 255 is 127.5. The margin of 0.51 takes that or the rounded 128, but not a
        // truncated 127, which is off by 1.
        EXPECT_NEAR(c.read(node), c.atHalf, 0.51);
        step(0.1f);
        EXPECT_NEAR(c.read(node), c.atEnd, 1e-4);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

// Two moves at once on different axes. Each must add only its own progress; if each wrote its
// start plus its own distance, the later one would wipe out the other.
TEST_F(ActionTest, MoveByAddsUpWithAnotherMoverOfTheSameNode) {
    node->runAction(MoveBy::create(0.2f, Vec2(10, 0)));
    node->runAction(MoveBy::create(0.2f, Vec2(0, 10)));
    step(0.1f);
    step(0.1f);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 10, 1e-4);
}

TEST_F(ActionTest, InstantRunFromACallCompletesInTheSameFrame) {
    Node* other = Node::create();
    scene->addChild(other);
    // Starts an action on a second node while the manager is in the middle of its update, so the
    // newcomer must still be served in that step.
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([this, other] {
                                         other->runAction(Sequence::create(Hide::create(), mark()));
                                     })));
    step(0.1f);
    EXPECT_EQ(calls, std::vector<int>{1});
    EXPECT_FALSE(other->isVisible());
}

TEST_F(ActionTest, InstantVisibilityActions) {
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*()> build;
        // The state set before the action and the one expected after it; the toggles need both
        // starts to show that they flip and do not just set.
        bool visibleBefore, visibleAfter;
    };
    const Case cases[] = {
        {"Show", [] { return Show::create(); }, false, true},
        {"Hide", [] { return Hide::create(); }, true, false},
        {"ToggleHides", [] { return ToggleVisibility::create(); }, true, false},
        {"ToggleShows", [] { return ToggleVisibility::create(); }, false, true},
        {"ShowThenHide", [] { return Sequence::create(Show::create(), Hide::create()); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->setVisible(c.visibleBefore);
        node->runAction(c.build());
        // Zero time is enough, because instant actions finish as soon as they are updated.
        step(0.0f);
        EXPECT_EQ(node->isVisible(), c.visibleAfter);
    }
}

TEST_F(ActionTest, CallFuncNHandsOverTheNodeThatRunsIt) {
    Node* seen = nullptr;
    node->runAction(CallFuncN::create([&seen](Node* n) { seen = n; }));
    step(0.1f);
    EXPECT_EQ(seen, node);
}

TEST_F(ActionTest, ReverseUndoesAndCloneRunsIndependently) {
    // Reversing has to turn round the order as well as each part, and the eased rotation must undo
    // itself too.
    auto* forth = Sequence::create(MoveBy::create(0.2f, Vec2(30, 0)), ScaleBy::create(0.2f, 2.0f),
                                   EaseExponentialIn::create(RotateBy::create(0.2f, 45)));
    node->runAction(Sequence::create(forth, forth->reverse()));
    // Forth and back take 0.6 seconds each, which is 12 frames of 0.1.
    for (int i = 0; i < 12; ++i) step(0.1f);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-4);
    EXPECT_NEAR(node->getScale(), 1, 1e-4);
    EXPECT_NEAR(node->getRotation(), 0, 1e-4);

    Node* other = Node::create();
    scene->addChild(other);
    auto* move = MoveBy::create(0.2f, Vec2(10, 0));
    node->runAction(move);
    // A clone, because one action object serves one target at a time; both nodes must then move
    // the full 10 on their own.
    other->runAction(move->clone());
    step(0.2f);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-4);
    EXPECT_NEAR(other->getPositionX(), 10, 1e-4);
}

TEST_F(ActionTest, ActionsWithoutANaturalReverseSayIt) {
    // An action that goes to a fixed place holds no record of where it would have to return, so
    // the answer is null and a logged line.
    EXPECT_EQ(MoveTo::create(0.1f, Vec2(1, 1))->reverse(), nullptr);
    // One part without a reverse makes the whole sequence irreversible, even though the MoveBy in
    // it could be undone.
    EXPECT_EQ(Sequence::create(MoveBy::create(0.1f, Vec2(1, 1)), ScaleTo::create(0.1f, 2))->reverse(), nullptr);
    EXPECT_FALSE(errors.empty());
}

TEST_F(ActionTest, RepeatForeverComesToTheEndOfAVeryLongFrame) {
    // Gives up after this many runs, so a frame that never finishes catching
    // up fails the test instead of hanging it.
    constexpr int kRunaway = 1000000;
    int runs = 0;
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] {
        // Stopping the node's actions from inside the call is what breaks the loop; the count then
        // fails the check below.
        if (++runs > kRunaway) node->stopAllActions();
    }))));
    // Thirty years in one frame: too far behind for a float to count down.
    step(1e9f);
    // Near 1e9 neighbouring floats lie 64 apart, so taking 0.5 away leaves the number as it was
    // and a plain catch-up loop would never end. One run is expected instead of two billion.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // An ordinary frame afterwards gives exactly one more run, so the huge rest must not have been
    // carried over.
    step(0.5f);
    EXPECT_EQ(runs, 2);
}

TEST_F(ActionTest, BadArgumentsAreLoggedAndSafe) {
    EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(EaseBackOut::create(nullptr), nullptr);
    EXPECT_EQ(node->runAction(nullptr), nullptr);
    // Remembered so that the line logged for the null inside a sequence can be told from the ones
    // before it.
    const size_t logged = errors.size();
    EXPECT_GE(logged, 3u);

    // A null in the middle of a sequence is skipped with a line; the rest runs.
    node->runAction(Sequence::create(mark(), static_cast<FiniteTimeAction*>(nullptr), mark()));
    EXPECT_GT(errors.size(), logged);
    // A negative duration is taken as zero.
    node->runAction(Sequence::create(DelayTime::create(-1), mark()));
    step(0.01f);
    // Two marks come from the sequence around the null and one from the sequence with the negative
    // delay, all in frame 1.
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 1}));
}

}  // namespace
}  // namespace actions_test
