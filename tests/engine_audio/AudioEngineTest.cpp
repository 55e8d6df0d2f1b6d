/*
 * Tests the audio engine without needing a sound card, mostly through a backend that writes down
 * each call. The fixture creates two Ogg files of known length, points the resource root at them,
 * collects log lines and steps the director to move the game clock. Tests then compare the
 * recorded calls or ask the engine what is still playing. The last two tests try the device
 * backend through SDL's driver variable, once with a driver that cannot be opened and once with
 * the dummy one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include "OggFixture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"

namespace {

using eng::AudioCall;
using eng::AudioEngine;

class AudioEngineTest : public ::testing::Test {
protected:
    // The resource root has to be set before a test plays a short name such as Sound/half.ogg,
    // which is resolved against it. The lengths follow from samples over rate: 11025 / 22050 is
    // 0.5 s and 88200 / 44100 is 2 s.
    void SetUp() override {
        eng::setLogQuiet(true);
        eng::setLogSink([this](eng::LogPriority, const std::string& line) { logLines.push_back(line); });
        eng::FileUtils::getInstance()->setResourceRoot(dir.path());
        halfSecond = dir.write("Sound/half.ogg", oggfixture::vorbisStream(22050, 11025));
        twoSeconds = dir.write("Sound/two.ogg", oggfixture::vorbisStream(44100, 88200));
        AudioEngine::useRecordingBackend();
    }
    // The log sink holds a pointer to this fixture, so it must be gone before the fixture is. It
    // is detached after the singletons, so lines logged while they go down still reach logLines.
    void TearDown() override {
        AudioEngine::destroyInstance();
        eng::FileUtils::destroyInstance();
        eng::Director::reset();
        eng::setLogSink(nullptr);
        eng::setLogQuiet(false);
    }
    AudioEngine* audio() { return AudioEngine::getInstance(); }
    eng::RecordingAudioBackend* rec() { return AudioEngine::recording(); }
    // Turns a time into whole frames of 0.05 s. Adding 0.5 rounds to the nearest count, since a
    // quotient such as 0.45 / 0.05 may come out just under 9 and would be cut to 8.
    void advance(double seconds) {
        const int frames = int(seconds / 0.05 + 0.5);
        for (int i = 0; i < frames; ++i) eng::Director::getInstance()->step(0.05f);
    }
    bool logged(const std::string& part) const {
        for (const std::string& l : logLines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    oggfixture::TempDir dir;
    std::string halfSecond, twoSeconds;
    std::vector<std::string> logLines;
};

TEST_F(AudioEngineTest, StartsWithTheRecordingBackend) {
    AudioEngine::destroyInstance();
    EXPECT_STREQ(audio()->backendName(), "recording");
    EXPECT_NE(rec(), nullptr);
}

TEST_F(AudioEngineTest, RecordsEveryCallWithItsArguments) {
    audio()->preloadBackgroundMusic("Sound/two.ogg");
    audio()->playBackgroundMusic("Sound/two.ogg", true);
    audio()->setBackgroundMusicVolume(0.25f);
    audio()->preloadEffect("Sound/half.ogg");
    const unsigned id = audio()->playEffect("Sound/half.ogg", true, 1.5f, -0.5f, 0.75f);
    audio()->setEffectsVolume(0.5f);
    audio()->stopEffect(id);
    audio()->stopAllEffects();
    audio()->stopBackgroundMusic();
    audio()->pauseAll();
    audio()->resumeAll();

    // Fields that a call has no use for are expected to be 0, false or empty, so a value leaking
    // from one call into the next is noticed.
    struct Expected {
        const char* op;
        std::string path;
        bool loop;
        float pitch, pan, gain, volume;
        unsigned id;
    };
    const Expected expected[] = {
        {"preloadBackgroundMusic", twoSeconds, false, 0, 0, 0, 0, 0},
        {"playBackgroundMusic", twoSeconds, true, 0, 0, 0, 0, 0},
        {"setBackgroundMusicVolume", "", false, 0, 0, 0, 0.25f, 0},
        {"preloadEffect", halfSecond, false, 0, 0, 0, 0, 0},
        {"playEffect", halfSecond, true, 1.5f, -0.5f, 0.75f, 0, id},
        {"setEffectsVolume", "", false, 0, 0, 0, 0.5f, 0},
        {"stopEffect", "", false, 0, 0, 0, 0, id},
        {"stopAllEffects", "", false, 0, 0, 0, 0, 0},
        {"stopBackgroundMusic", "", false, 0, 0, 0, 0, 0},
        {"pauseAll", "", false, 0, 0, 0, 0, 0},
        {"resumeAll", "", false, 0, 0, 0, 0, 0},
    };
    const std::vector<AudioCall>& calls = rec()->calls();
    ASSERT_EQ(calls.size(), std::size(expected));
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(expected[i].op);
        EXPECT_EQ(calls[i].op, expected[i].op);
        EXPECT_EQ(calls[i].path, expected[i].path) << "names are resolved to full paths";
        EXPECT_EQ(calls[i].loop, expected[i].loop);
        EXPECT_FLOAT_EQ(calls[i].pitch, expected[i].pitch);
        EXPECT_FLOAT_EQ(calls[i].pan, expected[i].pan);
        EXPECT_FLOAT_EQ(calls[i].gain, expected[i].gain);
        EXPECT_FLOAT_EQ(calls[i].volume, expected[i].volume);
        EXPECT_EQ(calls[i].id, expected[i].id);
    }
    EXPECT_NE(id, 0u);
}

// The clock reads 0.45 s, 0.55 s, 1.05 s and 11.05 s at the checks. The 0.5 s effect ends between
// the first two, the missing file with its assumed 1 s before the third, and the looping one is
// still playing at the last.
TEST_F(AudioEngineTest, AnEffectPlaysUntilItsLengthHasPassedOnTheGameClock) {
    const unsigned half = audio()->playEffect("Sound/half.ogg");
    const unsigned looped = audio()->playEffect("Sound/half.ogg", true);
    const unsigned unreadable = audio()->playEffect("Sound/none.ogg");  // default length, 1 s
    EXPECT_TRUE(audio()->isEffectPlaying(half));
    advance(0.45);
    EXPECT_TRUE(audio()->isEffectPlaying(half));
    advance(0.1);
    EXPECT_FALSE(audio()->isEffectPlaying(half));
    EXPECT_TRUE(audio()->isEffectPlaying(unreadable));
    advance(0.5);
    EXPECT_FALSE(audio()->isEffectPlaying(unreadable));
    advance(10);
    EXPECT_TRUE(audio()->isEffectPlaying(looped)) << "a looping effect plays until stopped";
}

TEST_F(AudioEngineTest, StopEndsOnlyTheEffectItNames) {
    // The same file played twice gives two ids, so stopping acts on one playback and not on the
    // file.
    const unsigned a = audio()->playEffect("Sound/two.ogg");
    const unsigned b = audio()->playEffect("Sound/two.ogg");
    EXPECT_NE(a, b);
    audio()->stopEffect(a);
    EXPECT_FALSE(audio()->isEffectPlaying(a));
    EXPECT_TRUE(audio()->isEffectPlaying(b));
    audio()->stopEffect(a);       // twice: nothing happens
    audio()->stopEffect(0);       // "no effect"
    audio()->stopEffect(12345);   // never handed out
    EXPECT_TRUE(audio()->isEffectPlaying(b));
    audio()->stopAllEffects();
    EXPECT_FALSE(audio()->isEffectPlaying(b));
    EXPECT_FALSE(audio()->isEffectPlaying(0));
}

// Five seconds are ten lengths of the file, so only looping can keep it playing; without looping,
// 0.6 s is enough to outlast its 0.5 s.
TEST_F(AudioEngineTest, MusicPlaysUntilStoppedOrOverWhenNotLooping) {
    audio()->playBackgroundMusic("Sound/half.ogg", true);
    advance(5);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    audio()->stopBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    audio()->playBackgroundMusic("Sound/half.ogg", false);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    advance(0.6);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
}

// Only 0.3 s and 0.25 s count towards the 0.5 s length. If the 5 s spent paused counted too, the
// effect would be over at resumeAll.
TEST_F(AudioEngineTest, PausedSoundsDoNotRunOut) {
    const unsigned id = audio()->playEffect("Sound/half.ogg");
    advance(0.3);
    audio()->pauseAll();
    advance(5);
    audio()->resumeAll();
    EXPECT_TRUE(audio()->isEffectPlaying(id));
    advance(0.25);
    EXPECT_FALSE(audio()->isEffectPlaying(id));
}

TEST_F(AudioEngineTest, EffectArgumentsReachTheBackendInRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float pitch, pan, gain;
        float wantPitch, wantPan, wantGain;
    };
    // Pan is limited to -1 to 1, gain to 0 to 1 and pitch to at most 4. A pitch of -2 is not
    // raised to a lower bound but replaced by 1, and NaN in all three arguments becomes 1, 0 and
    // 1.
    const Case cases[] = {
        {1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f},
        {nan, nan, nan, 1.0f, 0.0f, 1.0f},
        {-2.0f, -5.0f, -1.0f, 1.0f, -1.0f, 0.0f},
        {100.0f, 5.0f, 9.0f, 4.0f, 1.0f, 1.0f},
        {0.5f, 0.25f, 0.5f, 0.5f, 0.25f, 0.5f},
    };
    for (const Case& c : cases) {
        audio()->playEffect("Sound/half.ogg", false, c.pitch, c.pan, c.gain);
        const AudioCall& call = rec()->calls().back();
        EXPECT_FLOAT_EQ(call.pitch, c.wantPitch) << c.pitch;
        EXPECT_FLOAT_EQ(call.pan, c.wantPan) << c.pan;
        EXPECT_FLOAT_EQ(call.gain, c.wantGain) << c.gain;
    }
}

TEST_F(AudioEngineTest, VolumesAreKeptBetweenZeroAndOne) {
    const std::pair<float, float> cases[] = {{0.5f, 0.5f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {0.0f, 0.0f}};
    for (const auto& c : cases) {
        audio()->setEffectsVolume(c.first);
        audio()->setBackgroundMusicVolume(c.first);
        EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), c.second) << c.first;
        EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), c.second) << c.first;
    }
}

TEST_F(AudioEngineTest, BadNamesAreLoggedNotFatal) {
    EXPECT_EQ(audio()->playEffect(""), 0u);
    audio()->playBackgroundMusic("", true);
    EXPECT_TRUE(logged("playEffect without a file name"));
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());

    // A name that is nowhere is reported once and passed on as given.
    audio()->playEffect("Sound/missing.ogg");
    audio()->playEffect("Sound/missing.ogg");
    size_t reports = 0;
    // The comparison yields 0 or 1, so the sum is the number of matching lines; two plays of the
    // same missing name must give just one.
    for (const std::string& l : logLines) reports += l.find("\"Sound/missing.ogg\" is not in the asset search paths") != std::string::npos;
    EXPECT_EQ(reports, 1u);
    EXPECT_EQ(rec()->callsOf("playEffect").back().path, "Sound/missing.ogg");
}

TEST_F(AudioEngineTest, NoSoundDeviceMeansRecordingAndOneLogLine) {
    // SDL reads the driver name when audio is opened, so it is set before the switch and removed
    // right after, or later tests would inherit it.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(AudioEngine::useDeviceBackend());
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_STREQ(audio()->backendName(), "recording");
    ASSERT_NE(rec(), nullptr);
    EXPECT_TRUE(logged("audio: no sound device"));
    EXPECT_NE(audio()->playEffect("Sound/half.ogg"), 0u);
}

TEST_F(AudioEngineTest, TheMixerBackendPlaysOnADummyDevice) {
    const char* root = std::getenv("TAVRIN_RESOURCES");
    const std::string real = root ? std::string(root) + "/Sound/android/button.ogg" : "";
    // A real game sound is needed because the fixture's own files carry filler bytes that cannot
    // be decoded; without one the test is skipped, not failed.
    if (real.empty() || !eng::FileUtils::getInstance()->isFileExist(real)) GTEST_SKIP() << "no game sound";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Kept in a variable so that the environment is restored before a failing assertion can leave
    // the test.
    const bool opened = AudioEngine::useDeviceBackend();
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(opened);
    EXPECT_STREQ(audio()->backendName(), "SDL2_mixer");
    EXPECT_EQ(rec(), nullptr);

    const unsigned id = audio()->playEffect(real, true, 1.0f, 0.5f, 0.8f);
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(audio()->isEffectPlaying(id));
    audio()->stopEffect(id);
    EXPECT_FALSE(audio()->isEffectPlaying(id));

    audio()->playBackgroundMusic(real, true);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    audio()->stopBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());

    // Unlike the recording backend, which hands out an id even for a missing file, the mixer has
    // to load the sound and reports failure with 0.
    EXPECT_EQ(audio()->playEffect(dir.path() + "/Sound/half.ogg"), 0u) << "undecodable: no id";
    EXPECT_TRUE(logged("audio: cannot load effect"));
    AudioEngine::useRecordingBackend();  // closes the device
    EXPECT_STREQ(audio()->backendName(), "recording");
}

}  // namespace
