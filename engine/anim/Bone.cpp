/*
 * Places a bone in its armature's space and picks which of its displays is shown. Rest data, the
 * movement's sample and the game's own offset and tint are kept apart and combined only when a
 * transform, opacity or colour is computed. A new sample changes the placement only once
 * updateTransform runs, whereas setPosition asks the armature to refresh its bones at once.
 */
#include "engine/anim/Bone.h"

#include <cmath>

#include "engine/anim/Armature.h"
#include "engine/anim/SpriteFrameCache.h"
#include "engine/base/Log.h"

namespace eng {

Bone::Bone(Armature* armature, const ArmatureBoneData* data, int index)
    : armature_(armature), data_(data), index_(index), display_(data->display) {
    updateTransform();
}

void Bone::setPosition(const Vec2& offset) {
    userOffset_ = offset;
    // Children hang on this bone: the whole armature follows.
    if (armature_) armature_->updateBoneTransforms();
}

void Bone::changeDisplayWithIndex(int index, bool force) {
    if (index < -1 || index >= static_cast<int>(data_->displays.size())) {
        logError("Bone \"%s\": no display %d (it has %zu); display unchanged", data_->name.c_str(), index,
                 data_->displays.size());
        return;
    }
    display_ = index;
    forced_ = force;
}

const ArmatureDisplayData* Bone::getDisplayData() const {
    // The range is tested here too, because the rest display and a sample's display are stored
    // unchecked, unlike an index from changeDisplayWithIndex.
    if (display_ < 0 || display_ >= static_cast<int>(data_->displays.size())) return nullptr;
    return &data_->displays[display_];
}

SpriteFrame* Bone::getDisplayFrame() const {
    const ArmatureDisplayData* d = getDisplayData();
    return d ? SpriteFrameCache::getInstance()->getSpriteFrameByName(d->frameName) : nullptr;
}

uint8_t Bone::getDisplayedOpacity() const {
    float o = armature_ ? armature_->getDisplayedOpacity() : 255.f;
    // Stays in float until one final rounding: bone 128 and rest 128 with the other two at 255
    // give 64.25, so 64.
    o = o * opacity_ / 255.f * data_->opacity / 255.f * pose_.opacity / 255.f;
    return static_cast<uint8_t>(clampf(std::round(o), 0, 255));
}

Color3B Bone::getDisplayedColor() const {
    Color3B a = armature_ ? armature_->getDisplayedColor() : Color3B::WHITE;
    return Color3B(static_cast<uint8_t>(a.r * color_.r / 255), static_cast<uint8_t>(a.g * color_.g / 255),
                   static_cast<uint8_t>(a.b * color_.b / 255));
}

void Bone::setAnimatedPose(const ArmatureBoneSample& sample) {
    pose_ = sample;
    // Displays change when playback reaches a key frame that names one, so a
    // display the game set in between stays until the next such key frame.
    if (sample.setsDisplay && sample.displayKey != lastDisplayKey_) {
        // The key is noted even while forced, so lifting the force does not bring back the current
        // key's display; the next different key does.
        lastDisplayKey_ = sample.displayKey;
        if (!forced_) display_ = sample.display;
    }
}

void Bone::resetForMovement() {
    // Forgets the last key, so that a new movement's key with the same number still counts as a
    // change.
    lastDisplayKey_ = -1;
    if (!forced_) display_ = data_->display;
}

void Bone::updateTransform() {
    const Vec2 position = data_->position + pose_.offset + userOffset_;
    AffineTransform local = AffineTransform::fromPlacement(position, data_->rotation + pose_.rotation, data_->scaleX * pose_.scaleX,
                                          data_->scaleY * pose_.scaleY);
    toArmature_ = parent_ ? parent_->getNodeToArmatureTransform().concat(local) : local;
}

}  // namespace eng
