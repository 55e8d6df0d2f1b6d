/*
 * Turns the progress of an interval action into a frame index and sets that frame on the target
 * sprite when the index changes. startWithTarget() resets the state and shows the first frame;
 * stop() can put the earlier frame back.
 */
#include "engine/anim/Animate.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace eng {

Animate* Animate::create(Animation* animation) { return createAndInit(new Animate(), animation); }

bool Animate::init(Animation* animation) {
    if (!animation) {
        logError("Animate: no animation given");
        return false;
    }
    // Shared, not copied: update() reads frames, delay and loops live, while the duration is taken
    // once here.
    animation_ = animation;
    return initWithDuration(animation->getDuration());
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Forces update(0) to set a frame even if the previous run ended on the same index.
    currentFrame_ = -1;
    Sprite* sprite = dynamic_cast<Sprite*>(target);
    if (!sprite && !warnedTarget_) {
        logError("Animate: the target is not a sprite; nothing will show");
        warnedTarget_ = true;
    }
    // Must be saved before update(0) replaces the sprite's frame.
    originalFrame_ = sprite && animation_->getRestoreOriginalFrame() ? sprite->getSpriteFrame() : nullptr;
    update(0);
}

void Animate::update(float progress) {
    Sprite* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->getFrames();
    if (!sprite || frames.empty()) return;
    const float delay = animation_->getDelayPerUnit();
    const unsigned loops = animation_->getLoops() ? animation_->getLoops() : 1;
    const size_t total = frames.size() * loops;
    // The step count in the whole run; the end shows the last frame.
    size_t step = delay > 0 ? static_cast<size_t>(std::floor(progress * getDuration() / delay + 1e-4f)) : total - 1;
    // With 4 frames, delay 0.1 and 2 loops lasting 0.8 s, progress 0.5 gives step 4, index 0 of
    // the second loop. Progress 1 gives step 8, cut to 7, so the last frame stays instead of
    // wrapping to the first.
    if (step >= total) step = total - 1;
    const int index = static_cast<int>(step % frames.size());
    if (index != currentFrame_) {
        sprite->setSpriteFrame(frames[index].get());
        currentFrame_ = index;
    }
}

void Animate::stop() {
    if (Sprite* sprite = dynamic_cast<Sprite*>(target_)) {
        if (originalFrame_) sprite->setSpriteFrame(originalFrame_.get());
    }
    originalFrame_ = nullptr;
    ActionInterval::stop();
}

Animate* Animate::clone() const { return create(animation_.get()); }

Animate* Animate::reverse() const {
    std::vector<SpriteFrame*> frames;
    for (auto it = animation_->getFrames().rbegin(); it != animation_->getFrames().rend(); ++it)
        frames.push_back(it->get());
    Animation* reversed = Animation::createWithSpriteFrames(frames, animation_->getDelayPerUnit(), animation_->getLoops());
    reversed->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(reversed);
}

}  // namespace eng
