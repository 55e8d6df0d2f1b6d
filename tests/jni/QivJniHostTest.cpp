// QivJni's calls into the host, through a real VM and a recording host.
#include <gtest/gtest.h>

#include <functional>

#include "Platform/QivJni.h"
#include "TestVm.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"

namespace {

// The host class, the host's answers, its throwing switch and its call record outlive a single
// test. SetUp therefore puts each into a known state, and TearDown undoes what a test may have
// changed, including a stopped frame loop or a replaced view in the director.
class QivJniHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        testvm::env();
        QivJni::setHostClass(QivJni::kDefaultHostClass);
        // Questions are answered with false by default, and the capture path with this text.
        testvm::setHostAnswers(false, "/pictures/photo.png");
        testvm::setHostThrows(false);
        // Taking the calls also empties the record, so a test starts with none from before.
        testvm::takeHostCalls();
    }
    void TearDown() override {
        QivJni::setHostClass(QivJni::kDefaultHostClass);
        testvm::setHostThrows(false);
        QivJni::destroyInstance();
        eng::Director::reset();
    }
    QivJni* jni() { return QivJni::instance(); }
};

// One operation of the bridge and the complete record it must leave at the host. An empty record
// means the operation must not call the host.
struct HostCase {
    const char* name;
    std::function<void(QivJni*)> call;
    const char* hostCalls;  // what the host saw, one call a line
};

// An array and not a literal, so that it can be passed where a writable char* is asked for.
char g_photo[] = "/pictures/a photo.png";

// Some operations make more than one host call, and the order counts. showPopAD first shows the
// ad, then asks isNativeLoaded; the fixture's answer is false, so the banner is shown.
// showPopADBegin and showPopADEnd call nothing when given true. The showOptAD numbers arrive
// unchanged because the fixture sets no view to scale them by.
const HostCase kVoidCases[] = {
    {"More", [](QivJni* j) { j->More(); }, "More()"},
    {"showBannerAD(placement)", [](QivJni* j) { j->showBannerAD("main"); }, "showBannerAD(main)"},
    {"showBannerAD()", [](QivJni* j) { j->showBannerAD(); }, "showBannerAD()"},
    {"hideBannerAD", [](QivJni* j) { j->hideBannerAD(); }, "hideBannerAD()"},
    {"share", [](QivJni* j) { j->share(); }, "share()"},
    {"comment", [](QivJni* j) { j->comment(); }, "comment()"},
    {"shareToEmail", [](QivJni* j) { j->shareToEmail(g_photo); }, "sendEmail(/pictures/a photo.png)"},
    {"showFullAD", [](QivJni* j) { j->showFullAD(); }, "showFullAD()"},
    {"showPopADBegin", [](QivJni* j) { j->showPopADBegin(false); }, "showPAUSEAdBegin()"},
    {"showPopADEnd", [](QivJni* j) { j->showPopADEnd(false); }, "showPAUSEAdEnd()"},
    {"showPopADBegin skipped", [](QivJni* j) { j->showPopADBegin(true); }, ""},
    {"showPopADEnd skipped", [](QivJni* j) { j->showPopADEnd(true); }, ""},
    {"gamePause", [](QivJni* j) { j->gamePause(); }, "gamePause()"},
    {"gameAgain", [](QivJni* j) { j->gameAgain(); }, "gameAgain()"},
    {"ExitAD", [](QivJni* j) { j->ExitAD(); }, "ExitAD()"},
    {"FlushCapturePicture", [](QivJni* j) { j->FlushCapturePicture(g_photo); },
     "flushCameraEnviroment(/pictures/a photo.png)"},
    {"hideOptAD", [](QivJni* j) { j->hideOptAD(); }, "hideOptAD()"},
    {"showParentsMail", [](QivJni* j) { j->showParentsMail(); }, "showParentsMail()"},
    {"showOptAD unscaled", [](QivJni* j) { j->showOptAD(10, 5, 20, 8); }, "showOptAD(10,5,20,8)"},
    {"playVideo", [](QivJni* j) { j->playVideo(); }, "playRewardVideo()"},
    {"ShowNativeAd", [](QivJni* j) { j->ShowNativeAd(); }, "showNativeAd()"},
    {"ShowNativeAdForLoading", [](QivJni* j) { j->ShowNativeAdForLoading(); }, "showNativeAdForLoading()"},
    {"HideNativeAd shows the banner again", [](QivJni* j) { j->HideNativeAd(); },
     "hideNativeAd()\nshowBannerAD(main)"},
    {"ClickDevAd", [](QivJni* j) { j->ClickDevAd(); }, "devAdClick()"},
    {"showGiftVideoAD", [](QivJni* j) { j->showGiftVideoAD("gift", true); }, "showGiftVideoAD(gift,true)"},
    {"showGiftPopAD calls the same host method", [](QivJni* j) { j->showGiftPopAD("gift", false); },
     "showGiftVideoAD(gift,false)"},
    {"showPopAD(placement) without native ad", [](QivJni* j) { j->showPopAD("pause"); },
     "showPopAD(pause)\nisNativeLoaded()\nshowBannerAD(main)"},
    {"showPopAD() without native ad", [](QivJni* j) { j->showPopAD(); },
     "showPopAD()\nisNativeLoaded()\nshowBannerAD(main)"},
    {"getCaptureImgPath", [](QivJni* j) { j->getCaptureImgPath(); }, "getCaptureImgPath()"},
    {"never reach the host",
     [](QivJni* j) {
         // Their results are dropped on purpose; this row only checks that the host hears nothing.
         j->getVideoVisable();
         j->watchVideo();
         j->shareToFacebook();
         j->getcurrTime();
     },
     ""},
};

