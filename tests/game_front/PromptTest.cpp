/*
 * Opens the load and exit prompts over the home scene and follows their buttons to the next scene
 * or the end of the game. Each test adds a form from the factory through open, waits until its
 * buttons can be used, taps one, and checks that the effect comes a moment later and not with the
 * tap.
 */
#include "FrontFixture.h"
#include "GUI/Form.h"
#include "GUI/UIFactory.h"

namespace {

class Prompts : public FrontTest {
protected:
    void SetUp() override {
        FrontTest::SetUp();
        player();
        Tavrin::instance()->onStatusChanged(SCENE_HOME);
        step(1.0f / 60);
        scene = Tavrin::instance()->getCurrentScene();
        ASSERT_NE(scene, nullptr);
    }
    // Returns the form even when it is null and only records the failure, so callers assert on the
    // result before they use it.
    Form* open(Form* form) {
        EXPECT_NE(form, nullptr);
        if (form) scene->addChild(form, 100);
        step(1.0f / 60);
        return form;
    }
    eng::Scene* scene = nullptr;
};

TEST_F(Prompts, LoadPromptShowsItsButtonAfterThreeSecondsAndMovesOn) {
    Form* load = open(UIFactory::instance()->showLoadMessageForm());
    ASSERT_NE(load, nullptr);
    eng::ui::Widget* button = find(load, "Button_yes");
    ASSERT_NE(button, nullptr);
    advance(2.9f);
    EXPECT_FALSE(button->isVisible());
    advance(0.2f);
    EXPECT_TRUE(button->isVisible());
    advance(0.3f);  // bulged in
    tap(button);
    // The tap alone must not change the scene yet; that follows within the next 0.1 s.
    EXPECT_EQ(Tavrin::instance()->getCurrentSceneId(), SCENE_HOME);
    advance(0.1f);
    EXPECT_EQ(Tavrin::instance()->getCurrentSceneId(), SCENE_SELECT_ROLE);
}

TEST_F(Prompts, ExitPromptYesEndsTheGame) {
    Form* exit = open(UIFactory::instance()->showExitForm());
    ASSERT_NE(exit, nullptr);
    // Counted before the tap, because the line logged for yes contains this text too and would
    // raise the count to 2.
    EXPECT_EQ(countLog("exit game is over"), 1);
    advance(0.5f);
    tap(find(exit, "Button_yes"));
    EXPECT_FALSE(eng::Director::getInstance()->isEndRequested());
    advance(0.2f);
    EXPECT_TRUE(eng::Director::getInstance()->isEndRequested());
    EXPECT_EQ(countLog("exit game is over  yes"), 1);
}

TEST_F(Prompts, ExitPromptNoClosesIt) {
    Form* exit = open(UIFactory::instance()->showExitForm());
    ASSERT_NE(exit, nullptr);
    advance(0.5f);
    tap(find(exit, "Button_no"));
    advance(0.2f);
    EXPECT_NE(UIManager::instance()->findForm(WINDOW_EXIT), nullptr) << "closing";
    // Adds up to 0.55 s after the tap, when the closing has ended.
    advance(0.35f);
    EXPECT_EQ(UIManager::instance()->findForm(WINDOW_EXIT), nullptr);
    EXPECT_FALSE(eng::Director::getInstance()->isEndRequested());
}

}  // namespace
