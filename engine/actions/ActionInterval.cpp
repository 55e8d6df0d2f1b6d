/*
 * Animates node properties over time. step() adds up the frame times and passes the elapsed
 * seconds to updateAtTime(); the subclasses' update() then receives progress, normally 0 to 1, and
 * writes the property. Start values are read in startWithTarget(), not at creation, so an action
 * begins from whatever state the node has by then and can be run again. That call must therefore
 * come before any update. Progress from an ease may leave 0 to 1, and several methods below allow
 * for that.
 */
#include "engine/actions/ActionInterval.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace eng {
namespace {

// Does not clamp t: beyond 0 to 1 it carries on along the same line, which lets an overshooting
// ease go past the end value.
float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Fading from 0 to 255 at t = 1.2 gives 306, held at 255. Without the clamp, casting an
// out-of-range float to a byte would be undefined.
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    const float v = std::round(lerp(a, b, t));
    return static_cast<uint8_t>(clampf(v, 0, 255));
}

}  // namespace

// --- ActionInterval ----------------------------------------------------------

bool ActionInterval::initWithDuration(float seconds) {
    if (!(seconds >= 0)) {  // also catches NaN
        logError("ActionInterval: bad duration %f, using 0", static_cast<double>(seconds));
        seconds = 0;
    }
    setDuration(seconds);
    elapsed_ = 0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

// A zero or negative dt adds nothing but still updates. With a duration of 1, going from 0.95 by
// 0.1 gives 1.05, which is done, so the update gets 1 and not 1.05.
void ActionInterval::step(float dt) {
    if (dt > 0) elapsed_ += dt;
    // The last step lands exactly on the end, whatever the rounding of dt.
    updateAtTime(isDone() ? duration_ : elapsed_);
}

// The tolerance absorbs rounding in the summed frame times, which could otherwise cost one more
// frame. A duration of 0 is done from the start.
bool ActionInterval::isDone() const { return elapsed_ >= duration_ - TIME_EPSILON; }

// The "to" actions other than the fades in and out end up here, as they know only their end value
// before they start.
ActionInterval* ActionInterval::reverse() const {
    logError("ActionInterval::reverse: this action has no reverse");
    return nullptr;
}

// --- DelayTime -------------------------------------------------------------------

DelayTime* DelayTime::create(float seconds) { return createAndInit(new DelayTime(), seconds); }
DelayTime* DelayTime::clone() const { return create(duration_); }
DelayTime* DelayTime::reverse() const { return create(duration_); }

// --- MoveBy / MoveTo -----------------------------------------------------------------

MoveBy* MoveBy::create(float seconds, const Vec2& delta) { return createAndInit(new MoveBy(), seconds, delta); }

bool MoveBy::init(float seconds, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(seconds);
}

// previous_ begins equal to start_, so the first update sees no movement by others.
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Whatever else moved the node since the last frame is kept.
    start_ += target_->getPosition() - previous_;
    // With a delta of 100, t = 0.5 puts the node at 50. If another mover then adds 10, the next
    // update shifts start_ to 10, and t = 0.6 gives 70.
    const Vec2 p = start_ + delta_ * t;
    target_->setPosition(p);
    previous_ = p;
}

MoveBy* MoveBy::clone() const { return create(duration_, delta_); }
MoveBy* MoveBy::reverse() const { return create(duration_, -delta_); }

MoveTo* MoveTo::create(float seconds, const Vec2& position) { return createAndInit(new MoveTo(), seconds, position); }

bool MoveTo::init(float seconds, const Vec2& position) {
    end_ = position;
    return initWithDuration(seconds);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

// Writes an absolute position, so whatever another mover did since the last frame is overwritten,
// unlike in MoveBy.
void MoveTo::update(float t) {
    if (!target_) return;
    target_->setPosition(Vec2(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t)));
}

MoveTo* MoveTo::clone() const { return create(duration_, end_); }

// --- ScaleTo / ScaleBy -------------------------------------------------------------------

ScaleTo* ScaleTo::create(float seconds, float sx, float sy) { return createAndInit(new ScaleTo(), seconds, sx, sy); }

bool ScaleTo::init(float seconds, float sx, float sy) {
    endX_ = sx;
    endY_ = sy;
    return initWithDuration(seconds);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(lerp(startX_, endX_, t));
    target_->setScaleY(lerp(startY_, endY_, t));
}

ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }

ScaleBy* ScaleBy::create(float seconds, float fx, float fy) { return createAndInit(new ScaleBy(), seconds, fx, fy); }

// The factors handed to ScaleTo only fill its end values until startWithTarget() computes the real
// ones.
bool ScaleBy::init(float seconds, float fx, float fy) {
    factorX_ = fx;
    factorY_ = fy;
    return ScaleTo::init(seconds, fx, fy);
}

// The base must run first, as it reads the current scale. A node at scale 2 with factor 1.5 ends
// at 3; ScaleTo::update() does the rest.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

ScaleBy* ScaleBy::clone() const { return create(duration_, factorX_, factorY_); }

ScaleBy* ScaleBy::reverse() const {
    if (factorX_ == 0 || factorY_ == 0) {
        logError("ScaleBy::reverse: a zero factor cannot be undone");
        return nullptr;
    }
    return create(duration_, 1 / factorX_, 1 / factorY_);
}

// --- RotateTo / RotateBy ---------------------------------------------------------------------

RotateTo* RotateTo::create(float seconds, float degrees) { return createAndInit(new RotateTo(), seconds, degrees); }

bool RotateTo::init(float seconds, float degrees) {
    end_ = degrees;
    return initWithDuration(seconds);
}

