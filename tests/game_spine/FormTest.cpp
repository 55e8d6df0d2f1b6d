/*
 * Checks how a form registers itself, what the back key does in different scenes, and how the
 * popup helpers animate, close and delay. The back key tests move the controller to a scene,
 * attach two forms and send one press. The popup tests build a small widget tree by hand, in which
 * the helpers find their targets by widget name. Time moves only by explicit steps, and the
 * registry together with TestForm::alive tells whether a form is really gone.
 */
#include "SpineFixture.h"
#include "support/GameInput.h"
#include "GUI/UIManager.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace {

using eng::Director;
using eng::ui::Widget;

class FormTest : public SpineTest {
protected:
    void pressBack() { test_support::pressBackKey(); }
    // Moves the controller to `id` and opens two forms in its scene: one
    // press must still give one action.
    void enterSceneWithTwoForms(ESceneID id) {
        Tavrin::instance()->onStatusChanged(id);
        // The step lets the scene change take effect before the current scene is fetched.
        step(1.0f / 60);
        eng::Scene* scene = Tavrin::instance()->getCurrentScene();
        ASSERT_NE(scene, nullptr);
        scene->addChild(TestForm::create(WINDOW_SELECT_ROLE));
        scene->addChild(TestForm::create(WINDOW_SELECT_CAR));
    }
};

TEST_F(FormTest, RegistersForItsWholeLife) {
    auto* scene = eng::Scene::create();
    Director::getInstance()->runWithScene(scene);
    TestForm* form = TestForm::create(WINDOW_DRAW);
    scene->addChild(form);
    // The frame also drops the reference left from creation, so the scene is the only owner and
    // the removal below destroys the form at once.
    step(1.0f / 60);
    EXPECT_EQ(UIManager::instance()->findForm(WINDOW_DRAW), form);
    form->removeFromParent();
    EXPECT_EQ(UIManager::instance()->findForm(WINDOW_DRAW), nullptr);
    EXPECT_EQ(TestForm::alive, 0);
}

struct BackKeyCase {
    ESceneID from;
    ESceneID expected;
};

class BackKey : public FormTest, public ::testing::WithParamInterface<BackKeyCase> {};

// With two forms open, an action per form would go back twice: from SCENE_SELECT_CAR it would end
// at SCENE_HOME instead of SCENE_SELECT_ROLE.
TEST_P(BackKey, OnePressIsOneAction) {
    enterSceneWithTwoForms(GetParam().from);
    pressBack();
    EXPECT_EQ(Tavrin::instance()->getCurrentSceneId(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Scenes, BackKey,
                         ::testing::Values(BackKeyCase{SCENE_SELECT_ROLE, SCENE_HOME},
                                           BackKeyCase{SCENE_SELECT_CAR, SCENE_SELECT_ROLE}));

TEST_F(FormTest, BackKeyOnHomeHandsTheExitToTheHost) {
    enterSceneWithTwoForms(SCENE_HOME);
    eng::Scene* before = Tavrin::instance()->getCurrentScene();
    // Cleared so that only lines logged from the press onwards are counted.
    logLines.clear();
    pressBack();
    EXPECT_EQ(Tavrin::instance()->getCurrentSceneId(), SCENE_HOME);
    EXPECT_EQ(Tavrin::instance()->getCurrentScene(), before);
    int exits = 0;
    // The comparison adds 0 or 1 per line, so exits is the number of lines that contain the mark.
    for (const auto& l : logLines) exits += l.find("ExitAD:") != std::string::npos;
    EXPECT_EQ(exits, 1);
}

TEST_F(FormTest, BackKeyAfterAnUnknownSceneIdDoesNothing) {
    enterSceneWithTwoForms(SCENE_SELECT_CAR);
    eng::Scene* before = Tavrin::instance()->getCurrentScene();
    // The controller takes over the id although no scene belongs to it. The old scene keeps
    // running, and the press finds no action for id 7.
    Tavrin::instance()->onStatusChanged(static_cast<ESceneID>(7));
    pressBack();
    EXPECT_EQ(Tavrin::instance()->getCurrentSceneId(), 7);
    EXPECT_EQ(Tavrin::instance()->getCurrentScene(), before);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), before);
}

TEST_F(FormTest, OtherKeysAreIgnored) {
    enterSceneWithTwoForms(SCENE_SELECT_CAR);
    auto* input = Director::getInstance()->getEventDispatcher();
    input->queueKey(eng::KeyCode::Menu, true);
    input->queueKey(eng::KeyCode::Menu, false);
    step(1.0f / 60);
    EXPECT_EQ(Tavrin::instance()->getCurrentSceneId(), SCENE_SELECT_CAR);
}

