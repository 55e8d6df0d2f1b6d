/*
 * Holds the frame list and timing that Animate plays.
 */
#include "engine/anim/Animation.h"

namespace eng {

Animation* Animation::create() { return createAndInit(new Animation()); }

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    return createAndInit(new Animation(), frames, delayPerUnit, loops);
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    // Appends, so a second init() would add to the frames already held.
    for (SpriteFrame* f : frames) addSpriteFrame(f);
    setDelayPerUnit(delayPerUnit);
    loops_ = loops;
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) frames_.emplace_back(frame);
}

float Animation::getDuration() const {
    // Four frames at 0.1 s with 2 loops last 0.8 s; without frames the duration is 0.
    return static_cast<float>(frames_.size()) * delayPerUnit_ * static_cast<float>(loops_ ? loops_ : 1);
}

}  // namespace eng
