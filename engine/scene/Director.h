#pragma once
// The director owns the running scene and the frame loop, which runs on a
// virtual clock: step(dt) advances the game by exactly dt seconds.
//
// Frame order in step(dt):
//   1. work handed over from other threads (always, even when stopped)
//   2. queued input (touches, keys)                 } only while the
//   3. scheduler callbacks, then actions            } frame loop runs
//   4. pending scene change, render                 }
//   5. autorelease pool drain (always)
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace eng {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;

class Director {
public:
    static Director* getInstance();
    // Tears the director down (scene, caches, scheduler) and starts afresh;
    // tests call it between cases.
    static void reset();

    // --- scenes ----------------------------------------------------------
    void runWithScene(Scene* scene);
    // Takes effect at the end of the current step (or at once outside a
    // step): the old scene exits, is cleaned up and released.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_; }
    // Takes the running (and any pending) scene down now, while the services
    // stay: at shutdown the game's windows close before the game's own
    // services go.
    void endScenes();

    // --- frame loop ------------------------------------------------------
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setAnimationInterval(float seconds) { animationInterval_ = seconds; }
    float getAnimationInterval() const { return animationInterval_; }
    void step(float dt);
    // Game time advanced so far (only while the frame loop runs).
    double getTotalTime() const { return totalTime_; }
    unsigned getTotalFrames() const { return totalFrames_; }
    // Asks the platform runner to quit after this frame.
    void end() { endRequested_ = true; }
    bool isEndRequested() const { return endRequested_; }

    // Thread-safe: `work` runs on the game thread at the start of the next step.
    void runOnGameThread(std::function<void()> work);

    // --- view and sizes --------------------------------------------------
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_; }
    // The design size (what the game lays out in).
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // --- services ----------------------------------------------------------
    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }
    Renderer* getRenderer() const { return renderer_; }
    TextureCache* getTextureCache() const { return textureCache_; }

    // Draws the running scene into the current view (called by step()).
    void drawScene();

private:
    Director();
    ~Director();
    void setNextScene();

    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    bool animating_ = true;
    bool inStep_ = false;
    bool endRequested_ = false;
    float animationInterval_ = 1.0f / 60;
    double totalTime_ = 0;
    unsigned totalFrames_ = 0;

    GLView* view_ = nullptr;
    Scheduler* scheduler_ = nullptr;
    ActionManager* actionManager_ = nullptr;
    EventDispatcher* eventDispatcher_ = nullptr;
    Renderer* renderer_ = nullptr;
    TextureCache* textureCache_ = nullptr;

    std::mutex queueMutex_;
    std::vector<std::function<void()>> gameThreadQueue_;
};

}  // namespace eng
