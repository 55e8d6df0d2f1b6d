// The natives of com.tavrin.engine.EngineGlue: how a Java activity drives
// the engine. All of them run on the thread that renders, which is the game
// thread. docs/jni.md describes the Java side.
#if TAVRIN_HAVE_JDK

#include <jni.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/platform/HeadlessGLView.h"
#include "engine/scene/Director.h"

namespace eng {
namespace {

constexpr float kFrameTime = 1.0f / 60;

std::unique_ptr<Application> g_application;
bool g_started = false;  // nativeInit made the view

// The activity owns the real surface; the engine draws into an offscreen
// EGL frame of the same size, or draws nothing when there is no EGL.
GLView* createHeadlessView(int width, int height) {
    if (GLView* view = HeadlessGLView::create(width, height)) return view;
    log("EngineGlue.nativeInit: no EGL, the game runs without drawing");
    return NullGLView::create(float(width), float(height));
}

void init(int width, int height) {
    if (width <= 0 || height <= 0) {
        logError("EngineGlue.nativeInit: bad frame size %d x %d, using 640 x 960", width, height);
        width = 640;
        height = 960;
    }
    Director* director = Director::getInstance();
    if (g_started) {
        // The surface came back (or changed size): keep the game, resize the frame.
        GLView* view = director->getOpenGLView();
        if (auto* headless = dynamic_cast<HeadlessGLView*>(view))
            headless->resize(width, height);
        else if (view)
            view->setFrameSize(float(width), float(height));
        return;
    }
    GLView* view = createHeadlessView(width, height);
    if (!view) {
        logError("EngineGlue.nativeInit: no view could be made");
        return;
    }
    director->setOpenGLView(view);
    g_started = true;
    g_application.reset(createApplication());
    if (!g_application) {
        logError("EngineGlue.nativeInit: the game created no application");
        return;
    }
    if (!g_application->applicationDidFinishLaunching())
        logError("EngineGlue.nativeInit: the application did not launch");
}

bool toTouchPhase(int phase, TouchPhase& out) {
    switch (phase) {
        case 0: out = TouchPhase::Began; return true;
        case 1: out = TouchPhase::Moved; return true;
        case 2: out = TouchPhase::Ended; return true;
        case 3: out = TouchPhase::Cancelled; return true;
        default: return false;
    }
}

}  // namespace
}  // namespace eng

extern "C" {

JNIEXPORT void JNICALL Java_com_tavrin_engine_EngineGlue_nativeInit(JNIEnv*, jclass, jint width, jint height) {
    eng::init(width, height);
}

JNIEXPORT void JNICALL Java_com_tavrin_engine_EngineGlue_nativeRender(JNIEnv*, jclass) {
    if (!eng::g_started) return;
    eng::Director::getInstance()->step(eng::kFrameTime);
}

JNIEXPORT void JNICALL Java_com_tavrin_engine_EngineGlue_nativeTouch(JNIEnv*, jclass, jint phase, jint id, jfloat x,
                                                                      jfloat y) {
    eng::TouchPhase touchPhase;
    if (!eng::toTouchPhase(phase, touchPhase)) {
        eng::log("EngineGlue.nativeTouch: unknown phase %d, ignored", int(phase));
        return;
    }
    eng::Director* director = eng::Director::getInstance();
    eng::GLView* view = director->getOpenGLView();
    if (!view) return;
    director->getEventDispatcher()->queueTouch(touchPhase, id, view->frameToDesign(eng::Vec2(x, y)));
}

JNIEXPORT void JNICALL Java_com_tavrin_engine_EngineGlue_nativeKey(JNIEnv*, jclass, jint code, jboolean pressed) {
    eng::Director::getInstance()->getEventDispatcher()->queueKey(static_cast<eng::KeyCode>(code), pressed != 0);
}

JNIEXPORT void JNICALL Java_com_tavrin_engine_EngineGlue_nativeOnPause(JNIEnv*, jclass) {
    if (eng::g_application) eng::g_application->applicationDidEnterBackground();
}

JNIEXPORT void JNICALL Java_com_tavrin_engine_EngineGlue_nativeOnResume(JNIEnv*, jclass) {
    if (eng::g_application) eng::g_application->applicationWillEnterForeground();
}

JNIEXPORT void JNICALL Java_com_tavrin_engine_EngineGlue_nativeDestroy(JNIEnv*, jclass) {
    // The screens close first, then the application's destructor takes the
    // game's services down, then the engine goes.
    eng::Director::getInstance()->endScenes();
    eng::g_application.reset();
    eng::g_started = false;
    eng::Director::reset();
}

}  // extern "C"

#endif  // TAVRIN_HAVE_JDK