// From 350 to 10 degrees the difference is -340, which becomes a turn of +20, and start_ is -10.
// fmod keeps the result within one full turn, so a single correction of 360 is enough.
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    float turn = std::fmod(end_ - target->getRotation(), 360.0f);
    if (turn > 180) turn -= 360;
    if (turn < -180) turn += 360;
    turn_ = turn;
    // Same angle as the node's, but chosen so that the turn ends on end_.
    start_ = end_ - turn;
}

// From t = 1 on it writes end_ itself, so neither rounding nor an ease above 1 moves the node off
// the target angle.
void RotateTo::update(float t) {
    if (!target_) return;
    target_->setRotation(t >= 1 ? end_ : start_ + turn_ * t);
}

RotateTo* RotateTo::clone() const { return create(duration_, end_); }

RotateBy* RotateBy::create(float seconds, float degrees) { return createAndInit(new RotateBy(), seconds, degrees); }

bool RotateBy::init(float seconds, float degrees) {
    angle_ = degrees;
    return initWithDuration(seconds);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

// Counts from the angle at the start, so rotation set by others in the meantime is overwritten.
void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + angle_ * t);
}

RotateBy* RotateBy::clone() const { return create(duration_, angle_); }
RotateBy* RotateBy::reverse() const { return create(duration_, -angle_); }

// --- fades ------------------------------------------------------------------------------------

FadeTo* FadeTo::create(float seconds, uint8_t opacity) { return createAndInit(new FadeTo(), seconds, opacity); }

bool FadeTo::init(float seconds, uint8_t opacity) {
    end_ = opacity;
    return initWithDuration(seconds);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerpByte(start_, end_, t));
}

FadeTo* FadeTo::clone() const { return create(duration_, end_); }

FadeIn* FadeIn::create(float seconds) { return createAndInit(new FadeIn(), seconds, uint8_t{255}); }
FadeIn* FadeIn::clone() const { return create(duration_); }
// Fades all the way to 0, not back to the opacity the node had before the fade in.
FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(float seconds) { return createAndInit(new FadeOut(), seconds, uint8_t{0}); }
FadeOut* FadeOut::clone() const { return create(duration_); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(duration_); }

// --- TintTo -------------------------------------------------------------------------------------

TintTo* TintTo::create(float seconds, const Color3B& color) { return createAndInit(new TintTo(), seconds, color); }

bool TintTo::init(float seconds, const Color3B& color) {
    end_ = color;
    return initWithDuration(seconds);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

// Each channel is blended and rounded on its own.
void TintTo::update(float t) {
    if (!target_) return;
    target_->setColor(Color3B(lerpByte(start_.r, end_.r, t), lerpByte(start_.g, end_.g, t),
                              lerpByte(start_.b, end_.b, t)));
}

TintTo* TintTo::clone() const { return create(duration_, end_); }

// --- jumps ----------------------------------------------------------------------------------------

JumpBy* JumpBy::create(float seconds, const Vec2& delta, float height, int jumps) {
    return createAndInit(new JumpBy(), seconds, delta, height, jumps);
}

// At least one jump is needed: with 0, hop in offsetAt() would stay 0 and the node would slide
// without rising.
bool JumpBy::init(float seconds, const Vec2& delta, float height, int jumps) {
    if (jumps < 1) {
        logError("JumpBy: %d jumps, using 1", jumps);
        jumps = 1;
    }
    delta_ = delta;
    height_ = height;
    jumps_ = jumps;
    return initWithDuration(seconds);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

Vec2 JumpBy::offsetAt(float t) const {
    // Each hop is a parabola over its share of the line, 0 at both ends.
    float hop = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // Progress below 0 makes fmod negative: with 2 jumps, t = -0.1 gives -0.2, which becomes 0.8,
    // so the parabola keeps its direction.
    if (hop < 0) hop += 1;
    // The factor 4 makes the peak equal height_, as hop * (1 - hop) is at most 0.25. With 2 jumps,
    // t = 0.25 is the top of the first hop and t = 0.5 is back on the line.
    const float rise = height_ * 4 * hop * (1 - hop);
    return Vec2(delta_.x * t, delta_.y * t + rise);
}

void JumpBy::update(float t) {
    if (!target_) return;
    start_ += target_->getPosition() - previous_;
    // Past the end offsetAt() would begin another hop, so from t = 1 on the plain delta is used.
    const Vec2 p = start_ + (t >= 1 ? delta_ : offsetAt(t));
    target_->setPosition(p);
    previous_ = p;
}

JumpBy* JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }
// Only the delta is negated; the hops still rise the same way.
JumpBy* JumpBy::reverse() const { return create(duration_, -delta_, height_, jumps_); }

JumpTo* JumpTo::create(float seconds, const Vec2& position, float height, int jumps) {
    return createAndInit(new JumpTo(), seconds, position, height, jumps);
}

// The delta stays zero until startWithTarget() knows where the node is.
bool JumpTo::init(float seconds, const Vec2& position, float height, int jumps) {
    end_ = position;
    return JumpBy::init(seconds, Vec2::ZERO, height, jumps);
}

// start_ is set by the base call, so the delta can only be worked out after it.
void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = end_ - start_;
}

JumpTo* JumpTo::clone() const { return create(duration_, end_, height_, jumps_); }

// Overridden because the inherited JumpBy::reverse() would return a relative jump built from
// delta_, which is zero before the start.
JumpTo* JumpTo::reverse() const {
    logError("JumpTo::reverse: a jump to a point has no reverse");
    return nullptr;
}

}  // namespace eng
