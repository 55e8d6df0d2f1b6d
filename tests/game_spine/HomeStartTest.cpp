/*
 * Taps the start button on the home screen and checks that the load prompt follows, once with the
 * armature file of the start animation and once without it. Set-up writes a small layout, prepares
 * the assets for the case, fixes the design size, creates the player and only then opens the home
 * scene. Both cases must end with the prompt attached to the home form; they differ in whether an
 * animation has to play first.
 */
#include <filesystem>

#include "Core/GameGlobals.h"
#include "Entity/EntityMgr.h"
#include "GUI/UIManager.h"
#include "PromptFixture.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/ui/WidgetLookup.h"

namespace {

struct StartCase {
    const char* name;
    bool withAnimation;  // the armature file of the start animation is there
};

// The home screen from a stand-in layout with the seven buttons in a column.
class HomeStart : public PromptTest, public ::testing::WithParamInterface<StartCase> {
protected:
    void SetUp() override {
        PromptTest::SetUp();
        std::string buttons;
        // The buttons are 80 high and 100 apart, so a tap on one cannot land on its neighbour.
        // Seven of them reach from y 100 to y 700, inside the height of 960.
        int y = 100;
        for (const char* name : {"Button_start", "Button_share", "Button_music_on", "Button_music_off",
                                 "Button_forparents", "Button_rate", "Button_dev"}) {
            // The comma goes in front of each button but the first, because JSON allows none after
            // the last.
            if (!buttons.empty()) buttons += ",";
            buttons += std::string(R"({"type": "Button", "name": ")") + name + R"(", "position": [320, )" +
                       std::to_string(y) + R"(], "size": [160, 80]})";
            y += 100;
        }
        write("UI_Home.json", R"({"root": {"type": "Layout", "name": "Form_Home", "size": [640, 960],
            "children": [)" + buttons + "]}}");
        if (!GetParam().withAnimation) {
            // An asset root with the configuration and nothing else.
            eng::FileUtils* files = eng::FileUtils::getInstance();
            const std::string bare = userDir + "/bare";
            files->createDirectory(bare);
            // The link target is built from the old resource root, so this must come before
            // setResourceRoot replaces it.
            std::filesystem::create_directory_symlink(files->getResourceRoot() + "/Config", bare + "/Config");
            files->setResourceRoot(bare);
        }
        computeDesignResolution(640, 960);
        EntityMgr::instance()->createPlayer();
        Tavrin::instance()->onStatusChanged(SCENE_HOME);
        step(1.0f / 60);
        home = UIManager::instance()->findForm(WINDOW_HOME);
    }
    void TearDown() override {
        PromptTest::TearDown();
        // Armature data kept in this singleton could otherwise carry over from one case into the
        // next.
        eng::ArmatureDataManager::destroyInstance();
    }
    Form* loadPrompt() const { return UIManager::instance()->findForm(WINDOW_LOAD_MESSAGE); }
    Form* home = nullptr;
};

TEST_P(HomeStart, TheStartButtonLeadsToTheLoadPrompt) {
    ASSERT_NE(home, nullptr);
    eng::ui::Widget* start = eng::ui::seekWidgetByName(home, "Button_start");
    tap(start);
    EXPECT_FALSE(start->isVisible());
    EXPECT_FALSE(start->isTouchEnabled());
    if (GetParam().withAnimation) {
        EXPECT_EQ(loadPrompt(), nullptr) << "not before the start animation has played";
        // Waits at most 600 frames, which is ten seconds, and stops as soon as the prompt is
        // there. If it never comes, the assertion below fails instead of the test hanging.
        for (int frame = 0; frame < 600 && !loadPrompt(); ++frame) step(1.0f / 60);
    } else {
        // Without it the child would be left with no way on.
        EXPECT_TRUE(logged("the start animation cannot play"));
    }
    Form* load = loadPrompt();
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->getParent(), home);
    EXPECT_EQ(load->getLocalZOrder(), 100);
}

// The last argument names each test after its case, so the names may hold only characters that
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Assets, HomeStart,
                         ::testing::Values(StartCase{"WithItsAnimation", true},
                                           StartCase{"WithoutItsAnimation", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
