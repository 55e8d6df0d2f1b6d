/*
 * Plays the logo and home screens frame by frame and checks what taps, timers and exit requests
 * lead to. Most tests enter through openHome, which creates the player, switches the scene, plays
 * a frame and then looks up the form. The tests then advance game time past a timer or animation
 * before they check its result.
 */
#include "FrontFixture.h"
#include "Core/Scenes.h"
#include "GUI/ExieMessage.h"
#include "GUI/Front/HomeForm.h"
#include "GUI/Front/LogoForm.h"
#include "engine/anim/Armature.h"
#include "engine/events/NotificationCenter.h"

namespace {

class Home : public FrontTest {
protected:
    // The assertion at the end leaves only this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop as well and not go on with a null form.
    void openHome() {
        player();
        Tavrin::instance()->onStatusChanged(SCENE_HOME);
        step(1.0f / 60);
        home = UIManager::instance()->findForm(WINDOW_HOME);
        ASSERT_NE(home, nullptr) << "the home form builds from its layout";
    }
    Form* home = nullptr;
};

TEST_F(Home, LogoShowsTheSplashThreeSecondsThenGoesHome) {
    Tavrin::instance()->onStatusChanged(SCENE_LOGO);
    step(1.0f / 60);
    Player* p = EntityMgr::instance()->getPlayer();
    ASSERT_NE(p, nullptr) << "the logo creates the player";
    // Stops just short of the three seconds; the next 0.2 s carries the time past them.
    advance(2.9f);
    EXPECT_EQ(Tavrin::instance()->getCurrentSceneId(), SCENE_LOGO);
    advance(0.2f);
    EXPECT_EQ(Tavrin::instance()->getCurrentSceneId(), SCENE_HOME);
    EXPECT_NE(dynamic_cast<HomeScene*>(eng::Director::getInstance()->getRunningScene()), nullptr);
}

TEST_F(Home, LogoClearsTheVideoVehicles) {
    Player* p = player();
    p->setCar4UnlockedByVideo(true);
    p->setCar5UnlockedByVideo(true);
    Tavrin::instance()->onStatusChanged(SCENE_LOGO);
    // No frame is played in between, so the flags must be cleared during the scene change itself.
    EXPECT_FALSE(p->isCar4UnlockedByVideo());
    EXPECT_FALSE(p->isCar5UnlockedByVideo());
}

TEST_F(Home, WithoutAHostShareAndRateStayHidden) {
    ASSERT_NO_FATAL_FAILURE(openHome());
    EXPECT_FALSE(find(home, "Button_share")->isVisible());
    EXPECT_FALSE(find(home, "Button_rate")->isVisible());
    EXPECT_FALSE(find(home, "Button_dev")->isVisible());
    EXPECT_TRUE(find(home, "Button_forparents")->isVisible());
}

TEST_F(Home, SoundButtonsSwapAndTheSwitchPersists) {
    ASSERT_NO_FATAL_FAILURE(openHome());
    eng::ui::Widget* on = find(home, "Button_music_on");
    eng::ui::Widget* off = find(home, "Button_music_off");
    EXPECT_TRUE(on->isVisible());
    EXPECT_FALSE(off->isVisible());
    tap(on);
    EXPECT_FALSE(on->isVisible());
    EXPECT_TRUE(off->isVisible());
    EXPECT_FALSE(SoundManage::instance()->isSoundOn());
    // The default is the opposite of the expected value, so a key that was never written fails
    // here; the check for true below uses false for the same reason.
    EXPECT_FALSE(eng::UserDefault::getInstance()->getBoolForKey("IS_SOUND_ON", true));
    advance(0.3f);
    tap(off);
    EXPECT_TRUE(on->isVisible());
    EXPECT_TRUE(eng::UserDefault::getInstance()->getBoolForKey("IS_SOUND_ON", false));
}

TEST_F(Home, StartPlaysOnceThenTheLoadPromptFollows) {
    ASSERT_NO_FATAL_FAILURE(openHome());
    eng::ui::Widget* start = find(home, "Button_start");
    tap(start);
    EXPECT_FALSE(start->isVisible());
    EXPECT_FALSE(start->isTouchEnabled());
    tap(start);  // hidden and untouchable: nothing new starts
    EXPECT_EQ(UIManager::instance()->findForm(WINDOW_LOAD_MESSAGE), nullptr);
    // Only an upper bound for the length of the start animation.
    advance(10.0f);
    EXPECT_NE(UIManager::instance()->findForm(WINDOW_LOAD_MESSAGE), nullptr)
        << "the load prompt opens when the start animation completes";
}

TEST_F(Home, TwoExitRequestsOpenOnePrompt) {
    ASSERT_NO_FATAL_FAILURE(openHome());
    auto* centre = eng::NotificationCenter::getInstance();
    // Both requests arrive before another frame is played, so the second must be dropped while the
    // first prompt is still on its way. Both are logged all the same.
    centre->postNotification("GAME_OVER_RTIRE");
    centre->postNotification("GAME_OVER_RTIRE");
    EXPECT_EQ(countLog("exit test"), 2);
    advance(0.25f);
    // Counts in the scene tree, because looking up the window by its ID could not reveal a second
    // prompt.
    EXPECT_EQ(formsInScene<ExieMessage>().size(), 1u);
}

TEST_F(Home, AnExitRequestWithoutAHomeScreenDoesNothing) {
    player();
    Tavrin::instance()->onStatusChanged(SCENE_SELECT_ROLE);
    step(1.0f / 60);
    // Half a second is longer than the prompt needs on the home screen, so its absence is not just
    // a delay.
    eng::NotificationCenter::getInstance()->postNotification("GAME_OVER_RTIRE");
    advance(0.5f);
    EXPECT_EQ(UIManager::instance()->findForm(WINDOW_EXIT), nullptr);
    EXPECT_EQ(countLog("exit test"), 0);
}

}  // namespace
