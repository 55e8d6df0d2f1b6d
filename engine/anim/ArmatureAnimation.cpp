/*
 * Moves a playhead, counted in frames, through one movement of an armature and turns it into bone
 * poses and callbacks. Starting a movement records the pose being left and applies frame 0 at
 * once; update then converts seconds to frames, fires the events it passes and poses the bones at
 * the new frame. Callbacks run in the middle of update and may start or stop movements, so both
 * bump a generation counter that tells the running update to leave the new state alone.
 */
#include "engine/anim/ArmatureAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Armature.h"
#include "engine/base/Log.h"

namespace eng {

namespace {

// Frame times that add up to a movement's end with float rounding still
// reach it.
constexpr double kFrameEpsilon = 1e-4;
// Wraps handled in one update at most; a huge dt on a tiny looping movement
// must not spin.
constexpr int kMaxWrapsPerUpdate = 64;

float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

ArmatureAnimation::ArmatureAnimation(Armature* armature) : armature_(armature) {}

const std::string& ArmatureAnimation::getCurrentMovementID() const {
    static const std::string kNone;
    const ArmatureData* data = armature_->getArmatureData();
    return movement_ >= 0 && data ? data->movements[movement_].name : kNone;
}

// The epsilon keeps rounding from showing the frame before: 4.99995 gives 5, while 4.5 still gives
// 4.
int ArmatureAnimation::getCurrentFrameIndex() const { return static_cast<int>(std::floor(frame_ + kFrameEpsilon)); }

int ArmatureAnimation::getMovementCount() const {
    const ArmatureData* data = armature_->getArmatureData();
    return data ? static_cast<int>(data->movements.size()) : 0;
}

void ArmatureAnimation::play(const std::string& name, int durationTo, int loop) {
    const ArmatureData* data = armature_->getArmatureData();
    int index = data ? data->findMovement(name) : -1;
    if (index < 0) {
        logError("ArmatureAnimation: armature \"%s\" has no movement \"%s\"", armature_->getName().c_str(),
                 name.c_str());
        return;
    }
    start(index, durationTo, loop);
}

void ArmatureAnimation::playWithIndex(int index, int durationTo, int loop) {
    if (index < 0 || index >= getMovementCount()) {
        logError("ArmatureAnimation: armature \"%s\" has no movement %d (it has %d)", armature_->getName().c_str(),
                 index, getMovementCount());
        return;
    }
    start(index, durationTo, loop);
}

void ArmatureAnimation::start(int movement, int durationTo, int loop) {
    const ArmatureMovementData& m = armature_->getArmatureData()->movements[movement];
    // The pose we leave is where the blend-in starts.
    blendFrom_.clear();
    // Must come before applyPose below, which gives the bones their new poses.
    for (Bone* bone : armature_->getBones()) blendFrom_.push_back(bone->getAnimatedPose());
    blendFrames_ = durationTo < 0 ? m.durationTo : durationTo;
    movement_ = movement;
    loop_ = loop < 0 ? m.loop : loop > 0;
    frame_ = 0;
    sinceStart_ = 0;
    playing_ = true;
    paused_ = false;
    complete_ = false;
    // START waits for the next update, so the callback does not run inside play, and a stop before
    // then cancels it.
    startPending_ = true;
    atStart_ = true;
    ++generation_;
    for (Bone* bone : armature_->getBones()) bone->resetForMovement();
    applyPose();
}

// Keeps the movement and playhead, so both can still be read. The new generation makes an update
// that is in the middle of a callback return early.
void ArmatureAnimation::stop() {
    playing_ = false;
    startPending_ = false;
    ++generation_;
}

void ArmatureAnimation::pause() { paused_ = true; }
void ArmatureAnimation::resume() { paused_ = false; }

void ArmatureAnimation::applyPose() {
    const ArmatureData* data = armature_->getArmatureData();
    if (!data || movement_ < 0) return;
    const ArmatureMovementData& m = data->movements[movement_];
    const auto& bones = armature_->getBones();
    const float frame = static_cast<float>(frame_);
    // Weight of the new pose: 4 frames into a 10-frame blend-in it is 0.4. A loop does not reset
    // sinceStart_, so the blend-in runs once per play.
    const float blend = blendFrames_ > 0 ? static_cast<float>(std::min(1.0, sinceStart_ / blendFrames_)) : 1.f;
    for (size_t i = 0; i < bones.size(); ++i) {
        ArmatureBoneSample s = sampleBoneFrames(m.boneFrames[i], frame);
        if (blend < 1 && i < blendFrom_.size()) {
            const ArmatureBoneSample& a = blendFrom_[i];
            s.offset = Vec2(lerp(a.offset.x, s.offset.x, blend), lerp(a.offset.y, s.offset.y, blend));
            // Angles mix as plain numbers, not along the shorter arc: halfway from 170 to -170 is
            // 0.
            s.rotation = lerp(a.rotation, s.rotation, blend);
            s.scaleX = lerp(a.scaleX, s.scaleX, blend);
            s.scaleY = lerp(a.scaleY, s.scaleY, blend);
            s.opacity = lerp(a.opacity, s.opacity, blend);
        }
        bones[i]->setAnimatedPose(s);
    }
    armature_->updateBoneTransforms();
}

bool ArmatureAnimation::fireFrameEvents(double from, double to, bool inclusive) {
    if (!frameCallback_) return true;
    const ArmatureMovementData& m = armature_->getArmatureData()->movements[movement_];
    struct Pending {
        int frame;
        size_t bone;
        const std::string* name;
    };
    std::vector<Pending> pending;
    for (size_t b = 0; b < m.boneFrames.size(); ++b) {
        for (const ArmatureKeyFrame& k : m.boneFrames[b]) {
            if (k.event.empty()) continue;
            const double f = k.frame;
            // Going from 4 to 6, keys 5 and 6 fire, but 4 only when inclusive. The same epsilon at
            // both ends makes adjoining ranges meet without firing a key twice.
            const bool after = inclusive ? f >= from - kFrameEpsilon : f > from + kFrameEpsilon;
            if (after && f <= to + kFrameEpsilon) pending.push_back({k.frame, b, &k.event});
        }
    }
    // Events were gathered bone by bone; this puts them in playing order, keeping bone order
    // within a frame.
    std::stable_sort(pending.begin(), pending.end(), [](const Pending& a, const Pending& b) { return a.frame < b.frame; });
    const unsigned generation = generation_;
    const int reached = static_cast<int>(std::floor(to + kFrameEpsilon));
    for (const Pending& p : pending) {
        // Copy: the callback may replace the armature's data.
        const std::string name = *p.name;
        // A copy: the callback may set another one, which would destroy
        // this one (and what it captured) while it runs.
        const FrameEventCallback callback = frameCallback_;
        if (callback) callback(armature_->getBones()[p.bone], name, p.frame, reached);
        // The events left over belong to a movement that was replaced or stopped. A pause does not
        // bump the generation, so this update still finishes.
        if (generation != generation_) return false;
    }
    return true;
}

bool ArmatureAnimation::emitMovement(MovementEventType type) {
    if (!movementCallback_) return true;
    const unsigned generation = generation_;
    // Copy: the callback may play another movement.
    const std::string name = getCurrentMovementID();
    // A copy, so that the callback may set another one while it runs.
    const MovementEventCallback callback = movementCallback_;
    callback(armature_, type, name);
    return generation == generation_;
}

void ArmatureAnimation::update(float dt) {
    if (!playing_ || paused_ || movement_ < 0 || !armature_->getArmatureData()) return;
    // The callbacks may remove the armature from the scene; it stays alive
    // until this update is over.
    RefPtr<Armature> guard(armature_);
    if (startPending_) {
        // Cleared before the callback, so that a play from inside it can set the flag again.
        startPending_ = false;
        if (!emitMovement(START)) return;
    }
    const ArmatureMovementData& m = armature_->getArmatureData()->movements[movement_];
    // A quarter second at 24 frames per second and double speed is 12 frames.
    const double step = static_cast<double>(dt) * m.frameRate * speedScale_;
    const double duration = m.duration;
    double from = frame_;
    double to = frame_ + step;
    sinceStart_ += step;

    // A looping movement of zero length takes this branch too: it completes once instead of
    // wrapping without end.
    if (!loop_ || duration <= 0) {
        if (to >= duration - kFrameEpsilon) {
            if (!fireFrameEvents(from, duration, atStart_)) return;
            frame_ = duration;
            atStart_ = false;
            applyPose();
            // The state is final before COMPLETE goes out, so a callback that plays the next
            // movement is not overwritten afterwards.
            playing_ = false;
            complete_ = true;
            emitMovement(COMPLETE);
            return;
        }
        if (!fireFrameEvents(from, to, atStart_)) return;
        atStart_ = false;
        frame_ = to;
        applyPose();
        return;
    }

    int wraps = 0;
    // With duration 10, a step from 8 to 13 fires (8, 10] and reports the loop, then [0, 3]
    // remains. atStart_ is set again so that events on frame 0 fire in the new round too.
    while (to >= duration - kFrameEpsilon && wraps < kMaxWrapsPerUpdate) {
        if (!fireFrameEvents(from, duration, atStart_)) return;
        to = std::max(0.0, to - duration);
        from = 0;
        atStart_ = true;
        ++wraps;
        frame_ = 0;
        if (!emitMovement(LOOP_COMPLETE)) return;
    }
    // Past the limit, whole rounds are skipped without events and only the remainder counts.
    if (wraps == kMaxWrapsPerUpdate) to = std::fmod(to, duration);
    if (!fireFrameEvents(from, to, atStart_)) return;
    atStart_ = false;
    frame_ = to;
    applyPose();
}

}  // namespace eng
