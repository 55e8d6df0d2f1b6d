/*
 * Play, stop, volume and pause calls are logged as AudioCall entries, and most also update a small
 * model of what would be sounding: one music slot and a map of effects by id. No timer runs for a
 * sound; each query compares its start and length with the director's clock. Pausing freezes that
 * clock, and resuming shifts the start times.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include "engine/audio/OggLength.h"
#include "engine/scene/Director.h"

namespace eng {

double RecordingAudioBackend::now() const {
    // While paused, time stands still for every sound.
    return paused_ ? pausedAt_ : Director::getInstance()->getTotalTime();
}

bool RecordingAudioBackend::isSounding(const Sound& sound) const {
    if (!sound.active) return false;
    // The end is exclusive: a sound started at 10 with length 2.5 still plays at 12.4 but not at
    // 12.5.
    return sound.loop || now() - sound.start < sound.length;
}

// The reference points into calls_, so fill it in before the next record() or clearCalls()
// invalidates it.
AudioCall& RecordingAudioBackend::record(const std::string& op, const std::string& path) {
    calls_.push_back(AudioCall());
    calls_.back().op = op;
    calls_.back().path = path;
    return calls_.back();
}

std::vector<AudioCall> RecordingAudioBackend::callsOf(const std::string& op) const {
    std::vector<AudioCall> out;
    for (const AudioCall& c : calls_)
        if (c.op == op) out.push_back(c);
    return out;
}

double RecordingAudioBackend::lengthOf(const std::string& path) {
    auto it = lengths_.find(path);
    if (it != lengths_.end()) return it->second;
    double length = readOggVorbisLength(path);
    // Covers both the negative failure value and a stream of zero length. The fallback is cached
    // too, so a path is looked up on disk once.
    if (length <= 0) length = kDefaultLength;
    lengths_[path] = length;
    return length;
}

void RecordingAudioBackend::preloadBackgroundMusic(const std::string& path) {
    record("preloadBackgroundMusic", path);
    lengthOf(path);
}

void RecordingAudioBackend::playBackgroundMusic(const std::string& path, bool loop) {
    record("playBackgroundMusic", path).loop = loop;
    music_ = Sound{path, loop, now(), lengthOf(path), true};
}

void RecordingAudioBackend::stopBackgroundMusic() {
    record("stopBackgroundMusic");
    music_.active = false;
}

bool RecordingAudioBackend::isBackgroundMusicPlaying() const { return isSounding(music_); }

void RecordingAudioBackend::setBackgroundMusicVolume(float volume) {
    record("setBackgroundMusicVolume").volume = volume;
}

void RecordingAudioBackend::preloadEffect(const std::string& path) {
    record("preloadEffect", path);
    lengthOf(path);
}

unsigned RecordingAudioBackend::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                           float gain) {
    const unsigned id = nextId_++;
    AudioCall& call = record("playEffect", path);
    call.loop = loop;
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    call.id = id;
    effects_[id] = Sound{path, loop, now(), lengthOf(path), true};
    return id;
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    record("stopEffect").id = id;
    effects_.erase(id);
}

void RecordingAudioBackend::stopAllEffects() {
    record("stopAllEffects");
    effects_.clear();
}

bool RecordingAudioBackend::isEffectPlaying(unsigned id) const {
    auto it = effects_.find(id);
    // Effects that ran out stay in the map until they are stopped, so finding the id is not
    // enough.
    return it != effects_.end() && isSounding(it->second);
}

void RecordingAudioBackend::setEffectsVolume(float volume) { record("setEffectsVolume").volume = volume; }

void RecordingAudioBackend::pauseAll() {
    record("pauseAll");
    if (paused_) return;
    // Read before paused_ is set, since now() would then return the old pausedAt_.
    pausedAt_ = now();
    paused_ = true;
}

void RecordingAudioBackend::resumeAll() {
    record("resumeAll");
    if (!paused_) return;
    // Cleared first so that now() reads the running clock. Paused at 5 and resumed at 8, a sound
    // started at 4 moves to 7 and has still played 1 second.
    paused_ = false;
    const double pause = now() - pausedAt_;
    music_.start += pause;
    for (auto& e : effects_) e.second.start += pause;
}

}  // namespace eng