TEST_F(QivJniHostTest, EveryOperationReachesItsHostMethodWithItsArguments) {
    for (const HostCase& c : kVoidCases) {
        SCOPED_TRACE(c.name);
        c.call(jni());
        // The record is compared as a whole and emptied after each row, so an extra, missing or
        // reordered call fails the row that caused it.
        EXPECT_EQ(testvm::takeHostCalls(), c.hostCalls);
    }
}

// A question, and the single host call that must answer it.
struct BoolCase {
    const char* name;
    std::function<bool(QivJni*)> call;
    const char* hostCall;
};

// Several bridge names differ from the host's: canPlayVideo asks hasAwardVideoAd, and HaveNativeAd
// asks isNativeLoaded. The table also serves the test with an empty host, where each row must give
// false.
const BoolCase kBoolCases[] = {
    {"IsNativeWithPop", [](QivJni* j) { return j->IsNativeWithPop(); }, "isNativeWithPop()"},
    {"isIncludeAd", [](QivJni* j) { return j->isIncludeAd(); }, "isIncludeAd()"},
    {"CanShowOptAD", [](QivJni* j) { return j->CanShowOptAD(); }, "canShowOptAD()"},
    {"canPlayVideo", [](QivJni* j) { return j->canPlayVideo(); }, "hasAwardVideoAd()"},
    {"canPlayVideoInter", [](QivJni* j) { return j->canPlayVideoInter(); }, "hasAwardINTERSTITIALAd()"},
    {"HaveNativeAd", [](QivJni* j) { return j->HaveNativeAd(); }, "isNativeLoaded()"},
    {"HaveDevAd", [](QivJni* j) { return j->HaveDevAd(); }, "isDevAdSwitch()"},
    {"switch_control", [](QivJni* j) { return j->switch_control("showMarket"); }, "switch_control(showMarket)"},
    {"getisShowJiLi", [](QivJni* j) { return j->getisShowJiLi(); }, "isShowJiLi()"},
    {"showAdTip", [](QivJni* j) { return j->showAdTip(); }, "canShowAdTip()"},
};

TEST_F(QivJniHostTest, QuestionsReturnTheHostsAnswer) {
    // Both answers are tried because an operation that returned a constant would pass with one of
    // them.
    for (bool answer : {true, false}) {
        testvm::setHostAnswers(answer, "");
        for (const BoolCase& c : kBoolCases) {
            SCOPED_TRACE(std::string(c.name) + (answer ? " answering true" : " answering false"));
            EXPECT_EQ(c.call(jni()), answer);
            EXPECT_EQ(testvm::takeHostCalls(), c.hostCall);
        }
    }
}

