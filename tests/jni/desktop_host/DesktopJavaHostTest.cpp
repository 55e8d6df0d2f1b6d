// The desktop host activity, started the way the desktop runner starts it
// (its own process: a process holds one VM, and the bridge tests make theirs).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "Platform/QivJni.h"
#include "engine/events/NotificationCenter.h"
#include "engine/jni/DesktopJavaHost.h"
#include "engine/jni/JniHelper.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

class DesktopJavaHostTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // mkdtemp writes the name it chose over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/tavrin-host-XXXXXX";
        userDir = mkdtemp(pattern);
        // The result is only stored here; SetUp asserts it, so every test fails with the reason
        // when the host didn't start.
        started = eng::startDesktopJavaHost(userDir);
    }
    static void TearDownTestSuite() {
        eng::stopDesktopJavaHost();
        std::error_code ignored;
        // The overload with an error code doesn't throw, so a folder that can't be removed doesn't
        // fail the suite.
        std::filesystem::remove_all(userDir, ignored);
    }
    void SetUp() override {
        ASSERT_TRUE(started) << "no Java runtime or no tavrin-host.jar";
        eng::Director::getInstance()->runWithScene(eng::Scene::create());
    }
    void TearDown() override {
        // Only the bridge and the engine's singletons are renewed between tests; the Java host and
        // the user directory last for the whole suite.
        QivJni::destroyInstance();
        eng::NotificationCenter::destroyInstance();
        eng::Director::reset();
    }
    // Steps frames until `name` is posted or two seconds of real time pass.
    bool waitFor(const char* name) {
        bool posted = false;
        // The observer is added after the test has made its request, so it sees only what is
        // posted during the frames below; a notice posted inside the request itself would be
        // missed.
        eng::NotificationCenter::getInstance()->addObserver(this, [&](eng::Ref*) { posted = true; }, name);
        // The limit is in real time because the host's threads don't follow game time. With 5 ms
        // of sleep per pass, two seconds allow at most about 400 frames.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!posted && std::chrono::steady_clock::now() < deadline) {
            eng::Director::getInstance()->step(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // The lambda refers to the local `posted`, so it must be removed before this function
        // returns.
        eng::NotificationCenter::getInstance()->removeObserver(this, name);
        return posted;
    }
    QivJni* jni() { return QivJni::instance(); }

    static std::string userDir;
    static bool started;
};

std::string DesktopJavaHostTest::userDir;
bool DesktopJavaHostTest::started = false;

TEST_F(DesktopJavaHostTest, OffersTheVideoVehiclesAndNothingToShareOrRate) {
    EXPECT_TRUE(jni()->isIncludeAd());
    EXPECT_TRUE(jni()->getisShowJiLi());
    // At least one of the two kinds has to be on offer; the test doesn't say which.
    EXPECT_TRUE(jni()->canPlayVideo() || jni()->canPlayVideoInter());
    EXPECT_FALSE(jni()->switch_control("share"));
    EXPECT_FALSE(jni()->switch_control("showMarket"));
    EXPECT_FALSE(jni()->HaveNativeAd());
}

TEST_F(DesktopJavaHostTest, HandsOutNewPictureFilesInTheUserDirectory) {
    const std::string first = jni()->getCaptureImgPath();
    const std::string second = jni()->getCaptureImgPath();
    // rfind with position 0 can match only at the start, so a result of 0 means that the path
    // begins with this prefix.
    EXPECT_EQ(first.rfind(userDir + "/Pictures/", 0), 0u) << first;
    // The names differ although no file was written under the first one in between.
    EXPECT_NE(first, second);
    EXPECT_TRUE(std::filesystem::is_directory(userDir + "/Pictures"));
    EXPECT_EQ(first.substr(first.size() - 4), ".png");
}

TEST_F(DesktopJavaHostTest, AGiftVideoGrantsTheRewardFromAHostThread) {
    jni()->showGiftVideoAD("gift", true);
    EXPECT_TRUE(waitFor(kNotifyFinishWatchVideo));
}

TEST_F(DesktopJavaHostTest, ARewardVideoRestartsTheFrameLoop) {
    jni()->playVideo();
    // The frame loop has stopped by the time playVideo returns. waitFor can still play frames
    // because it calls step itself.
    EXPECT_FALSE(eng::Director::getInstance()->isAnimating());
    EXPECT_TRUE(waitFor(kNotifyFinishWatchVideo));
    EXPECT_TRUE(eng::Director::getInstance()->isAnimating());
}

TEST_F(DesktopJavaHostTest, TheBackKeyOnTheHomeScreenEndsInTheGamesExitPrompt) {
    jni()->ExitAD();
    EXPECT_TRUE(waitFor(kNotifyGameOverRetire));
}

}  // namespace
