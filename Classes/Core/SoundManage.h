#pragma once
// Plays the background music and the effects by RES_SOUND_ID, honours the
// player's sound switch, and remembers one effect (usually a looping one) so
// that it can be stopped later or started again when the sound comes back on.
#include "Core/Singleton.h"
#include "Core/SoundMapping.h"

class SoundManage : public qiv::Singleton<SoundManage, qiv::RefSingletonBase> {
public:
    // Reads the switch and preloads the menu music and every effect.
    SoundManage();
    ~SoundManage() override = default;

    bool isSoundOn() const { return m_bSoundOn; }

    // Starts the track, looping, only when the sound is on and no music plays;
    // to change tracks, stop the music first.
    void playMusic(RES_SOUND_ID id);
    // Stops the music whatever the switch.
    void stopMusic();

    // Plays an effect when the sound is on. With `remember` the effect becomes
    // the remembered one; its sound and loop flag are kept even with the sound
    // off, so that a looping effect starts when the switch is turned on.
    void playSound(RES_SOUND_ID id, bool remember, bool loop);
    unsigned getSoundId() const { return m_uRememberedEffect; }
    // Stops and forgets the remembered effect. With the sound off there is
    // nothing to stop, but a remembered loop is forgotten all the same.
    void stopSound();
    // stopSound(), but only when the remembered effect is that sound.
    void stopSound_Special(RES_SOUND_ID id);
    // Stops one effect (sound on only); the remembered effect is kept.
    void stopSound(unsigned effectId);

    void setSoundOn(bool on);

    float getBackgroundMusicVolume() const;
    void setBackgroundMusicVolume(float volume);
    float getEffectsVolume() const;
    void setEffectsVolume(float volume);

private:
    bool m_bSoundOn = true;
    unsigned m_uRememberedEffect = 0;
    bool m_bRememberedLoop = false;
    RES_SOUND_ID m_eRememberedSound = SOUND_MUSIC_MIAN;
    // A remembered effect exists (playing, or waiting for the sound to come on).
    bool m_bHasRememberedSound = false;
};
