// The sound switch, the remembered effect and the music rules, against the
// recording audio backend.
#include <gtest/gtest.h>

#include <string>

#include "Core/SaveManage.h"
#include "Core/SoundManage.h"
#include "DataFixture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/files/UserDefault.h"

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    // The size test must come first: the subtraction is unsigned, and for a shorter string it
    // would wrap to a huge position and make compare throw.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class SoundTest : public datatest::DataTest {
protected:
    eng::RecordingAudioBackend* rec() const { return eng::AudioEngine::recording(); }
    // The first call creates the SoundManage, which reads the saved switch and preloads the
    // sounds. Anything that should influence this has to be set up before.
    SoundManage* sound() const { return SoundManage::instance(); }
    // Effects started since the last clearCalls(), by file.
    int started(const char* file, bool loop) const {
        int n = 0;
        // A start counts only if both the file and the loop flag match, so a loop restarted as a
        // single effect would not be counted.
        for (const eng::AudioCall& c : rec()->callsOf("playEffect")) n += endsWith(c.path, file) && c.loop == loop;
        return n;
    }
    int stopped(unsigned id) const {
        int n = 0;
        for (const eng::AudioCall& c : rec()->callsOf("stopEffect")) n += c.id == id;
        return n;
    }
    // Gives the track started last, or an empty string if none was. endsWith() then answers false,
    // so a missing start fails the test without a special case.
    std::string musicPlayed() const {
        auto calls = rec()->callsOf("playBackgroundMusic");
        return calls.empty() ? std::string() : calls.back().path;
    }
};

TEST_F(SoundTest, FreshInstallIsOnAndPreloadsEverySound) {
    EXPECT_TRUE(sound()->isSoundOn());
    EXPECT_EQ(rec()->callsOf("preloadBackgroundMusic").size(), 1u);
    const auto effects = rec()->callsOf("preloadEffect");
    // front() and back() need a list that is not empty, so a wrong count ends the test here.
    ASSERT_EQ(effects.size(), 51u);
    EXPECT_TRUE(endsWith(effects.front().path, "Sound/android/button.ogg"));
    EXPECT_TRUE(endsWith(effects.back().path, "Sound/android/music-play.ogg"));
}

TEST_F(SoundTest, SavedSwitchIsReadAtCreation) {
    // Written straight to the store, before sound() is called for the first time; once the
    // instance exists this would come too late.
    eng::UserDefault::getInstance()->setBoolForKey("IS_SOUND_ON", false);
    EXPECT_FALSE(sound()->isSoundOn());
}

TEST_F(SoundTest, PlayMusicDoesNotSwitchTracks) {
    sound()->playMusic(SOUND_MUSIC_PLAY);
    // Ignored because a track is already playing. Changing the music takes a stopMusic() first, as
    // the lines below do.
    sound()->playMusic(SOUND_MUSIC_MIAN);
    EXPECT_EQ(rec()->callsOf("playBackgroundMusic").size(), 1u);
    EXPECT_TRUE(endsWith(musicPlayed(), "music-play.ogg"));
    EXPECT_TRUE(rec()->callsOf("playBackgroundMusic").back().loop);
    sound()->stopMusic();
    sound()->playMusic(SOUND_MUSIC_MIAN);
    EXPECT_TRUE(endsWith(musicPlayed(), "music-mian.ogg"));
}

TEST_F(SoundTest, TurningTheSoundOnStartsMenuMusicAndTheRememberedLoop) {
    sound()->playMusic(SOUND_MUSIC_PLAY);  // inside the treatment
    // The second argument asks for the effect to be remembered and the third makes it loop. Only
    // an effect with both set comes back when the sound is switched on.
    sound()->playSound(SOUND_XINTIAO, true, true);
    const unsigned first = sound()->getSoundId();
    ASSERT_NE(first, 0u);

    sound()->setSoundOn(false);
    EXPECT_FALSE(eng::AudioEngine::getInstance()->isBackgroundMusicPlaying());
    EXPECT_EQ(stopped(first), 1);
    EXPECT_EQ(sound()->getSoundId(), first);  // stopped but still remembered
    // Forces the next read to come from the file, which shows that setSoundOn() flushed the
    // switch.
    restartSettings();
    EXPECT_FALSE(eng::UserDefault::getInstance()->getBoolForKey("IS_SOUND_ON", true));

    // Leaves only the calls made by switching on, so the first start of the loop is not counted
    // again.
    rec()->clearCalls();
    sound()->setSoundOn(true);
    // The treatment track was playing before, yet switching on always begins with the menu music.
    EXPECT_TRUE(endsWith(musicPlayed(), "music-mian.ogg"));
    EXPECT_EQ(started("xintiao.ogg", true), 1);
    // The restart is a new effect with its own number, so an identifier saved before the switch is
    // of no more use.
    EXPECT_NE(sound()->getSoundId(), first);
    EXPECT_TRUE(eng::UserDefault::getInstance()->getBoolForKey("IS_SOUND_ON", false));
}

