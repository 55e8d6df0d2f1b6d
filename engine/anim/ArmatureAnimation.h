#pragma once
// Plays an armature's movements on the director's clock and reports them:
// movement events (start, complete, loop complete) and the frame events of
// key frames (docs/formats/armature.md).
#include <string>

#include "engine/anim/ArmatureData.h"
#include "engine/anim/ArmatureTypes.h"
#include "engine/base/Ref.h"

namespace eng {

class ArmatureAnimation : public Ref {
public:
    explicit ArmatureAnimation(Armature* armature);

    // -1 takes the movement's own blend-in and loop setting; loop 0 plays
    // once, loop > 0 loops for ever. Unknown names are logged and ignored.
    void play(const std::string& name, int durationTo = -1, int loop = -1);
    void playWithIndex(int index, int durationTo = -1, int loop = -1);
    // Halts on the current pose.
    void stop();
    void pause();
    void resume();
    // From play until stop, pause or the end of a movement played once.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isComplete() const { return complete_; }

    const std::string& getCurrentMovementID() const;
    int getCurrentFrameIndex() const;
    int getMovementCount() const;
    // Frames as they stand; > 1 faster.
    void setSpeedScale(float scale) { speedScale_ = scale >= 0 ? scale : 0; }
    float getSpeedScale() const { return speedScale_; }

    void setMovementEventCallFunc(MovementEventCallback callback) { movementCallback_ = std::move(callback); }
    void setFrameEventCallFunc(FrameEventCallback callback) { frameCallback_ = std::move(callback); }

    // Advances by dt seconds (the armature calls it every frame).
    void update(float dt);

private:
    void start(int movement, int durationTo, int loop);
    void applyPose();
    // Fires the frame events of key frames in (from, to], or [from, to]
    // when `inclusive`. False when a callback started something else.
    bool fireFrameEvents(double from, double to, bool inclusive);
    bool emitMovement(MovementEventType type);

    Armature* armature_;  // owns this
    int movement_ = -1;
    double frame_ = 0;          // playhead, in frames
    double sinceStart_ = 0;     // frames since play, for the blend-in
    int blendFrames_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool complete_ = false;
    bool startPending_ = false;
    bool atStart_ = false;      // events on the playhead's frame still to fire
    float speedScale_ = 1;
    unsigned generation_ = 0;   // bumped by every play and stop
    std::vector<ArmatureBoneSample> blendFrom_;

    MovementEventCallback movementCallback_;
    FrameEventCallback frameCallback_;
};

}  // namespace eng
