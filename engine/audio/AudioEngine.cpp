/*
 * Passes sound calls on to one replaceable backend after making their arguments fit for it: file
 * names become full paths, and volumes, pitch and pan are forced into range. Work starts on a
 * recording backend, and useDeviceBackend() swaps in the mixer if that opens. Both volumes are
 * also kept here, so they survive a change of backend. The forwarding methods use backend_ without
 * a check, so it must be set again before any switch returns.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace eng {
namespace {
AudioEngine* g_audio = nullptr;

// Only NaN differs from itself, and std::clamp would hand it back unchanged, so it becomes full
// volume. 1.7 gives 1 and -0.2 gives 0.
float clampVolume(float v) { return v != v ? 1.0f : std::clamp(v, 0.0f, 1.0f); }

// What a backend may be given: the mixer turns these into integers, where
// NaN or a huge value would be undefined.
float safePitch(float p) { return (p != p || p <= 0.0f) ? 1.0f : std::min(p, 4.0f); }
float safePan(float p) { return p != p ? 0.0f : std::clamp(p, -1.0f, 1.0f); }
}  // namespace

AudioEngine* AudioEngine::getInstance() {
    if (!g_audio) g_audio = new AudioEngine();
    return g_audio;
}

void AudioEngine::destroyInstance() {
    delete g_audio;
    g_audio = nullptr;
}

AudioEngine::AudioEngine() { setBackend(std::unique_ptr<AudioBackend>(new RecordingAudioBackend())); }

// Defined here, where AudioBackend is a complete type: the header only forward declares it, and
// unique_ptr needs the full type to delete it.
AudioEngine::~AudioEngine() = default;

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_.reset();  // a device backend closes the device before the next opens it
    backend_ = std::move(backend);
    recording_ = dynamic_cast<RecordingAudioBackend*>(backend_.get());
    backend_->setBackgroundMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
    // The two volume calls above were recorded too; clearing them lets the list start with the
    // game's own calls.
    if (recording_) recording_->clearCalls();
}

void AudioEngine::useRecordingBackend() {
    getInstance()->setBackend(std::unique_ptr<AudioBackend>(new RecordingAudioBackend()));
}

bool AudioEngine::useDeviceBackend() {
    AudioEngine* audio = getInstance();
    // No recording backend means the device is already in use, so a second call neither reopens it
    // nor cuts off its sounds.
    if (!audio->recording_) return true;
    // From here until setBackend() runs, recording_ points at a destroyed object, so both ways out
    // go through that method.
    audio->backend_.reset();
    std::string error;
    std::unique_ptr<MixerAudioBackend> mixer = MixerAudioBackend::open(error);
    if (!mixer) {
        log("audio: no sound device (%s), sounds are recorded instead of played", error.c_str());
        audio->setBackend(std::unique_ptr<AudioBackend>(new RecordingAudioBackend()));
        return false;
    }
    audio->setBackend(std::move(mixer));
    return true;
}

RecordingAudioBackend* AudioEngine::recording() { return getInstance()->recording_; }

const char* AudioEngine::backendName() const { return backend_->name(); }

// Callers take an empty result as "do nothing". A name that is not found is logged once, as
// missing_ remembers it, but is still looked up on each call.
std::string AudioEngine::resolve(const std::string& path, const char* what) const {
    if (path.empty()) {
        log("audio: %s without a file name, ignored", what);
        return std::string();
    }
    const std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (!full.empty()) return full;
    // Passed on as given: the device backend logs that it cannot load it,
    // the recording backend still records the call.
    if (missing_.insert(path).second) log("audio: \"%s\" is not in the asset search paths", path.c_str());
    return path;
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
    const std::string full = resolve(path, "preloadBackgroundMusic");
    if (!full.empty()) backend_->preloadBackgroundMusic(full);
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    const std::string full = resolve(path, "playBackgroundMusic");
    if (!full.empty()) backend_->playBackgroundMusic(full, loop);
}

void AudioEngine::stopBackgroundMusic() { backend_->stopBackgroundMusic(); }

bool AudioEngine::isBackgroundMusicPlaying() const { return backend_->isBackgroundMusicPlaying(); }

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    backend_->setBackgroundMusicVolume(musicVolume_);
}

void AudioEngine::preloadEffect(const std::string& path) {
    const std::string full = resolve(path, "preloadEffect");
    if (!full.empty()) backend_->preloadEffect(full);
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    const std::string full = resolve(path, "playEffect");
    if (full.empty()) return 0;
    return backend_->playEffect(full, loop, safePitch(pitch), safePan(pan), clampVolume(gain));
}

void AudioEngine::stopEffect(unsigned id) {
    // 0 is what playEffect() returns when nothing started, so callers may pass its result straight
    // back.
    if (id != 0) backend_->stopEffect(id);
}

void AudioEngine::stopAllEffects() { backend_->stopAllEffects(); }

bool AudioEngine::isEffectPlaying(unsigned id) const { return id != 0 && backend_->isEffectPlaying(id); }

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    backend_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::pauseAll() { backend_->pauseAll(); }

void AudioEngine::resumeAll() { backend_->resumeAll(); }

}  // namespace eng
