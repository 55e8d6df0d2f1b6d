#pragma once
// What the audio engine drives: something that plays (or pretends to play)
// one background music track and any number of short effects.
//
// Paths arrive already resolved to full paths. Effect ids are never 0; 0
// means "nothing was started".
#include <string>

namespace eng {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // A short name for log lines ("SDL2_mixer", "recording").
    virtual const char* name() const = 0;

    virtual void preloadBackgroundMusic(const std::string& path) = 0;
    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;

    virtual void preloadEffect(const std::string& path) = 0;
    virtual unsigned playEffect(const std::string& path, bool loop, float pitch, float pan,
                                float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual bool isEffectPlaying(unsigned id) const = 0;
    virtual void setEffectsVolume(float volume) = 0;

    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
};

}  // namespace eng
