/*
 * Checks first the design size that is worked out from the frame size, then the start and the end
 * of the whole application. The first part is arithmetic on globals that computeDesignResolution
 * sets. The second runs an AppDelegate on a NullGLView, which has to be set before launch because
 * the design size follows from its frame; launching opens the logo, and destroying the delegate
 * must take the controller with it.
 */
#include <gtest/gtest.h>

#include "Core/GameGlobals.h"

namespace {

struct ResolutionCase {
    float frameW, frameH;
    float designW, designH;
    // Design size over the base of 640 by 960: a design width of 720 gives 720 / 640, which is
    // 9/8.
    float scaleW, scaleH;
};

class DesignResolution : public ::testing::TestWithParam<ResolutionCase> {};

TEST_P(DesignResolution, FollowsTheFrameAspect) {
    const ResolutionCase& c = GetParam();
    // The shorter fit keeps its base value and the other side grows. 1080 by 1920 keeps the width
    // of 640 and gets 640 * 1920 / 1080, about 1137.8, as height; 768 by 1024 keeps 960 and gets
    // 960 * 768 / 1024, which is 720, as width.
    computeDesignResolution(c.frameW, c.frameH);
    EXPECT_FLOAT_EQ(SCREEN_DEFAULT_W, c.designW);
    EXPECT_FLOAT_EQ(SCREEN_DEFAULT_H, c.designH);
    EXPECT_FLOAT_EQ(SCREEN_SCALE_W, c.scaleW);
    EXPECT_FLOAT_EQ(SCREEN_SCALE_H, c.scaleH);
    // Exactly one scale is 1 and the other is at least 1.
    EXPECT_TRUE(SCREEN_SCALE_W == 1.0f || SCREEN_SCALE_H == 1.0f);
    EXPECT_GE(SCREEN_SCALE_W, 1.0f);
    EXPECT_GE(SCREEN_SCALE_H, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, DesignResolution,
    ::testing::Values(
        // 9:16, taller than 2:3: 640 wide.
        ResolutionCase{1080, 1920, 640, 640.0f * 16 / 9, 1.0f, 32.0f / 27},
        // 3:4, wider than 2:3: 960 high.
        ResolutionCase{768, 1024, 720, 960, 9.0f / 8, 1.0f},
        // Exactly 2:3 takes the tall branch.
        ResolutionCase{640, 960, 640, 960, 1.0f, 1.0f},
        ResolutionCase{1280, 1920, 640, 960, 1.0f, 1.0f},
        // The desktop default window.
        ResolutionCase{640, 1136, 640, 1136, 1.0f, 1136.0f / 960},
        // A landscape window still fills: 960 high and wide.
        ResolutionCase{1920, 1080, 960.0f * 16 / 9, 960, 16.0f / 6, 1.0f},
        // 18:9 phones.
        ResolutionCase{1080, 2160, 640, 1280, 1.0f, 4.0f / 3}));

}  // namespace

#include "Core/AppDelegate.h"
#include "Core/Scenes.h"
#include "SpineFixture.h"

namespace {

class Launch : public SpineTest {};

TEST_F(Launch, FixesTheDesignSizeOnTheViewAndOpensTheLogo) {
    eng::Director* director = eng::Director::getInstance();
    director->setOpenGLView(eng::NullGLView::create(1080, 1920));
    {
        // Lives in its own block, so that its destructor has run before the final check on the
        // controller.
        AppDelegate app;
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        EXPECT_FLOAT_EQ(director->getAnimationInterval(), 0.016666668f);
        const eng::GLView* view = director->getOpenGLView();
        EXPECT_FLOAT_EQ(view->getDesignResolutionSize().width, 640.0f);
        EXPECT_FLOAT_EQ(view->getDesignResolutionSize().height, 640.0f * 16 / 9);
        // EXACT_FIT stretches the design area over the whole frame. That does not distort the
        // picture, because the design size already has the aspect of the frame.
        EXPECT_EQ(view->getResolutionPolicy(), eng::ResolutionPolicy::EXACT_FIT);
        EXPECT_EQ(Tavrin::instance()->getCurrentSceneId(), SCENE_LOGO);
        EXPECT_NE(dynamic_cast<LogoScene*>(director->getRunningScene()), nullptr);

        // Background and foreground only stop and start the frame loop.
        app.applicationDidEnterBackground();
        EXPECT_FALSE(director->isAnimating());
        app.applicationWillEnterForeground();
        EXPECT_TRUE(director->isAnimating());
    }
    EXPECT_FALSE(Tavrin::hasInstance()) << "the application takes the controller with it";
}

}  // namespace

#include "Core/SoundManage.h"
#include "GUI/UIManager.h"
#include "Platform/QivJni.h"

namespace {

TEST_F(Launch, QuittingClosesTheScreensFirstAndLeavesNoServiceBehind) {
    eng::Director* director = eng::Director::getInstance();
    director->setOpenGLView(eng::NullGLView::create(640, 960));
    // On the heap, so that it can be deleted at a chosen point between endScenes and the reset of
    // the director.
    auto* app = new AppDelegate();
    ASSERT_TRUE(app->applicationDidFinishLaunching());
    advance(3.2f);  // the logo hands over to the home screen
    ASSERT_EQ(Tavrin::instance()->getCurrentSceneId(), SCENE_HOME);

    // The order the runners quit in.
    director->endScenes();
    EXPECT_EQ(director->getRunningScene(), nullptr);
    delete app;
    eng::Director::reset();
    EXPECT_FALSE(Tavrin::hasInstance());
    EXPECT_FALSE(UIManager::hasInstance()) << "no window closed after its registry went";
    EXPECT_FALSE(SoundManage::hasInstance());
    EXPECT_FALSE(QivJni::hasInstance());
}

}  // namespace