TEST_F(QivJniHostTest, BannerFollowUpHidesTheBannerUnderANativeAd) {
    // The host now says that a native ad is loaded, so showPopAD ends by hiding the banner. With
    // the answer false, as in the table above, it ends by showing it.
    testvm::setHostAnswers(true, "");
    jni()->showPopAD("main");
    EXPECT_EQ(testvm::takeHostCalls(), "showPopAD(main)\nisNativeLoaded()\nhideBannerAD()");
    jni()->showPopAD();
    EXPECT_EQ(testvm::takeHostCalls(), "showPopAD()\nisNativeLoaded()\nhideBannerAD()");
    // HideNativeAd brings the banner back whatever the host has loaded.
    jni()->HideNativeAd();
    EXPECT_EQ(testvm::takeHostCalls(), "hideNativeAd()\nshowBannerAD(main)");
}

TEST_F(QivJniHostTest, LogLinesSayTheMethodWasFound) {
    // Has to exist before the calls, since it collects what they log.
    testvm::LogCapture log;
    jni()->IsNativeWithPop();
    jni()->FlushCapturePicture(g_photo);
    jni()->hideOptAD();
    // The "canPlayVideo" line expected below comes from this call; canPlayVideo itself is not
    // called here.
    jni()->canPlayVideoInter();
    EXPECT_TRUE(log.contains("----IsNativeWithPop isHaved = true"));
    EXPECT_TRUE(log.contains("FlushCapturePicture isHaved = true"));
    EXPECT_TRUE(log.contains("FlushCapturePicture isHaved = true, end"));
    EXPECT_TRUE(log.contains("HideOptAD isHaved = true"));
    EXPECT_TRUE(log.contains("canPlayVideo isHaved = true"));
}

TEST_F(QivJniHostTest, PlayVideoStopsTheFrameLoop) {
    // Makes sure the loop was running, so that the stop seen below comes from playVideo.
    ASSERT_TRUE(eng::Director::getInstance()->isAnimating());
    jni()->playVideo();
    EXPECT_FALSE(eng::Director::getInstance()->isAnimating());
}

TEST_F(QivJniHostTest, OptAdRectangleIsConvertedToFramePixels) {
    // A frame twice as wide and one and a half times as high as the design window.
    eng::NullGLView* view = eng::NullGLView::create(1280, 1440);
    // EXACT_FIT stretches each axis by its own factor: 1280 / 640 = 2 across and 1440 / 960 = 1.5
    // up.
    view->setDesignResolutionSize(640, 960, eng::ResolutionPolicy::EXACT_FIT);
    eng::Director::getInstance()->setOpenGLView(view);
    // x and width double, 10 to 20 and 20 to 40. y and height grow by half: 5 becomes 7.5, cut to
    // 7, and 8 becomes 12.
    jni()->showOptAD(10, 5, 20, 8);
    EXPECT_EQ(testvm::takeHostCalls(), "showOptAD(20,7,40,12)");
    jni()->showOptAD(-3, 1, 0, 1);  // toward zero: -6, 1.5 -> 1, 0, 1.5 -> 1
    EXPECT_EQ(testvm::takeHostCalls(), "showOptAD(-6,1,0,1)");
}

// A null and an empty answer are separate rows because they reach the bridge differently, one as
// no string object at all, yet both must come out as an empty path.
struct CaptureCase {
    const char* name;
    const char* hostAnswer;  // null: the host answers null
    std::string expected;
};

TEST_F(QivJniHostTest, CapturePathIsTheHostsUtf8Bytes) {
    const CaptureCase cases[] = {
        {"null answer", nullptr, ""},
        {"empty answer", "", ""},
        {"ascii", "/sdcard/Pictures/photo_1.png", "/sdcard/Pictures/photo_1.png"},
        {"non-ascii", "/sdcard/Bilder/Fotos für Jürgen/照片.png", "/sdcard/Bilder/Fotos für Jürgen/照片.png"},
        {"beyond the BMP", "/sdcard/\xF0\x9F\x9A\x91.png", "/sdcard/\xF0\x9F\x9A\x91.png"},
    };
    for (const CaptureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the text matters here; the false answers questions this test does not ask.
        testvm::setHostAnswers(false, c.hostAnswer);
        EXPECT_EQ(jni()->getCaptureImgPath(), c.expected);
    }
}

