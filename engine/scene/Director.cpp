#include "engine/scene/Director.h"

#include <cmath>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {
Director* g_director = nullptr;
}

Director* Director::getInstance() {
    if (!g_director) g_director = new Director();
    return g_director;
}

void Director::reset() {
    // What is left in the pool dies first, even when no director exists yet:
    // a dying node reaches for the director and may bring one up, which then
    // goes too.
    AutoreleasePool::current().drain();
    if (g_director) {
        delete g_director;
        g_director = nullptr;
    }
    NotificationCenter::destroyInstance();
}

Director::Director() {
    scheduler_ = new Scheduler();
    actionManager_ = new ActionManager();
    eventDispatcher_ = new EventDispatcher();
    renderer_ = new Renderer();
    textureCache_ = new TextureCache();
}

void Director::endScenes() {
    if (nextScene_) {
        Scene* pending = nextScene_;
        nextScene_ = nullptr;
        pending->release();
    }
    if (runningScene_) {
        Scene* scene = runningScene_;
        scene->onExit();
        scene->cleanup();
        runningScene_ = nullptr;
        scene->release();
    }
    AutoreleasePool::current().drain();
}

Director::~Director() {
    // Scenes go first: their nodes unregister from the services below.
    endScenes();
    // Each service is forgotten before it is released: nodes that die with
    // it (held by a callback, say) skip a service that is already gone.
    auto drop = [](auto*& service) {
        Ref* dying = service;
        service = nullptr;
        if (dying) dying->release();
    };
    drop(actionManager_);
    drop(scheduler_);
    drop(eventDispatcher_);
    AutoreleasePool::current().drain();
    drop(renderer_);
    drop(textureCache_);
    drop(view_);
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (runningScene_) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    runningScene_ = scene;
    scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!runningScene_) {
        runWithScene(scene);
        return;
    }
    if (scene == nextScene_) return;
    if (scene == runningScene_) {
        // Back to the running scene before a pending change: the last request wins.
        if (nextScene_) {
            nextScene_->release();
            nextScene_ = nullptr;
        } else {
            logError("Director::replaceScene: the scene is already running");
        }
        return;
    }
    scene->retain();
    if (nextScene_) nextScene_->release();
    nextScene_ = scene;
    if (!inStep_) setNextScene();
}

void Director::setNextScene() {
    if (!nextScene_) return;
    Scene* old = runningScene_;
    runningScene_ = nextScene_;
    nextScene_ = nullptr;
    if (old) {
        old->onExit();
        old->cleanup();
        old->release();  // the old scene's destructor runs here unless someone else holds it
    }
    runningScene_->onEnter();
}

void Director::runOnGameThread(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(queueMutex_);
    gameThreadQueue_.push_back(std::move(work));
}

void Director::step(float dt) {
    if (!(dt >= 0) || !std::isfinite(dt)) {  // NaN, negative or endless
        logError("Director::step: bad frame time %f, using 0", static_cast<double>(dt));
        dt = 0;
    }
    inStep_ = true;
    std::vector<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        work.swap(gameThreadQueue_);
    }
    for (auto& w : work) w();

    if (animating_) {
        totalTime_ += dt;
        ++totalFrames_;
        eventDispatcher_->dispatchQueuedInput();
        scheduler_->update(dt);
        actionManager_->update(dt);
        inStep_ = false;
        setNextScene();
        drawScene();
    }
    inStep_ = false;
    setNextScene();
    AutoreleasePool::current().drain();
}

void Director::drawScene() {
    if (!view_ || !view_->isOpenGLReady() || !runningScene_) return;
    view_->makeCurrent();
    renderer_->beginFrame(view_);
    runningScene_->visit(renderer_, AffineTransform::identity());
    renderer_->endFrame();
    view_->swapBuffers();
}

void Director::setOpenGLView(GLView* view) {
    if (view == view_) return;
    if (view) view->retain();
    if (view_) view_->release();
    view_ = view;
}

Size Director::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : Size(640, 960);
}

Size Director::getVisibleSize() const { return view_ ? view_->getVisibleSize() : getWinSize(); }

Vec2 Director::getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : Vec2::ZERO; }

}  // namespace eng
