// A Java class drives a headless engine through the EngineGlue natives, as
// an activity's render thread would.
#include <gtest/gtest.h>

#include <vector>

#include "Core/SceneID.h"
#include "Core/Tavrin.h"
#include "TestVm.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"

namespace {

const char* const kDriver = "tavrin/test/GlueDriver";

// Calls a static void method of the Java driver. The variable arguments go to JNI unchecked, so
// their types must match the signature string exactly; that is why callers wrap them in jint,
// jfloat or jboolean. A failed ASSERT here leaves only this function, and the calling test goes
// on.
void callDriver(const char* method, const char* signature, ...) {
    JNIEnv* env = testvm::env();
    jclass cls = env->FindClass(kDriver);
    ASSERT_NE(cls, nullptr);
    jmethodID id = env->GetStaticMethodID(cls, method, signature);
    ASSERT_NE(id, nullptr) << method;
    va_list args;
    va_start(args, signature);
    env->CallStaticVoidMethodV(cls, id, args);
    va_end(args);
    // A pending Java exception would make most further JNI calls invalid, so it is printed,
    // cleared and turned into a test failure.
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        ADD_FAILURE() << method << " threw";
    }
    env->DeleteLocalRef(cls);
}

class EngineGlueTest : public ::testing::Test {
protected:
    void SetUp() override {
        testvm::env();
        callDriver("start", "(II)V", jint(720), jint(1280));  // a 9:16 phone
    }
    void TearDown() override { callDriver("stop", "()V"); }
    eng::Director* director() { return eng::Director::getInstance(); }
};

TEST_F(EngineGlueTest, InitStartsTheGameInAViewOfTheFrameSize) {
    eng::GLView* view = director()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getFrameSize().width, 720);
    EXPECT_EQ(view->getFrameSize().height, 1280);
    EXPECT_EQ(Tavrin::instance()->getCurrentSceneId(), SCENE_LOGO) << "the application launched the game";
}

TEST_F(EngineGlueTest, RenderStepsOneFrameOfASixtiethOfASecond) {
    // The game has been running since SetUp, so the test compares differences, not totals: 30
    // frames of 1/60 s are 0.5 s.
    const unsigned frames = director()->getTotalFrames();
    const double time = director()->getTotalTime();
    callDriver("frames", "(I)V", jint(30));
    EXPECT_EQ(director()->getTotalFrames(), frames + 30);
    EXPECT_NEAR(director()->getTotalTime() - time, 0.5, 1e-4);
}

TEST_F(EngineGlueTest, TouchesArriveInDesignUnitsAndKeysAsKeys) {
    std::vector<eng::Vec2> began;
    std::vector<eng::KeyCode> released;
    auto* touch = eng::EventListenerTouchOneByOne::create();
    // Returning true claims the touch. The location is recorded in design units, which the checks
    // below compare with the design size.
    touch->onTouchBegan = [&](eng::Touch* t, eng::Event*) {
        began.push_back(t->getLocation());
        return true;
    };
    auto* keys = eng::EventListenerKeyboard::create();
    keys->onKeyReleased = [&](eng::KeyCode code, eng::Event*) { released.push_back(code); };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(touch, -100);
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(keys, -100);

    // The frame is 720 x 1280, so the expected height must come from the view's design size and
    // not from the frame.
    const eng::Size design = director()->getOpenGLView()->getDesignResolutionSize();
    callDriver("tap", "(IFF)V", jint(1), jfloat(0), jfloat(0));         // top left of the frame
    callDriver("touch", "(IIFF)V", jint(9), jint(1), jfloat(1), jfloat(1));  // an unknown phase is dropped
    callDriver("key", "(IZ)V", jint(6), jboolean(true));
    callDriver("key", "(IZ)V", jint(6), jboolean(false));
    // The driver calls only queue input. Listeners run inside a frame, so both lists stay empty
    // until one is rendered.
    EXPECT_TRUE(began.empty()) << "input waits for the next frame";
    callDriver("frames", "(I)V", jint(1));

    // Exactly one touch began: the tap's. The call with phase 9 must not add a second.
    ASSERT_EQ(began.size(), 1u);
    EXPECT_NEAR(began[0].x, 0, 0.01);
    EXPECT_NEAR(began[0].y, design.height, 0.01) << "frame y down becomes design y up";
    // The key went down and up, but only the release is recorded, hence one entry.
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0], eng::KeyCode::Back);
}

TEST_F(EngineGlueTest, PauseAndResumeStopAndRestartTheFrameLoop) {
    callDriver("pause", "()V");
    EXPECT_FALSE(director()->isAnimating());
    const double time = director()->getTotalTime();
    // Were the loop running, these 10 frames would add a sixth of a second, so exact equality is
    // the right check.
    callDriver("frames", "(I)V", jint(10));
    EXPECT_EQ(director()->getTotalTime(), time) << "no game time passes in the background";
    callDriver("resume", "()V");
    EXPECT_TRUE(director()->isAnimating());
}

TEST_F(EngineGlueTest, InitAgainResizesInsteadOfStartingASecondGame) {
    // SetUp has already started the game. Keeping this pointer lets the test see that a second
    // start leaves the same scene running and changes only the frame size.
    eng::Scene* scene = Tavrin::instance()->getCurrentScene();
    callDriver("start", "(II)V", jint(1080), jint(1920));
    EXPECT_EQ(director()->getOpenGLView()->getFrameSize().width, 1080);
    EXPECT_EQ(Tavrin::instance()->getCurrentScene(), scene);
}

// Does without the fixture, whose SetUp would already have started the engine with a valid size.
// The test therefore makes the start and stop calls itself.
TEST(EngineGlueBadInputTest, ABadFrameSizeFallsBackToTheDesignSize) {
    testvm::env();
    // Must exist before the start call, since the message is logged during it.
    testvm::LogCapture log;
    callDriver("start", "(II)V", jint(0), jint(-5));
    ASSERT_NE(eng::Director::getInstance()->getOpenGLView(), nullptr);
    EXPECT_EQ(eng::Director::getInstance()->getOpenGLView()->getFrameSize().width, 640);
    EXPECT_TRUE(log.contains("EngineGlue.nativeInit: bad frame size 0 x -5, using 640 x 960"));
    callDriver("stop", "()V");
}

}  // namespace
