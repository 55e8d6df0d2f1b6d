// The natives of com.tavrin.app.AppActivity: what the host reports back.
//
// The host calls them on its own threads, so none of them touches the game:
// each hands its work to the game thread through the director's queue,
// which the game thread drains at the start of every frame, also while the
// frame loop is stopped. From there:
//   - finishWatchView posts at once and restarts the frame loop that
//     playVideo() stopped;
//   - the reward callbacks and the exit-dialog request run on the running
//     scene after 0.01 s of game time, as a delay followed by a call.
#include "Platform/QivJni.h"

#include <functional>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr float kCallbackDelay = 0.01f;

void post(const char* name) { eng::NotificationCenter::getInstance()->postNotification(name); }

void postAndRestart(const char* name) {
    post(name);
    eng::Director::getInstance()->startAnimation();
}

// The director's running scene: at the start of a frame it is the scene the
// game controller switched to last (a pending change is applied at the end
// of the frame before), and unlike the controller's pointer it can never be
// a scene that is gone.
eng::Scene* runningScene() { return eng::Director::getInstance()->getRunningScene(); }

// On the game thread: `work` after the delay, on the running scene.
void runDelayedOnScene(const char* what, std::function<void()> work) {
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* scene = runningScene();
    if (!scene || !director->isAnimating()) {
        // A stopped frame loop would never let the delay pass (and with no
        // scene there is nothing to run it on): do the work now.
        eng::log("%s: %s, handled at once", what, scene ? "frame loop stopped" : "no running scene");
        work();
        return;
    }
    scene->runAction(
        eng::Sequence::create(eng::DelayTime::create(kCallbackDelay), eng::CallFunc::create(std::move(work))));
}

void deferToScene(const char* what, std::function<void()> work) {
    eng::Director::getInstance()->runOnGameThread(
        [what, work = std::move(work)]() mutable { runDelayedOnScene(what, std::move(work)); });
}

}  // namespace

void QivJni::onHostFinishWatchView() {
    eng::Director::getInstance()->runOnGameThread([] {
        postAndRestart(kNotifyFinishWatchVideo);
        eng::log("finishWatchView: the reward video was watched");
    });
}

void QivJni::onHostAdClickedReward() {
    deferToScene("onAdClickedReward", [] { postAndRestart(kNotifyFinishWatchVideo); });
}

void QivJni::onHostAdClickedFinishReward() {
    deferToScene("onAdClickedfinshReward", [] { postAndRestart(kNotifyFinishWatchVideo); });
}

void QivJni::onHostShowNativeExitDialog() {
    deferToScene("showNativeExitDialog", [] { post(kNotifyGameOverRetire); });
}

#if TAVRIN_HAVE_JDK
#include <jni.h>

extern "C" {

JNIEXPORT void JNICALL Java_com_tavrin_app_AppActivity_finishWatchView(JNIEnv*, jclass) {
    QivJni::onHostFinishWatchView();
}

JNIEXPORT void JNICALL Java_com_tavrin_app_AppActivity_onAdClickedReward(JNIEnv*, jclass) {
    QivJni::onHostAdClickedReward();
}

JNIEXPORT void JNICALL Java_com_tavrin_app_AppActivity_onAdClickedfinshReward(JNIEnv*, jclass) {
    QivJni::onHostAdClickedFinishReward();
}

JNIEXPORT void JNICALL Java_com_tavrin_app_AppActivity_showNativeExitDialog(JNIEnv*, jclass) {
    QivJni::onHostShowNativeExitDialog();
}

}  // extern "C"
#endif
