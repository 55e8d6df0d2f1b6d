#pragma once
// A bone puppet made from armature data registered with the
// ArmatureDataManager (docs/formats/armature.md). Its origin, where the root
// bones hang, is the node's position; it draws all of its bones' pictures
// itself, in the bones' z-order.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ArmatureAnimation.h"
#include "engine/anim/ArmatureData.h"
#include "engine/anim/Bone.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"

namespace eng {

class Armature : public Node {
public:
    // Null (and a log line) when no added file has an armature of that name.
    static Armature* create(const std::string& name);
    using Node::init;
    bool init(const std::string& name);
    ~Armature() override;

    ArmatureAnimation* getAnimation() const { return animation_.get(); }
    // Null when the armature has no such bone.
    Bone* getBone(const std::string& name) const;
    const std::vector<Bone*>& getBones() const { return bones_; }
    const ArmatureData* getArmatureData() const { return data_.get(); }

    // The box around the pictures as they are posed now, in armature space
    // and in the parent's space (the content size is the rest pose's box).
    Rect getBoxInArmature() const;
    Rect getBoxInParent() const;

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& transform) override;

    // Recomputes every bone's transform, parents first.
    void updateBoneTransforms();

protected:
    Armature() = default;

private:
    std::shared_ptr<const ArmatureData> data_;
    std::vector<Bone*> bones_;      // owned, in file order (parents first)
    std::vector<Bone*> drawOrder_;  // by z, then file order
    RefPtr<ArmatureAnimation> animation_;
    BlendFunc blend_ = BlendFunc::premultiplied();
};

}  // namespace eng
