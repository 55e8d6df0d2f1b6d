#pragma once
// The audio backend that plays through the sound device with SDL2_mixer:
// one music stream (Mix_Music, decoded while it plays) and effects decoded
// into memory once (Mix_Chunk) and mixed on their own channels.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace eng {

class MixerAudioBackend : public AudioBackend {
public:
    // Opens the sound device; null (with the reason in `error`) when there is
    // none or SDL2_mixer cannot decode Ogg Vorbis.
    static std::unique_ptr<MixerAudioBackend> open(std::string& error);
    ~MixerAudioBackend() override;

    const char* name() const override { return "SDL2_mixer"; }

    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;

    void preloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    bool isEffectPlaying(unsigned id) const override;
    void setEffectsVolume(float volume) override;

    void pauseAll() override;
    void resumeAll() override;

private:
    MixerAudioBackend() = default;
    _Mix_Music* music(const std::string& path);
    Mix_Chunk* chunk(const std::string& path);
    // The channel an effect id still owns, or -1.
    int channelOf(unsigned id) const;
    void applyChannelVolume(int channel);

    std::map<std::string, _Mix_Music*> musics_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<unsigned, int> effectChannels_;
    std::vector<unsigned> channelOwners_;  // effect id per channel, 0 = free
    std::vector<float> channelGains_;
    unsigned nextId_ = 1;
    float effectsVolume_ = 1;
    bool pitchWarned_ = false;
};

}  // namespace eng
