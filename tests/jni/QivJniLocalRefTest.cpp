// Every host call frees the local references it makes: the game thread
// never returns to Java, so a leaked reference would live for the whole run.
// -Xcheck:jni writes a warning to stdout once a thread holds more local
// references than its capacity; the test runs every operation many times
// and reads that output.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "Platform/QivJni.h"
#include "TestVm.h"
#include "engine/scene/Director.h"

namespace {

// Sends fd 1 to a file while it lives; text() has what was written.
class StdoutCapture {
public:
    StdoutCapture() {
        std::fflush(stdout);
        saved_ = dup(1);
        std::FILE* file = std::tmpfile();
        fd_ = dup(fileno(file));
        std::fclose(file);
        dup2(fd_, 1);
    }
    ~StdoutCapture() { restore(); }
    std::string text() {
        restore();
        std::string out;
        char buffer[4096];
        lseek(fd_, 0, SEEK_SET);
        for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;) out.append(buffer, size_t(n));
        return out;
    }

private:
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stdout);
        dup2(saved_, 1);
        close(saved_);
        saved_ = -1;
    }
    int saved_ = -1;
    int fd_ = -1;
};

void everyOperation(QivJni* j) {
    char path[] = "/pictures/p.png";
    j->More();
    j->showBannerAD("main");
    j->showBannerAD();
    j->hideBannerAD();
    j->share();
    j->comment();
    j->shareToEmail(path);
    j->getCaptureImgPath();
    j->showFullAD();
    j->showPopADBegin(false);
    j->showPopADEnd(false);
    j->IsNativeWithPop();
    j->gamePause();
    j->gameAgain();
    j->isIncludeAd();
    j->ExitAD();
    j->FlushCapturePicture(path);
    j->hideOptAD();
    j->showParentsMail();
    j->CanShowOptAD();
    j->showOptAD(1, 2, 3, 4);
    j->playVideo();
    j->canPlayVideo();
    j->canPlayVideoInter();
    j->HaveNativeAd();
    j->ShowNativeAd();
    j->ShowNativeAdForLoading();
    j->HideNativeAd();
    j->HaveDevAd();
    j->ClickDevAd();
    j->switch_control("share");
    j->getisShowJiLi();
    j->showAdTip();
    j->showGiftVideoAD("gift", true);
    j->showGiftPopAD("gift", true);
    j->showPopAD("main");
    j->showPopAD();
}

TEST(QivJniLocalRefTest, HostCallsLeaveNoLocalReferencesBehind) {
    testvm::env();
    testvm::setHostAnswers(true, "/pictures/\xE7\x85\xA7.png");
    testvm::LogCapture quiet;
    StdoutCapture out;
    for (int i = 0; i < 50; ++i) everyOperation(QivJni::instance());
    const std::string text = out.text();
    EXPECT_EQ(text.find("JNI local refs"), std::string::npos) << text.substr(0, 500);
    testvm::takeHostCalls();
    QivJni::destroyInstance();
    eng::Director::reset();
}

}  // namespace
