/*
 * Builds a bone tree from named armature data and draws each bone's current display frame as a
 * quad. Two lists hold the same bones: bones_ in data order for transforms and ownership,
 * drawOrder_ sorted by z for drawing. Each frame, update() advances the animation, and draw()
 * combines the armature's transform with those of the bones.
 */
#include "engine/anim/Armature.h"

#include <algorithm>
#include <cfloat>

#include "engine/anim/ArmatureDataManager.h"
#include "engine/anim/FrameQuad.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SpriteFrame.h"

namespace eng {

Armature* Armature::create(const std::string& name) { return createAndInit(new Armature(), name); }

bool Armature::init(const std::string& name) {
    if (!Node::init()) return false;
    data_ = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!data_) {
        logError("Armature: no armature \"%s\" in the added files", name.c_str());
        return false;
    }
    setName(name);
    for (size_t i = 0; i < data_->bones.size(); ++i) {
        Bone* bone = new Bone(this, &data_->bones[i], static_cast<int>(i));
        const int parent = data_->bones[i].parent;
        // Only a parent with a lower index is linked, so parents come before children in bones_
        // and one forward pass can update them all. Any other index leaves the bone without a
        // parent.
        if (parent >= 0 && parent < static_cast<int>(i)) bone->setParentBone(bones_[parent]);
        bones_.push_back(bone);
    }
    drawOrder_ = bones_;
    // A stable sort keeps bones of equal z in data order.
    std::stable_sort(drawOrder_.begin(), drawOrder_.end(),
                     [](const Bone* a, const Bone* b) { return a->getZOrder() < b->getZOrder(); });
    animation_ = RefPtr<ArmatureAnimation>(new ArmatureAnimation(this));
    animation_->release();  // the RefPtr holds the only reference
    // The box below is measured from these transforms, so they have to be current first.
    updateBoneTransforms();
    const Rect box = getBoxInArmature();
    setContentSize(box.size);
    scheduleUpdate();
    return true;
}

Armature::~Armature() {
    // Gives back the reference each bone got from new; drawOrder_ holds plain copies and must not
    // release them.
    for (Bone* b : bones_) b->release();
}

Bone* Armature::getBone(const std::string& name) const {
    for (Bone* b : bones_)
        if (b->getName() == name) return b;
    return nullptr;
}

void Armature::updateBoneTransforms() {
    for (Bone* b : bones_) b->updateTransform();
}

Rect Armature::getBoxInArmature() const {
    // Inverted limits let the first rectangle set all four; if no bone contributes, minX stays
    // above maxX and an empty Rect is returned.
    float minX = FLT_MAX, minY = FLT_MAX, maxX = -FLT_MAX, maxY = -FLT_MAX;
    for (const Bone* b : bones_) {
        const ArmatureDisplayData* d = b->getDisplayData();
        SpriteFrame* frame = b->getDisplayFrame();
        if (!d || !frame || !b->isVisible()) continue;
        const Rect local = frameLocalRect(frame, d->anchor);
        // The same chain as in draw(), minus the armature's own transform, so the box follows the
        // drawn quads. Bones with zero opacity still count here, though draw() skips them.
        const AffineTransform t = b->getNodeToArmatureTransform().concat(AffineTransform::translation(d->offset.x, d->offset.y));
        const Rect r = t.applyToRect(local);
        minX = std::min(minX, r.getMinX());
        minY = std::min(minY, r.getMinY());
        maxX = std::max(maxX, r.getMaxX());
        maxY = std::max(maxY, r.getMaxY());
    }
    if (minX > maxX) return Rect();
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

Rect Armature::getBoxInParent() const { return getNodeToParentTransform().applyToRect(getBoxInArmature()); }

void Armature::update(float dt) {
    if (animation_) animation_->update(dt);
}

void Armature::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!renderer) return;
    // Lower z comes first, so later bones cover earlier ones.
    for (const Bone* b : drawOrder_) {
        if (!b->isVisible()) continue;
        const ArmatureDisplayData* d = b->getDisplayData();
        SpriteFrame* frame = b->getDisplayFrame();
        if (!d || !frame || !frame->getTexture()) continue;
        const uint8_t opacity = b->getDisplayedOpacity();
        if (opacity == 0) continue;
        const AffineTransform t = transform.concat(b->getNodeToArmatureTransform())
                                      .concat(AffineTransform::translation(d->offset.x, d->offset.y));
        const Quad q = buildFrameQuad(frame, d->anchor, t, Color4B(b->getDisplayedColor(), opacity));
        renderer->drawQuad(q, frame->getTexture(), nullptr, blend_);
    }
}

}  // namespace eng
