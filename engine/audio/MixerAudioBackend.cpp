/*
 * Plays music and effects through SDL2_mixer, keeping each loaded file until the destructor frees
 * it. Each started effect gets a new id, and two tables tie ids to mixer channels: effectChannels_
 * finds the channel of an id, channelOwners_ the latest id on a channel, with 0 for none. They
 * must change together, since the mixer reuses channels and an old id must not reach a newer
 * sound.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/base/Log.h"

namespace eng {
namespace {

constexpr int kChannels = 32;

// MIX_MAX_VOLUME is 128 and the added 0.5 rounds to the nearest step: 0.7 gives 89.6, so 90 and
// not 89.
int toMixerVolume(float v) { return int(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Mix_Init() returns the ready decoders as bits, so the Ogg bit itself is tested. Each failure
    // undoes the steps before it in reverse order.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        error = std::string("no Ogg Vorbis decoder: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    // The tables follow the number of channels granted, not the number asked for.
    const int channels = Mix_AllocateChannels(kChannels);
    backend->channelOwners_.assign(size_t(channels), 0);
    backend->channelGains_.assign(size_t(channels), 1.0f);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    // Playback stops before the data it reads is freed.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& m : musics_) Mix_FreeMusic(m.second);
    for (auto& c : chunks_) Mix_FreeChunk(c.second);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Music* MixerAudioBackend::music(const std::string& path) {
    auto it = musics_.find(path);
    if (it != musics_.end()) return it->second;
    // A failed load is not remembered, so the next call for this path tries, and logs, again.
    Mix_Music* m = Mix_LoadMUS(path.c_str());
    if (!m) {
        logError("audio: cannot load music \"%s\": %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    musics_[path] = m;
    return m;
}

Mix_Chunk* MixerAudioBackend::chunk(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) {
        logError("audio: cannot load effect \"%s\": %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks_[path] = c;
    return c;
}

void MixerAudioBackend::preloadBackgroundMusic(const std::string& path) { music(path); }

void MixerAudioBackend::playBackgroundMusic(const std::string& path, bool loop) {
    Mix_Music* m = music(path);
    if (!m) return;
    // Music takes the number of plays, so 1 is once; Mix_PlayChannel() takes extra repeats, where
    // once is 0. In both, -1 repeats without end.
    if (Mix_PlayMusic(m, loop ? -1 : 1) != 0)
        logError("audio: cannot play music \"%s\": %s", path.c_str(), Mix_GetError());
}

void MixerAudioBackend::stopBackgroundMusic() { Mix_HaltMusic(); }

bool MixerAudioBackend::isBackgroundMusicPlaying() const { return Mix_PlayingMusic() != 0; }

void MixerAudioBackend::setBackgroundMusicVolume(float volume) { Mix_VolumeMusic(toMixerVolume(volume)); }

void MixerAudioBackend::preloadEffect(const std::string& path) { chunk(path); }

unsigned MixerAudioBackend::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                       float gain) {
    Mix_Chunk* c = chunk(path);
    if (!c) return 0;
    if (pitch != 1.0f && !pitchWarned_) {
        // SDL2_mixer cannot change the pitch of a chunk; the effect plays as recorded.
        log("audio: pitch %.2f is not supported by SDL2_mixer, playing at 1.0", pitch);
        pitchWarned_ = true;
    }
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0 || channel >= int(channelOwners_.size())) {
        log("audio: no free channel for \"%s\"", path.c_str());
        // A channel beyond the tables cannot be tracked, so its sound is stopped instead of
        // running on without an id.
        if (channel >= 0) Mix_HaltChannel(channel);
        return 0;
    }
    const unsigned id = nextId_++;
    // An effect that ended by itself leaves its id in both tables until its channel is reused.
    // Without this erase effectChannels_ would keep an entry for each of them.
    if (channelOwners_[size_t(channel)] != 0) effectChannels_.erase(channelOwners_[size_t(channel)]);
    channelOwners_[size_t(channel)] = id;
    channelGains_[size_t(channel)] = std::clamp(gain, 0.0f, 1.0f);
    effectChannels_[id] = channel;
    applyChannelVolume(channel);
    pan = std::clamp(pan, -1.0f, 1.0f);
    // The side panned towards stays at 255 and the other fades: pan 0.5 gives left 127 and right
    // 255, pan -1 gives 255 and 0.
    const Uint8 left = Uint8(255 * (pan > 0 ? 1 - pan : 1));
    const Uint8 right = Uint8(255 * (pan < 0 ? 1 + pan : 1));
    Mix_SetPanning(channel, left, right);
    return id;
}

int MixerAudioBackend::channelOf(unsigned id) const {
    auto it = effectChannels_.find(id);
    if (it == effectChannels_.end()) return -1;
    return channelOwners_[size_t(it->second)] == id ? it->second : -1;
}

void MixerAudioBackend::applyChannelVolume(int channel) {
    Mix_Volume(channel, toMixerVolume(channelGains_[size_t(channel)] * effectsVolume_));
}

void MixerAudioBackend::stopEffect(unsigned id) {
    // Looked up before the erase, which removes the entry channelOf() reads.
    const int channel = channelOf(id);
    effectChannels_.erase(id);
    if (channel < 0) return;
    channelOwners_[size_t(channel)] = 0;
    Mix_HaltChannel(channel);
}

void MixerAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
    effectChannels_.clear();
    std::fill(channelOwners_.begin(), channelOwners_.end(), 0u);
}

bool MixerAudioBackend::isEffectPlaying(unsigned id) const {
    const int channel = channelOf(id);
    // Mix_Playing() also counts a paused channel, so an effect still counts as playing after
    // pauseAll().
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void MixerAudioBackend::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    // Running effects change too, each keeping its own gain: gain 0.5 at volume 0.5 gives 0.25,
    // which is 32 of 128.
    for (int ch = 0; ch < int(channelOwners_.size()); ++ch) applyChannelVolume(ch);
}

void MixerAudioBackend::pauseAll() {
    Mix_PauseMusic();
    Mix_Pause(-1);
}

void MixerAudioBackend::resumeAll() {
    Mix_ResumeMusic();
    Mix_Resume(-1);
}

}  // namespace eng
