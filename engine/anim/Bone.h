#pragma once
// One bone of an armature: where its movement puts it, what the game adds
// to that, and which of its displays (sprite frames) it shows.
#include <string>

#include "engine/anim/ArmatureData.h"
#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/SpriteFrame.h"

namespace eng {

class Armature;

class Bone : public Ref {
public:
    Bone(Armature* armature, const ArmatureBoneData* data, int index);

    const std::string& getName() const { return data_->name; }
    int getIndex() const { return index_; }
    Armature* getArmature() const { return armature_; }
    Bone* getParentBone() const { return parent_; }
    int getZOrder() const { return data_->z; }

    // An offset from where rest pose and movement put the bone, in the
    // parent bone's space; (0, 0) = no change.
    void setPosition(const Vec2& offset);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return userOffset_; }

    // Shows display `index` (-1: none). With `force` the movement's key
    // frames stop changing this bone's display.
    void changeDisplayWithIndex(int index, bool force);
    int getDisplayIndex() const { return display_; }
    bool isDisplayForced() const { return forced_; }
    size_t getDisplayCount() const { return data_->displays.size(); }
    // The frame shown now, or null (no display, or not in the cache).
    SpriteFrame* getDisplayFrame() const;
    const ArmatureDisplayData* getDisplayData() const;

    // The bone's own tint, on top of the armature's and the movement's.
    void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // What the bone is drawn with: armature x bone x rest x movement.
    uint8_t getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;

    // Bone space -> armature space, as of the last pose update.
    const AffineTransform& getNodeToArmatureTransform() const { return toArmature_; }
    Vec2 getWorldPosition() const { return Vec2(toArmature_.tx, toArmature_.ty); }

    // --- driven by the armature ---------------------------------------------
    void setParentBone(Bone* parent) { parent_ = parent; }
    // The movement's values for this bone (rest = a default sample).
    void setAnimatedPose(const ArmatureBoneSample& sample);
    const ArmatureBoneSample& getAnimatedPose() const { return pose_; }
    // Back to the rest display (unless forced) at the start of a movement.
    void resetForMovement();
    // Recomputes toArmature_ from the parent's (parents are updated first).
    void updateTransform();

private:
    Armature* armature_;            // owns the bone
    const ArmatureBoneData* data_;  // kept alive by the armature
    int index_;
    Bone* parent_ = nullptr;

    ArmatureBoneSample pose_;
    Vec2 userOffset_;
    int display_;
    bool forced_ = false;
    int lastDisplayKey_ = -1;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool visible_ = true;
    AffineTransform toArmature_;
};

}  // namespace eng
