#include "Core/SoundManage.h"

#include <string>

#include "Core/SaveManage.h"
#include "engine/audio/AudioEngine.h"
#include "engine/files/FileUtils.h"

namespace {
eng::AudioEngine* audio() { return eng::AudioEngine::getInstance(); }

// The full path of a sound; a file that is missing keeps its asset name so
// the audio engine reports it by that name.
std::string fullPath(RES_SOUND_ID id) {
    const std::string name = SoundMapping::getSoundPath(id);
    if (name.empty()) return name;
    const std::string full = eng::FileUtils::getInstance()->fullPathForFilename(name);
    return full.empty() ? name : full;
}
}  // namespace

SoundManage::SoundManage() {
    m_bSoundOn = SaveManage::instance()->getBoolSave(SAVE_IS_SOUND_ON, true);
    audio()->preloadBackgroundMusic(fullPath(SOUND_MUSIC_MIAN));
    for (int id = SOUND_BUTTON; id <= SOUND_MUSIC_PLAY; ++id) audio()->preloadEffect(fullPath(RES_SOUND_ID(id)));
}

void SoundManage::playMusic(RES_SOUND_ID id) {
    if (!m_bSoundOn || audio()->isBackgroundMusicPlaying()) return;
    audio()->playBackgroundMusic(fullPath(id), true);
}

void SoundManage::stopMusic() { audio()->stopBackgroundMusic(); }

void SoundManage::playSound(RES_SOUND_ID id, bool remember, bool loop) {
    unsigned effect = 0;
    if (m_bSoundOn) effect = audio()->playEffect(fullPath(id), loop, 1.0f, 0.0f, 1.0f);
    if (!remember) return;
    if (m_bSoundOn) m_uRememberedEffect = effect;
    m_bRememberedLoop = loop;
    m_eRememberedSound = id;
    m_bHasRememberedSound = true;
}

void SoundManage::stopSound() {
    // With the sound off nothing plays, but the remembered effect is still
    // forgotten: a loop whose tool was put away must not start again when the
    // sound is switched back on.
    if (!m_bSoundOn) {
        // Its effect was stopped when the sound went off; the id goes too.
        m_uRememberedEffect = 0;
        m_bHasRememberedSound = false;
        return;
    }
    if (m_uRememberedEffect == 0) return;
    audio()->stopEffect(m_uRememberedEffect);
    m_uRememberedEffect = 0;
    m_bHasRememberedSound = false;
}

void SoundManage::stopSound_Special(RES_SOUND_ID id) {
    if (m_bHasRememberedSound && m_eRememberedSound == id) stopSound();
}

void SoundManage::stopSound(unsigned effectId) {
    if (m_bSoundOn) audio()->stopEffect(effectId);
}

void SoundManage::setSoundOn(bool on) {
    const bool wasOn = m_bSoundOn;
    m_bSoundOn = on;
    // Pressing the switch's current state again changes nothing (it must not
    // silence the music that is playing).
    if (wasOn == on) {
        SaveManage::instance()->setBoolSave(SAVE_IS_SOUND_ON, on);
        return;
    }
    if (wasOn) {
        if (audio()->isBackgroundMusicPlaying()) audio()->stopBackgroundMusic();
        // Stopped but still remembered, so that it can start again.
        if (m_uRememberedEffect != 0) audio()->stopEffect(m_uRememberedEffect);
    } else {
        playMusic(SOUND_MUSIC_MIAN);
        if (m_bHasRememberedSound && m_bRememberedLoop) playSound(m_eRememberedSound, true, true);
    }
    SaveManage::instance()->setBoolSave(SAVE_IS_SOUND_ON, on);
}

float SoundManage::getBackgroundMusicVolume() const { return audio()->getBackgroundMusicVolume(); }
void SoundManage::setBackgroundMusicVolume(float volume) { audio()->setBackgroundMusicVolume(volume); }
float SoundManage::getEffectsVolume() const { return audio()->getEffectsVolume(); }
void SoundManage::setEffectsVolume(float volume) { audio()->setEffectsVolume(volume); }
