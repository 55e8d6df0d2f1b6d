/*
 * Wraps static methods of the Java host as C++ calls and paces the pop-up ads. Each host call
 * builds its own HostCall, so the look-up is repeated every time and the local references end with
 * the call. If the host lacks a method, the call has no effect and a query answers false or an
 * empty string. Separately, a one-second tick feeds a clock that CheckPopAdShow compares with the
 * 60 s interval and ResetPopAdLimit sets back to zero.
 */
#include "Platform/QivJni.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "Platform/HostCall.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"

const char* const kNotifyFinishWatchVideo = "ENotify_Finish_WatchVideo";
const char* const kNotifyGameOverRetire = "GAME_OVER_RTIRE";
const char* const QivJni::kDefaultHostClass = "com/tavrin/app/AppActivity";

namespace {

constexpr float kPopAdInterval = 60.0f;   // seconds between two pop-up ads
// Far above the 60 s interval, so the cap changes no decision; it only keeps the sum from growing
// as long as the app runs.
constexpr float kPopAdSecondsCap = 10000.0f;
const char* const kTickKey = "QivJni::Tick";

std::string& hostClass() {
    // Being local to the function, the name is built on first use, so it can be set or read
    // whatever the order in which other static objects start.
    static std::string name = QivJni::kDefaultHostClass;
    return name;
}

const char* yesNo(bool haved) { return HostCall::isHavedText(haved); }

// A call with no arguments and no answer.
bool callVoid(const char* method) {
    HostCall call(method, "()V");
    call.callVoid();
    // True means that the host has the method, not that the call succeeded: an exception is
    // cleared inside HostCall and does not show here.
    return call.isHaved();
}

}  // namespace

// Affects the calls made from now on, since every HostCall reads the name when it is constructed.
void QivJni::setHostClass(const std::string& className) { hostClass() = className; }
const std::string& QivJni::getHostClass() { return hostClass(); }

QivJni::QivJni() {
    // The object and the key together identify this timer; the destructor needs the same pair to
    // remove it.
    eng::Director::getInstance()->getScheduler()->schedule([this](float dt) { Tick(dt); }, this, 1.0f, false,
                                                           kTickKey);
}

QivJni::~QivJni() {
    // The tick must not outlive the object it calls.
    eng::Director::getInstance()->getScheduler()->unschedule(kTickKey, this);
}

// --- calls into the host -------------------------------------------------

void QivJni::More() { callVoid("More"); }

void QivJni::showBannerAD(std::string placement) {
    // The temporary HostCall lives to the end of the statement, so the Java string made for the
    // argument is freed right after the call.
    HostCall("showBannerAD", "(Ljava/lang/String;)V").callVoid(placement);
}

void QivJni::showBannerAD() { callVoid("showBannerAD"); }
void QivJni::hideBannerAD() { callVoid("hideBannerAD"); }
void QivJni::share() { callVoid("share"); }
void QivJni::comment() { callVoid("comment"); }

void QivJni::shareToEmail(char* path) {
    // The explicit std::string matters: a bare char pointer would convert to bool and pick that
    // overload of toJava. A null path is sent as an empty string.
    HostCall("sendEmail", "(Ljava/lang/String;)V").callVoid(std::string(path ? path : ""));
}

std::string QivJni::getCaptureImgPath() {
    return HostCall("getCaptureImgPath", "()Ljava/lang/String;").callStringAsUtf8();
}

void QivJni::showFullAD() { callVoid("showFullAD"); }

void QivJni::showPopADBegin(bool skip) {
    // Give showPopADEnd the same flag, or the host hears a begin without its end.
    if (!skip) callVoid("showPAUSEAdBegin");
}

void QivJni::showPopADEnd(bool skip) {
    if (!skip) callVoid("showPAUSEAdEnd");
}

bool QivJni::IsNativeWithPop() {
    HostCall call("isNativeWithPop", "()Z");
    const bool answer = call.callBool();
    eng::log("----IsNativeWithPop isHaved = %s", yesNo(call.isHaved()));
    return answer;
}

void QivJni::gamePause() { callVoid("gamePause"); }
void QivJni::gameAgain() { callVoid("gameAgain"); }

bool QivJni::isIncludeAd() { return HostCall("isIncludeAd", "()Z").callBool(); }

void QivJni::ExitAD() {
    eng::log("ExitAD: the host decides how the app ends");
    callVoid("ExitAD");
}

void QivJni::FlushCapturePicture(char* path) {
    HostCall call("flushCameraEnviroment", "(Ljava/lang/String;)V");
    // Logged before the call as well as after it, so the log shows whether the host came back.
    eng::log("FlushCapturePicture isHaved = %s", yesNo(call.isHaved()));
    call.callVoid(std::string(path ? path : ""));
    eng::log("FlushCapturePicture isHaved = %s, end", yesNo(call.isHaved()));
}

void QivJni::hideOptAD() {
    const bool haved = callVoid("hideOptAD");
    eng::log("HideOptAD isHaved = %s", yesNo(haved));
}

void QivJni::showParentsMail() { callVoid("showParentsMail"); }

bool QivJni::CanShowOptAD() {
    HostCall call("canShowOptAD", "()Z");
    const bool answer = call.callBool();
    eng::log("---CanShowOptAD isHaved = %s", yesNo(call.isHaved()));
    return answer;
}