TEST_F(QivJniHostTest, StringArgumentsKeepEveryCharacter) {
    // U+1F691 is outside the BMP: modified UTF-8 would need it as a surrogate pair.
    const std::string key = "sh\xC3\xA4re-\xE5\x88\x86\xE4\xBA\xAB-\xF0\x9F\x9A\x91";
    jni()->switch_control(key);
    // The key has gone into Java and back out through the record, so equal bytes show that neither
    // direction changed a character.
    EXPECT_EQ(testvm::takeHostCalls(), "switch_control(" + key + ")");
}

// A Java exception left pending would make the next JNI call invalid, so the bridge has to clear
// it before it returns.
TEST_F(QivJniHostTest, AHostExceptionIsLoggedAndCleared) {
    testvm::setHostThrows(true);
    testvm::LogCapture log;
    jni()->share();
    EXPECT_FALSE(testvm::env()->ExceptionCheck());
    bool logged = false;
    // Searches within each line, because the exception's text may stand among other words.
    for (const std::string& line : log.lines()) logged |= line.find("host failure in share()") != std::string::npos;
    EXPECT_TRUE(logged);
    // The bridge still works afterwards.
    testvm::setHostThrows(false);
    jni()->comment();
    // The record was not emptied in between, so it shows both calls: the host noted share() before
    // it threw, and comment() came through normally.
    EXPECT_EQ(testvm::takeHostCalls(), "share()\ncomment()");
}

// The host class exists but has none of the methods, so the look-ups fail. Questions must then
// answer false, the capture path must be empty, the other operations must do nothing, and no
// exception may stay pending.
TEST_F(QivJniHostTest, AHostWithoutMethodsGivesNeutralAnswersAndSaysSo) {
    QivJni::setHostClass("tavrin/test/EmptyHost");
    testvm::LogCapture log;
    for (const BoolCase& c : kBoolCases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.call(jni()));
    }
    // Runs the same operations as before but ignores the expected calls in the table, since this
    // host has no methods to receive them.
    for (const HostCase& c : kVoidCases) c.call(jni());
    EXPECT_EQ(jni()->getCaptureImgPath(), "");
    EXPECT_FALSE(testvm::env()->ExceptionCheck());
    EXPECT_EQ(testvm::takeHostCalls(), "");

    // The wording differs from operation to operation, dashes included, and is matched as it
    // stands. Operations that are not listed here are not checked for a message.
    for (const char* line : {"----IsNativeWithPop isHaved = false", "---CanShowOptAD isHaved = false",
                             "canPlayVideo isHaved = false", "----HaveNativeAd isHaved = false",
                             "---HaveDevAd isHaved = false", "FlushCapturePicture isHaved = false",
                             "FlushCapturePicture isHaved = false, end", "HideOptAD isHaved = false",
                             "ShowOptAD isHaved = false", "playRewardVideo isHaved = false",
                             "---ShowNativeAd isHaved = false", "---HideNativeAd isHaved = false",
                             "---ClickDevAd isHaved = false"}) {
        EXPECT_TRUE(log.contains(line)) << line;
    }
    // The opposite check: no operation may claim to have found its method.
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("isHaved = true"), std::string::npos) << line;
}

// Here the class look-up fails and not the method look-up, but callers must see the same neutral
// results.
TEST_F(QivJniHostTest, AMissingHostClassIsTheSameAsAHostWithoutMethods) {
    QivJni::setHostClass("no/such/Activity");
    EXPECT_FALSE(jni()->isIncludeAd());
    EXPECT_EQ(jni()->getCaptureImgPath(), "");
    // Chosen because it makes several host calls in a row, so each must cope with the missing
    // class after the one before it has failed.
    jni()->showPopAD("main");
    EXPECT_FALSE(testvm::env()->ExceptionCheck());
}

}  // namespace
