#pragma once
// An audio backend that plays nothing and writes down every call, for tests
// and for runs without a sound device.
//
// An effect counts as playing from its start until it is stopped or, unless
// it loops, until its length has passed on the director's game clock. The
// length comes from the Ogg Vorbis headers of the file; a file that cannot
// be read lasts `kDefaultLength` seconds. Non-looping music works the same.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace eng {

struct AudioCall {
    std::string op;    // the backend operation's name, e.g. "playEffect"
    std::string path;  // empty for calls without a path
    bool loop = false;
    float pitch = 0, pan = 0, gain = 0;
    float volume = 0;  // for the set...Volume calls
    unsigned id = 0;   // the effect id handed out or passed in
};

class RecordingAudioBackend : public AudioBackend {
public:
    static constexpr double kDefaultLength = 1.0;

    const char* name() const override { return "recording"; }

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

    const std::vector<AudioCall>& calls() const { return calls_; }
    // The calls of one operation, in order.
    std::vector<AudioCall> callsOf(const std::string& op) const;
    void clearCalls() { calls_.clear(); }
    // The length the backend uses for a file (seconds).
    double lengthOf(const std::string& path);

private:
    struct Sound {
        std::string path;
        bool loop = false;
        double start = 0;   // game time it started, shifted by pauses
        double length = 0;
        bool active = false;
    };
    double now() const;
    bool isSounding(const Sound& sound) const;
    AudioCall& record(const std::string& op, const std::string& path = std::string());

    std::vector<AudioCall> calls_;
    std::map<std::string, double> lengths_;
    Sound music_;
    std::map<unsigned, Sound> effects_;
    unsigned nextId_ = 1;
    bool paused_ = false;
    double pausedAt_ = 0;
};

}  // namespace eng