TEST_F(SoundTest, LoopRememberedWhileOffStartsWhenSwitchedOn) {
    sound()->setSoundOn(false);
    rec()->clearCalls();
    // With the sound off nothing is played and the identifier stays 0, but the request is still
    // remembered for the next switch-on.
    sound()->playSound(SOUND_XINTIAO, true, true);
    sound()->playSound(SOUND_BUTTON, false, false);
    EXPECT_TRUE(rec()->callsOf("playEffect").empty());
    EXPECT_EQ(sound()->getSoundId(), 0u);
    sound()->setSoundOn(true);
    EXPECT_EQ(started("xintiao.ogg", true), 1);
}

TEST_F(SoundTest, AnEffectThatDoesNotLoopIsNotRestarted) {
    // Remembered but not looping, so switching the sound on again must not repeat it.
    sound()->playSound(SOUND_CAMERA, true, false);
    sound()->setSoundOn(false);
    rec()->clearCalls();
    sound()->setSoundOn(true);
    EXPECT_EQ(started("camera.ogg", false), 0);
}

TEST_F(SoundTest, StoppedLoopStaysStoppedAcrossTheSwitch) {
    sound()->playSound(SOUND_DIDI, true, true);
    // Without an argument this stops the remembered effect and also forgets it, so the switch
    // finds nothing to restart.
    sound()->stopSound();
    EXPECT_EQ(sound()->getSoundId(), 0u);
    sound()->setSoundOn(false);
    rec()->clearCalls();
    sound()->setSoundOn(true);
    EXPECT_EQ(started("didi.ogg", true), 0);
}

// Each row stops something while the sound is off. Forgetting the remembered loop clears its
// identifier and keeps it silent later; stopping a different sound, or nothing, leaves it to be
// restarted.
TEST_F(SoundTest, StoppingWhileOffDecidesWhetherTheLoopComesBack) {
    struct Case {
        const char* name;
        void (*stop)(SoundManage*);
        bool restarts;
    };
    const Case cases[] = {
        {"stopSound", [](SoundManage* s) { s->stopSound(); }, false},
        {"stopSound_Special of it", [](SoundManage* s) { s->stopSound_Special(SOUND_XINTIAO); }, false},
        {"stopSound_Special of another", [](SoundManage* s) { s->stopSound_Special(SOUND_DIDI); }, true},
        {"nothing", [](SoundManage*) {}, true},
    };
    for (const Case& c : cases) {
        // Every round begins with the sound on and ends with stopSound(), so no remembered loop is
        // carried into the next row.
        sound()->setSoundOn(true);
        sound()->playSound(SOUND_XINTIAO, true, true);
        const unsigned first = sound()->getSoundId();
        ASSERT_NE(first, 0u) << c.name;
        sound()->setSoundOn(false);
        c.stop(sound());
        if (c.restarts) {
            EXPECT_EQ(sound()->getSoundId(), first) << c.name;
        } else {
            EXPECT_EQ(sound()->getSoundId(), 0u) << c.name << ": a forgotten effect leaves no id behind";
        }
        rec()->clearCalls();
        sound()->setSoundOn(true);
        EXPECT_EQ(started("xintiao.ogg", true), c.restarts ? 1 : 0) << c.name;
        // The identifier is non-zero exactly when the loop came back.
        EXPECT_EQ(sound()->getSoundId() != 0, c.restarts) << c.name;
        sound()->stopSound();
    }
}

TEST_F(SoundTest, StopSoundSpecialOnlyStopsItsOwnSound) {
    sound()->playSound(SOUND_DIDI, true, true);
    const unsigned didi = sound()->getSoundId();
    // The remembered sound is a different one, so this call does nothing and the loop keeps
    // playing.
    sound()->stopSound_Special(SOUND_TIWENJI);
    EXPECT_EQ(stopped(didi), 0);
    EXPECT_TRUE(eng::AudioEngine::getInstance()->isEffectPlaying(didi));
    sound()->stopSound_Special(SOUND_DIDI);
    EXPECT_EQ(stopped(didi), 1);
    EXPECT_EQ(sound()->getSoundId(), 0u);
}

