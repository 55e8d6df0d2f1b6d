#include "engine/platform/DesktopRunner.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/demo/Demo.h"
#include "engine/files/UserDefault.h"
#include "engine/jni/DesktopJavaHost.h"
#include "engine/platform/Application.h"
#include "engine/platform/HeadlessGLView.h"
#include "engine/platform/RunOptions.h"
#include "engine/platform/SDLGLView.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace eng {

// The game defines the real one; until it links in, the runner shows the demo.
__attribute__((weak)) Application* createApplication() { return nullptr; }

namespace {

constexpr float kFrameSeconds = 1.0f / 60;

const char* const kUsage =
    "usage: tavrin [--headless] [--size WxH] [--run-seconds S] [--screenshot FILE]\n"
    "              [--user-dir DIR] [--resources DIR] [--demo] [--no-java-host]\n";

// The demo lays out in 640 units across, as tall as the frame's aspect.
void setDemoDesignSize(GLView* view) {
    const Size frame = view->getFrameSize();
    const float height = frame.width > 0 ? std::round(640 * frame.height / frame.width) : 960;
    view->setDesignResolutionSize(640, height, ResolutionPolicy::EXACT_FIT);
}

bool writeScreenshot(GLView* view, const std::string& file, bool redraw) {
    Director* director = Director::getInstance();
    view->makeCurrent();
    if (redraw && director->getRunningScene()) {
        // A window's back buffer is undefined after a swap: draw once more.
        director->getRenderer()->beginFrame(view);
        director->getRunningScene()->visit(director->getRenderer(), AffineTransform::identity());
        director->getRenderer()->endFrame();
    }
    const Size frame = view->getFrameSize();
    Image* image = captureFramebuffer(static_cast<int>(frame.width), static_cast<int>(frame.height));
    if (!image || !image->saveToPNG(file, false)) {
        logError("tavrin: cannot write the screenshot \"%s\"", file.c_str());
        return false;
    }
    log("tavrin: screenshot %dx%d written to %s", image->getWidth(), image->getHeight(), file.c_str());
    return true;
}

void runHeadless(const RunOptions& options) {
    Director* director = Director::getInstance();
    const double seconds = options.runSeconds < 0 ? 0 : options.runSeconds;
    long frames = std::lround(seconds / kFrameSeconds);
    if (frames < 1) frames = 1;
    for (long i = 0; i < frames && !director->isEndRequested(); ++i) director->step(kFrameSeconds);
}

void runWindowed(const RunOptions& options, GLView* view) {
    Director* director = Director::getInstance();
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t start = SDL_GetPerformanceCounter();
    uint64_t frameStart = start;
    const uint64_t frameTicks = frequency / 60;
    while (view->pollEvents() && !director->isEndRequested()) {
        director->step(kFrameSeconds);
        const uint64_t now = SDL_GetPerformanceCounter();
        if (options.runSeconds >= 0 && static_cast<double>(now - start) / frequency >= options.runSeconds) break;
        frameStart += frameTicks;
        if (now < frameStart) {
            SDL_Delay(static_cast<uint32_t>((frameStart - now) * 1000 / frequency));
        } else if (now - frameStart > frequency / 4) {
            // Far behind (a debugger, a slow machine): do not race to catch up.
            frameStart = now;
        }
    }
}

}  // namespace

int runDesktop(int argc, char** argv) {
    RunOptions options;
    std::string error;
    if (!parseRunOptions(argc, argv, options, error)) {
        logError("tavrin: %s", error.c_str());
        std::fputs(kUsage, stderr);
        return 2;
    }
    setRunOptions(options);

    const int width = static_cast<int>(options.size.width), height = static_cast<int>(options.size.height);
    GLView* view = nullptr;
    SDLGLView* window = nullptr;
    if (options.headless) {
        view = HeadlessGLView::create(width, height);
    } else {
        window = SDLGLView::create("Tavrin", width, height);
        view = window;
    }
    if (!view) {
        logError("tavrin: no GL view; try --headless without a display");
        return 1;
    }
    Director* director = Director::getInstance();
    director->setOpenGLView(view);
    // A window plays sound on the device; headless runs record it.
    if (window) AudioEngine::useDeviceBackend();

    Application* app = options.demo ? nullptr : createApplication();
    int exitCode = 0;
    if (app) {
        // The game talks to its host activity from its first form on.
        if (options.noJavaHost)
            log("tavrin: running without the Java host");
        else
            startDesktopJavaHost(options.userDir);
        if (window) {
            window->setBackgroundHandlers([app] { app->applicationDidEnterBackground(); },
                                          [app] { app->applicationWillEnterForeground(); });
        }
        if (!app->applicationDidFinishLaunching()) {
            logError("tavrin: the game did not start");
            exitCode = 1;
        }
    } else {
        if (!options.demo) log("tavrin: no game linked in, showing the engine demo");
        setDemoDesignSize(view);
        director->runWithScene(createDemoScene());
    }

    if (exitCode == 0) {
        if (options.headless)
            runHeadless(options);
        else
            runWindowed(options, view);
        if (!options.screenshot.empty() && !writeScreenshot(view, options.screenshot, !options.headless)) exitCode = 1;
    }

    if (window) window->setBackgroundHandlers(nullptr, nullptr);
    // The screens close while the game's services still exist; then the
    // application takes those services down, then the engine goes.
    Director::getInstance()->endScenes();
    delete app;
    Director::reset();
    // Whatever the game set and did not flush yet is written now.
    UserDefault::destroyInstance();
    AudioEngine::destroyInstance();
    stopDesktopJavaHost();
    if (!options.headless) SDL_Quit();
    return exitCode;
}

}  // namespace eng
