/*
 * Measures the animation helpers of Form by stepping time in exact amounts and reading scale,
 * position, opacity and the number of running actions. The fixture runs a scene that holds a form
 * that holds a plain node; the helpers are called on the form and act on the node. Several tests
 * read a value just before a boundary and again on it, so a changed duration fails here.
 */
#include "SpineFixture.h"
#include "engine/scene/Scene.h"

namespace {

using eng::Director;
using eng::Vec2;

class Motion : public SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        scene = eng::Scene::create();
        Director::getInstance()->runWithScene(scene);
        form = TestForm::create();
        scene->addChild(form);
        node = eng::Node::create();
        form->addChild(node);
    }
    eng::Scene* scene = nullptr;
    TestForm* form = nullptr;
    eng::Node* node = nullptr;
};

struct ShowCase {
    Form::FORM_SHOW_SPEED speed;
    // Counted from the call, so it includes the 0.1 s delay: the pop itself takes 0.15, 0.3 or
    // 0.45 s.
    float fullAt;  // when scale 1.0 is reached
};

class DelayShowNode : public Motion, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(DelayShowNode, WaitsThenPopsToFullSize) {
    form->delayShowNode(node, 0.1f, GetParam().speed, false);
    EXPECT_FLOAT_EQ(node->getScale(), 0.0f);
    step(0.1f);
    EXPECT_FLOAT_EQ(node->getScale(), 0.0f);
    // For the fast speed this is 0.149 s, which brings the clock to 0.249 s; the last 0.001 s then
    // reaches 0.25 s.
    step(GetParam().fullAt - 0.1f - 0.001f);
    EXPECT_LT(node->getScale(), 1.0f);
    step(0.001f);
    EXPECT_NEAR(node->getScale(), 1.0f, 1e-4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The cast value 9 has to behave like SHOW_SPEED_NORMAL, with full size at 0.4 s.
INSTANTIATE_TEST_SUITE_P(Speeds, DelayShowNode,
                         ::testing::Values(ShowCase{Form::SHOW_SPEED_FAST, 0.25f},
                                           ShowCase{Form::SHOW_SPEED_NORMAL, 0.4f},
                                           ShowCase{Form::SHOW_SPEED_SLOW, 0.55f},
                                           ShowCase{static_cast<Form::FORM_SHOW_SPEED>(9), 0.4f}));

TEST_F(Motion, DelayShowNodeWithBreathKeepsBreathing) {
    form->delayShowNode(node, 0.1f, Form::SHOW_SPEED_NORMAL, true);
    // The pop ends at 0.4 s. The breath then takes one second up to 1.1 and one second back to
    // 1.0, and the third second shows that it repeats.
    step(0.4f);
    step(1.0f);
    EXPECT_NEAR(node->getScale(), 1.1f, 1e-3);
    step(1.0f);
    EXPECT_NEAR(node->getScale(), 1.0f, 1e-3);
    step(1.0f);
    EXPECT_NEAR(node->getScale(), 1.1f, 1e-3);
}

TEST_F(Motion, ButtonActionSquashesAndCallsBackAtTheEnd) {
    int calls = 0;
    // Three phases of 0.1 s each: wide and low, then narrow, then back to normal size. The
    // callback has run by the end of the third.
    form->ButtonAction(node, [&] { ++calls; });
    step(0.1f);
    EXPECT_NEAR(node->getScaleX(), 1.3f, 1e-4);
    EXPECT_NEAR(node->getScaleY(), 0.7f, 1e-4);
    step(0.1f);
    EXPECT_NEAR(node->getScaleX(), 0.7f, 1e-4);
    step(0.1f);
    EXPECT_NEAR(node->getScaleX(), 1.0f, 1e-4);
    EXPECT_NEAR(node->getScaleY(), 1.0f, 1e-4);
    EXPECT_EQ(calls, 1);
}

TEST_F(Motion, JumpReturnsToItsStartAfterDelayAndTwoSteps) {
    node->setPosition(100, 200);
    // The 0.3 is the time for each way, not for the whole jump, and the last argument is the
    // delay: at rest until 1.0 s, y 220 at 1.3 s, y 200 again at 1.6 s.
    form->JeteNode3(node, 20, 0.3f, false, 1.0f);
    step(1.0f);
    EXPECT_EQ(node->getPosition(), Vec2(100, 200));
    step(0.3f);
    EXPECT_NEAR(node->getPositionY(), 220, 1e-3);
    step(0.3f);
    EXPECT_NEAR(node->getPositionY(), 200, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Motion, BulgePairOpensAndClosesInThreeTenths) {
    int opened = 0, closed = 0;
    form->BulgeNode(node, 0.0f, 1.0f, [&] { ++opened; });
    EXPECT_FLOAT_EQ(node->getScale(), 0.0f);
    step(0.29f);
    EXPECT_EQ(opened, 0);
    step(0.01f);
    EXPECT_EQ(opened, 1);
    EXPECT_NEAR(node->getScale(), 1.0f, 1e-4);
    // The scales are passed in the same order as for opening; the reverse helper starts at the
    // second and ends at the first.
    form->BulgeNodeReverse(node, 0.0f, 1.0f, [&] { ++closed; });
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
    step(0.3f);
    EXPECT_EQ(closed, 1);
    EXPECT_NEAR(node->getScale(), 0.0f, 1e-4);
}

TEST_F(Motion, MedicalRecordFliesBetweenTwoPoints) {
    form->BulgeNode_Bingliben(node, Vec2(10, 10), Vec2(300, 400), 0.0f, 1.0f, nullptr);
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
    step(0.5f);
    EXPECT_NEAR(node->getPositionX(), 300, 1e-3);
    EXPECT_NEAR(node->getScale(), 1.0f, 1e-4);
    // The points also keep their order, and the node flies from the second back to the first.
    form->BulgeNodeReverse_Bingliben(node, Vec2(10, 10), Vec2(300, 400), 0.0f, 1.0f, nullptr);
    // Half of the 0.5 s flight; half-way between x 10 and x 300 is 155.
    step(0.25f);
    // No ease on the way back: half-way at half time.
    EXPECT_NEAR(node->getPositionX(), 155, 1e-2);
    step(0.25f);
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
}

TEST_F(Motion, ElasticAppearWithoutDelayStartsAtScaleZero) {
    // Hidden first, so that the helper has to make the node visible itself.
    node->setVisible(false);
    int calls = 0;
    form->NodeElasticAppear(node, [&] { ++calls; }, 0.0f);
    EXPECT_TRUE(node->isVisible());
    EXPECT_FLOAT_EQ(node->getScale(), 0.0f);
    step(0.7f - 0.001f);
    EXPECT_EQ(calls, 0);
    step(0.001f);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(node->getScale(), 1.0f, 1e-3);
}

TEST_F(Motion, ElasticDisappearEndsAtZero) {
    int calls = 0;
    form->NodeElasticDisAppear(node, [&] { ++calls; }, 0.5f);
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
    // One step covers both the 0.5 s delay and the 0.38 s motion, and the callback must still run
    // exactly once.
    step(0.5f + 0.38f);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(node->getScale(), 0.0f, 1e-4);
}

TEST_F(Motion, HelpersRestartExceptTheAddingOnes) {
    form->ButtonActionForever(node);
    // Replaces the running loop, so the count stays at 1.
    form->ButtonBreathAction(node);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // With these flags the pulse is added to what already runs, as NodeIn is below.
    form->PulseNode(node, 1.2f, 1.0f, 0.5f, true, false);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    form->NodeIn(node, Vec2(0, 0), Vec2(50, 0), 0.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    // With the two flags swapped it stops all three running actions before it starts its own,
    // which leaves 1.
    form->PulseNode(node, 1.2f, 1.0f, 0.5f, false, true);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(Motion, FadesAndMoves) {
    node->setVisible(false);
    form->FadeInNode(node, true, 0.4f);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getOpacity(), 0);
    step(0.4f);
    EXPECT_EQ(node->getOpacity(), 255);
    int faded = 0;
    form->FadeOutNode(node, 0.2f, [&] { ++faded; });
    step(0.2f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(faded, 1);

    form->MoveTo2(node, Vec2(80, 90), 0.25f);
    // The 0.25 is a delay, not the duration: the node has not moved yet, and it arrives within the
    // 0.5 s after that.
    step(0.25f);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    step(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(80, 90));
}

// Has no expectations; it passes if neither the calls nor the step after them crash.
TEST_F(Motion, NullNodesAreIgnored) {
    form->BulgeNode(nullptr, 0.0f, 1.0f, nullptr);
    form->ButtonAction(nullptr, nullptr);
    form->JeteNode3(nullptr, 1, 1, true, 0);
    form->NodeElasticAppear(nullptr, nullptr, 0);
    form->delayShowNode(nullptr, 0.1f, Form::SHOW_SPEED_FAST, false);
    step(0.1f);
}

}  // namespace