TEST_F(SoundTest, StoppingOneEffectKeepsTheRememberedOne) {
    sound()->playSound(SOUND_TIME, true, true);
    const unsigned remembered = sound()->getSoundId();
    sound()->playSound(SOUND_NAOLING, false, false);
    // The number is taken from the recorder, because getSoundId() still reports the remembered
    // effect and not this one.
    const unsigned other = rec()->callsOf("playEffect").back().id;
    sound()->stopSound(other);
    EXPECT_EQ(stopped(other), 1);
    EXPECT_EQ(sound()->getSoundId(), remembered);
}

TEST_F(SoundTest, PressingTheCurrentStateAgainKeepsTheMusic) {
    sound()->playMusic(SOUND_MUSIC_MIAN);
    // The sound is on already. Treating this as a real change could interrupt or restart the
    // running track.
    sound()->setSoundOn(true);
    EXPECT_TRUE(eng::AudioEngine::getInstance()->isBackgroundMusicPlaying());
}

TEST_F(SoundTest, VolumesPassThrough) {
    // Two different values, so mixing up the music and effect volumes would show.
    sound()->setBackgroundMusicVolume(0.25f);
    sound()->setEffectsVolume(0.5f);
    EXPECT_FLOAT_EQ(sound()->getBackgroundMusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(sound()->getEffectsVolume(), 0.5f);
}

// Adds nothing to the sandbox; it only groups the settings tests under a suite name of their own.
class SaveTest : public datatest::DataTest {};

TEST_F(SaveTest, ValuesSurviveARestart) {
    SaveManage* save = SaveManage::instance();
    // Nothing is stored yet, so the default passed in comes back.
    EXPECT_EQ(save->getIntSave(SAVE_CURR_ROLE, 7), 7);
    EXPECT_TRUE(save->getBoolSave(SAVE_IS_SOUND_ON, true));
    save->setIntSave(SAVE_CURR_ROLE, 3);
    save->setFloatSave(SAVE_SEL_ROLE, 1.5f);
    restartSettings();  // every write was flushed
    EXPECT_EQ(save->getIntSave(SAVE_CURR_ROLE, 0), 3);
    EXPECT_FLOAT_EQ(save->getFloatSave(SAVE_SEL_ROLE, 0), 1.5f);
    EXPECT_EQ(std::string(SaveMapping::getSaveKey(SAVE_SEL_ROLE)), "SEL_ROLE");
}

TEST_F(SaveTest, QuittingAfterTheLastPatientResetsTheSelection) {
    struct Case {
        int chosen, selAfterQuit;
    };
    // Only patient 5, the last one, sends the selection back to 0. Others keep theirs, and the
    // current role is left as it was in all three rows.
    const Case cases[] = {{5, 0}, {4, 4}, {0, 0}};
    for (const Case& c : cases) {
        SaveManage::instance()->setIntSave(SAVE_CURR_ROLE, c.chosen);
        SaveManage::instance()->setIntSave(SAVE_SEL_ROLE, c.chosen);
        SaveManage::instance()->resetSelectionOnQuit();
        restartSettings();
        // The default of -1 is no valid choice, so a value missing from the file cannot pass as a
        // reset to 0.
        EXPECT_EQ(SaveManage::instance()->getIntSave(SAVE_SEL_ROLE, -1), c.selAfterQuit) << c.chosen;
        EXPECT_EQ(SaveManage::instance()->getIntSave(SAVE_CURR_ROLE, -1), c.chosen);
    }
}

TEST_F(SaveTest, UnknownIdentifiersAreLoggedAndIgnored) {
    // The cast makes an identifier that has no key. The write is dropped, so the read below
    // returns its default of 4 and not the 1 given here.
    SaveManage::instance()->setIntSave(SAVE_ID(9), 1);
    EXPECT_EQ(SaveManage::instance()->getIntSave(SAVE_ID(9), 4), 4);
    EXPECT_GE(logged("SaveMapping: no key for setting 9"), 1u);
    EXPECT_FALSE(eng::UserDefault::getInstance()->hasKey(""));
    EXPECT_EQ(std::string(SoundMapping::getSoundPath(RES_SOUND_ID(52))), "");
    EXPECT_EQ(std::string(SoundMapping::getSoundPath(SOUND_MUSIC_PLAY)), "Sound/android/music-play.ogg");
}

}  // namespace