// A form whose layout is a panel holding a centre picture.
class Popup : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        scene = eng::Scene::create();
        Director::getInstance()->runWithScene(scene);
        form = TestForm::create(WINDOW_EXIT);
        scene->addChild(form);
        // From the outside in the tree is form, root, panel, centre, dot. The names set here must
        // match the ones that the tests pass to the helpers.
        root = Widget::create();
        panel = Widget::create();
        panel->setName("Form_Game");
        center = Widget::create();
        center->setName("Img_Center");
        dot = Widget::create();
        dot->setName("Image_dot");
        center->addChild(dot);
        panel->addChild(center);
        root->addChild(panel);
        form->addChild(root);
    }
    eng::Scene* scene = nullptr;
    TestForm* form = nullptr;
    Widget *root = nullptr, *panel = nullptr, *center = nullptr, *dot = nullptr;
};

TEST_F(Popup, ShowFormActionBulgesTheCentre) {
    // The bulge overshoots: from 0 to 1.05 in the first 0.1 s, then back to 1.0 in the second.
    form->showFormAction(root, "Form_Game", "Img_Center", 1.0f);
    EXPECT_FLOAT_EQ(center->getScale(), 0.0f);
    step(0.1f);
    EXPECT_NEAR(center->getScale(), 1.05f, 1e-4);
    step(0.1f);
    EXPECT_NEAR(center->getScale(), 1.0f, 1e-4);
}

TEST_F(Popup, CloseFormActionWithRemoveFalseRemovesOnlyThePanel) {
    int calls = 0;
    // With false the helper takes only the panel out of root, while the form stays attached and
    // registered. The callback is given the centre widget.
    form->closeFormAction(root, false, "Form_Game", "Img_Center", [&](Widget* w) {
        EXPECT_EQ(w, center);
        ++calls;
    });
    // Closing sets 0.8 at once, without waiting for a step, and swells to 1.05 by 0.1 s. The panel
    // is still there at 0.29 s and gone by 0.31 s.
    EXPECT_FLOAT_EQ(center->getScale(), 0.8f);
    step(0.1f);
    EXPECT_NEAR(center->getScale(), 1.05f, 1e-4);
    step(0.19f);
    EXPECT_EQ(panel->getParent(), root);
    step(0.02f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_EQ(form->getParent(), scene);
    EXPECT_EQ(UIManager::instance()->findForm(WINDOW_EXIT), form);
}

TEST_F(Popup, CloseFormActionWithRemoveTrueClosesTheForm) {
    form->closeFormAction(root, true, "Form_Game", "Img_Center", nullptr);
    step(0.31f);
    EXPECT_EQ(UIManager::instance()->findForm(WINDOW_EXIT), nullptr);
    EXPECT_EQ(TestForm::alive, 0);
}

TEST_F(Popup, MissingCentreDoesNothing) {
    form->showFormAction(root, "Form_Game", "Img_Nothing", 1.0f);
    // Even with true the form stays open: without a centre to animate, nothing is closed.
    form->closeFormAction(root, true, "Form_Game", "Img_Nothing", nullptr);
    form->hideSubWidgetByName(root, "Img_Nothing");
    step(1.0f);
    EXPECT_EQ(UIManager::instance()->findForm(WINDOW_EXIT), form);
    EXPECT_FLOAT_EQ(center->getScale(), 1.0f);
}

TEST_F(Popup, RedDotComesBackFiveSecondsAfterTheLastCall) {
    form->delayShowReddot(center);
    EXPECT_FALSE(dot->isVisible());
    step(3.0f);
    form->delayShowReddot(center);
    // Now 6 s after the first call but only 3 s after the second. The next two steps bring that to
    // 4.9 s and 5.1 s, either side of the five seconds.
    step(3.0f);
    EXPECT_FALSE(dot->isVisible()) << "the second call restarts the wait";
    step(1.9f);
    EXPECT_FALSE(dot->isVisible());
    step(0.2f);
    EXPECT_TRUE(dot->isVisible());
}

TEST_F(Popup, DelayExecuteKeepsAWidgetUntouchableMeanwhile) {
    // Switched on first, so that the change to untouchable and back can be seen.
    center->setTouchEnabled(true);
    int calls = 0;
    form->delayExecute(center, 0.5f, [&] {
        // Touch is restored before the callback runs, so a callback that changes it has the last
        // word.
        EXPECT_TRUE(center->isTouchEnabled());
        ++calls;
    });
    EXPECT_FALSE(center->isTouchEnabled());
    step(0.4f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(center->isTouchEnabled());
    step(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(center->isTouchEnabled());
}

TEST_F(Popup, DelayExecuteOnAPlainNodeOnlyWaits) {
    int calls = 0;
    form->delayExecute(form, 0.2f, [&] { ++calls; });
    step(0.19f);
    EXPECT_EQ(calls, 0);
    step(0.01f);
    EXPECT_EQ(calls, 1);
}

TEST_F(Popup, DelayedCallsDieWithTheForm) {
    int calls = 0;
    form->delayExecute(form, 0.2f, [&] { ++calls; });
    // The wait belongs to the form, so removing the form drops the pending call even though its
    // time still passes.
    form->removeFromParent();
    step(0.5f);
    EXPECT_EQ(calls, 0);
}

}  // namespace