void QivJni::showOptAD(int x, int y, int width, int height) {
    // Design units to device pixels: the frame over the design window.
    eng::Director* director = eng::Director::getInstance();
    const eng::Size win = director->getWinSize();
    eng::Size frame = win;
    // Without a view the frame stays equal to the window, both factors are 1 and the values pass
    // unscaled.
    if (eng::GLView* view = director->getOpenGLView()) frame = view->getFrameSize();
    // A window side of 0 would mean a division by zero, so the factor falls back to 1.
    const float sx = win.width > 0 ? frame.width / win.width : 1.0f;
    const float sy = win.height > 0 ? frame.height / win.height : 1.0f;
    HostCall call("showOptAD", "(IIII)V");
    // Position and size are scaled alike and the fraction is cut off: with a window 640 wide and a
    // frame of 1080 the factor is 1.6875, so x = 100 becomes 168.
    call.callVoid(int(float(x) * sx), int(float(y) * sy), int(float(width) * sx), int(float(height) * sy));
    eng::log("ShowOptAD isHaved = %s", yesNo(call.isHaved()));
}

void QivJni::playVideo() {
    // The game stands still while the video plays; finishWatchView or a
    // reward callback starts it again.
    eng::Director::getInstance()->stopAnimation();
    const bool haved = callVoid("playRewardVideo");
    eng::log("playRewardVideo isHaved = %s", yesNo(haved));
}

bool QivJni::canPlayVideo() {
    HostCall call("hasAwardVideoAd", "()Z");
    const bool answer = call.callBool();
    eng::log("canPlayVideo isHaved = %s", yesNo(call.isHaved()));
    return answer;
}

bool QivJni::canPlayVideoInter() {
    HostCall call("hasAwardINTERSTITIALAd", "()Z");
    const bool answer = call.callBool();
    eng::log("canPlayVideo isHaved = %s", yesNo(call.isHaved()));
    return answer;
}

bool QivJni::HaveNativeAd() {
    HostCall call("isNativeLoaded", "()Z");
    const bool answer = call.callBool();
    eng::log("----HaveNativeAd isHaved = %s", yesNo(call.isHaved()));
    return answer;
}

void QivJni::ShowNativeAd() {
    const bool haved = callVoid("showNativeAd");
    eng::log("---ShowNativeAd isHaved = %s", yesNo(haved));
}

void QivJni::ShowNativeAdForLoading() {
    const bool haved = callVoid("showNativeAdForLoading");
    eng::log("---ShowNativeAd isHaved = %s", yesNo(haved));
}

void QivJni::HideNativeAd() {
    const bool haved = callVoid("hideNativeAd");
    eng::log("---HideNativeAd isHaved = %s", yesNo(haved));
    // The argument selects the overload that names a placement. The banner is requested whether or
    // not the host had the hide method.
    showBannerAD("main");
}

bool QivJni::HaveDevAd() {
    HostCall call("isDevAdSwitch", "()Z");
    const bool answer = call.callBool();
    eng::log("---HaveDevAd isHaved = %s", yesNo(call.isHaved()));
    return answer;
}

void QivJni::ClickDevAd() {
    const bool haved = callVoid("devAdClick");
    eng::log("---ClickDevAd isHaved = %s", yesNo(haved));
}

bool QivJni::switch_control(std::string key) {
    return HostCall("switch_control", "(Ljava/lang/String;)Z").callBool(key);
}

bool QivJni::getisShowJiLi() { return HostCall("isShowJiLi", "()Z").callBool(); }

bool QivJni::showAdTip() { return HostCall("canShowAdTip", "()Z").callBool(); }

void QivJni::showGiftVideoAD(std::string tag, bool flag) {
    HostCall("showGiftVideoAD", "(Ljava/lang/String;Z)V").callVoid(tag, flag);
}

// Ends in the same host method as showGiftVideoAD, so only the tag and the flag can tell the host
// which one was meant.
void QivJni::showGiftPopAD(std::string tag, bool flag) { showGiftVideoAD(tag, flag); }

void QivJni::showPopAD(std::string placement) {
    HostCall("showPopAD", "(Ljava/lang/String;)V").callVoid(placement);
    // Comes after the pop-up request, so the banner is decided by the native ad's state once the
    // host has returned.
    bannerFollowUp();
}

void QivJni::showPopAD() {
    callVoid("showPopAD");
    bannerFollowUp();
}

void QivJni::bannerFollowUp() {
    // A native ad takes the banner's place; without one the banner comes back.
    if (HaveNativeAd())
        hideBannerAD();
    else
        showBannerAD("main");
}

// --- never reach the host ------------------------------------------------

std::string QivJni::getcurrTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own struct instead of the static one that localtime shares
    // between callers.
    localtime_r(&now, &local);
    return formatTime(local);
}

std::string QivJni::formatTime(const std::tm& local) {
    char text[64];
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 print as 202403. The fields after
    // the year are padded to two digits, which makes stamps with four-digit years sort in order of
    // time.
    std::snprintf(text, sizeof text, "%d%02d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

// --- pop-up ad pacing ----------------------------------------------------

void QivJni::Tick(float dt) { m_fPopAdSeconds = std::min(m_fPopAdSeconds + dt, kPopAdSecondsCap); }

// Starts a new interval: checks answer false again until the ticks have added up to 60 s.
void QivJni::ResetPopAdLimit() {
    m_bPopAdShowStatus = false;
    m_fPopAdSeconds = 0;
    m_iPopAdCallCount = 0;
}

bool QivJni::CheckPopAdShow() {
    // The clock is not reset here, so once 60 s are reached every check answers true until
    // ResetPopAdLimit is called. At 59 s the answer is false and the counter goes up by one; at 60
    // s it is true and the counter stays as it is.
    if (m_fPopAdSeconds >= kPopAdInterval) {
        m_bPopAdShowStatus = true;
    } else {
        ++m_iPopAdCallCount;
        m_bPopAdShowStatus = false;
    }
    return m_bPopAdShowStatus;
}
