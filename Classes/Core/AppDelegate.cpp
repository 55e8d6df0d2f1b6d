#include "Core/AppDelegate.h"

#include "Core/GameGlobals.h"
#include "Core/Tavrin.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"

namespace eng {
Application* createApplication() { return new AppDelegate(); }
}  // namespace eng

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate() {
    // The controller deletes the other services in its destructor.
    Tavrin::instance();
    Tavrin::destroyInstance();
}

void AppDelegate::initGLContextAttrs() {
    eng::GLContextAttributes attrs;
    attrs.red = attrs.green = attrs.blue = attrs.alpha = 8;
    attrs.depth = 24;
    attrs.stencil = 8;
    eng::Application::setGLContextAttributes(attrs);
}

bool AppDelegate::applicationDidFinishLaunching() {
    eng::Director* director = eng::Director::getInstance();
    // The platform runner gives the director its view; without one (a bare
    // library start) the game still runs on a frame of the reference size.
    if (!director->getOpenGLView()) director->setOpenGLView(eng::NullGLView::create(SCREEN_DEFAULT_W, SCREEN_DEFAULT_H));
    director->setAnimationInterval(1.0f / 60);

    eng::GLView* view = director->getOpenGLView();
    const eng::Size frame = view->getFrameSize();
    computeDesignResolution(frame.width, frame.height);
    view->setDesignResolutionSize(SCREEN_DEFAULT_W, SCREEN_DEFAULT_H, eng::ResolutionPolicy::EXACT_FIT);

    Tavrin::instance()->onGameInit();
    return true;
}

void AppDelegate::applicationDidEnterBackground() { eng::Director::getInstance()->stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { eng::Director::getInstance()->startAnimation(); }
