#pragma once
// The game's sound: one background music track and short effects, by file
// name. Names are resolved through the file utilities' search paths before
// they reach the backend.
//
// Two backends: SDL2_mixer plays through the sound device; the recording
// backend plays nothing and writes every call down. The engine starts with
// the recording backend (tests, headless runs); the desktop runner asks for
// the device with useDeviceBackend(), which falls back to recording with one
// log line when there is no device.
//
// Effect ids start at 1; 0 means nothing was started. Volumes are 0..1.
#include <memory>
#include <set>
#include <string>

namespace eng {

class AudioBackend;
class RecordingAudioBackend;

class AudioEngine {
public:
    static AudioEngine* getInstance();
    static void destroyInstance();

    // Replaces the backend with a fresh recording one (its call list empty).
    static void useRecordingBackend();
    // Switches to the sound device; false when there is none, and the
    // recording backend is used instead.
    static bool useDeviceBackend();
    // The recording backend in use, or null when the device plays.
    static RecordingAudioBackend* recording();
    const char* backendName() const;

    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop);
    void stopBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    void preloadEffect(const std::string& path);
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned id);
    void stopAllEffects();
    bool isEffectPlaying(unsigned id) const;
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    // The app going to and coming back from the background.
    void pauseAll();
    void resumeAll();

private:
    AudioEngine();
    ~AudioEngine();
    void setBackend(std::unique_ptr<AudioBackend> backend);
    // The full path of an asset name; empty (with a log line) for an empty name.
    std::string resolve(const std::string& path, const char* what) const;

    std::unique_ptr<AudioBackend> backend_;
    RecordingAudioBackend* recording_ = nullptr;  // backend_ when it records
    mutable std::set<std::string> missing_;  // names already reported missing
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
};

}  // namespace eng
