#pragma once
// Plays a frame animation on a sprite: frame floor(t / delay) mod frames
// for frames x delay x loops seconds.
#include "engine/actions/ActionInterval.h"
#include "engine/anim/Animation.h"

namespace eng {

class Animate : public ActionInterval {
public:
    // Null (and a log line) without an animation.
    static Animate* create(Animation* animation);
    bool init(Animation* animation);

    Animation* getAnimation() const { return animation_.get(); }
    // Index of the frame shown last, -1 before the first.
    int getCurrentFrameIndex() const { return currentFrame_; }

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    Animate* clone() const override;
    Animate* reverse() const override;

private:
    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> originalFrame_;
    int currentFrame_ = -1;
    bool warnedTarget_ = false;
};

}  // namespace eng
