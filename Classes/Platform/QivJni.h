#pragma once
// The game's one door to the Java host activity: every advertising, rating,
// sharing, mail, gallery and parents'-page request is a call of a static
// method on the host class, and the host's callbacks come back as
// notifications (see QivJniCallbacks.cpp).
//
// A host that lacks a method is not an error: the operation answers its
// neutral value (nothing, false, "") and, where it has a log line, says
// "isHaved = false". Calls run on the game thread and block until the host
// returns.
//
// It also paces pop-up ads: a seconds counter advanced by a 1 s tick, a
// count of refused requests and the result of the last check.
#include <ctime>
#include <string>

#include "Core/Singleton.h"

// Notifications posted when the host reports back.
extern const char* const kNotifyFinishWatchVideo;  // "ENotify_Finish_WatchVideo"
extern const char* const kNotifyGameOverRetire;    // "GAME_OVER_RTIRE"

class QivJni : public qiv::Singleton<QivJni, qiv::RefSingletonBase> {
public:
    QivJni();
    ~QivJni() override;

    // The host activity class; a different one only for tests and for apps
    // that ship the host under another name.
    static const char* const kDefaultHostClass;  // "com/tavrin/app/AppActivity"
    static void setHostClass(const std::string& className);
    static const std::string& getHostClass();

    // --- calls into the host -------------------------------------------------
    void More();
    void showBannerAD(std::string placement);
    void showBannerAD();
    void hideBannerAD();
    void share();
    void comment();
    void shareToEmail(char* path);
    std::string getCaptureImgPath();
    void showFullAD();
    void showPopADBegin(bool skip);
    void showPopADEnd(bool skip);
    bool IsNativeWithPop();
    void gamePause();
    void gameAgain();
    bool isIncludeAd();
    void ExitAD();
    void FlushCapturePicture(char* path);
    void hideOptAD();
    void showParentsMail();
    bool CanShowOptAD();
    // A rectangle in design units; the host gets it in device pixels.
    void showOptAD(int x, int y, int width, int height);
    // Stops the frame loop until the host reports the video watched.
    void playVideo();
    bool canPlayVideo();
    bool canPlayVideoInter();
    bool HaveNativeAd();
    void ShowNativeAd();
    void ShowNativeAdForLoading();
    // Shows the banner again afterwards.
    void HideNativeAd();
    bool HaveDevAd();
    void ClickDevAd();
    bool switch_control(std::string key);
    bool getisShowJiLi();
    bool showAdTip();
    void showGiftVideoAD(std::string tag, bool flag);
    void showGiftPopAD(std::string tag, bool flag);
    // Both end with the banner follow-up: hide the banner under a native ad,
    // otherwise show it.
    void showPopAD(std::string placement);
    void showPopAD();

    // --- never reach the host ------------------------------------------------
    bool getVideoVisable() { return true; }
    void watchVideo() {}
    void shareToFacebook() {}
    // Local time as "YYYYMMDDhhmmss".
    std::string getcurrTime();
    // The same format for a given local time.
    static std::string formatTime(const std::tm& local);

    // --- pop-up ad pacing ----------------------------------------------------
    void Tick(float dt);
    void ResetPopAdLimit();
    bool getPopAdShowStatus() const { return m_bPopAdShowStatus; }
    void RecordPopAdCall() { ++m_iPopAdCallCount; }
    // True once 60 s have passed since the last reset; otherwise counts the
    // refused request.
    bool CheckPopAdShow();

    float getPopAdSeconds() const { return m_fPopAdSeconds; }
    int getPopAdCallCount() const { return m_iPopAdCallCount; }

    // --- what the host reports back (any thread) ----------------------------
    // The natives of the host class call these; each hands its work to the
    // game thread.
    static void onHostFinishWatchView();
    static void onHostAdClickedReward();
    static void onHostAdClickedFinishReward();
    static void onHostShowNativeExitDialog();

private:
    void bannerFollowUp();

    float m_fPopAdSeconds = 60.0f;
    int m_iPopAdCallCount = 0;
    bool m_bPopAdShowStatus = true;
};
