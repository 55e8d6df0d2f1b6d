/*
 * Bends the progress of a wrapped action along a curve. The ease runs on its own clock with the
 * wrapped action's duration, and update() hands the curve's result to the inner action's update();
 * nothing here steps the inner action itself. Starting and stopping are passed on too, so both
 * work on the same node.
 */
#include "engine/actions/ActionEase.h"

#include "engine/actions/EaseFunctions.h"
#include "engine/base/Log.h"

namespace eng {

// `p` matters only to the power and elastic kinds. A value outside the enum leaves t as it is, a
// straight line.
float applyEase(EaseKind kind, float t, float p) {
    switch (kind) {
        case EaseKind::In: return ease::powerIn(t, p);
        case EaseKind::Out: return ease::powerOut(t, p);
        case EaseKind::InOut: return ease::powerInOut(t, p);
        case EaseKind::ExponentialIn: return ease::exponentialIn(t);
        case EaseKind::ExponentialOut: return ease::exponentialOut(t);
        case EaseKind::ExponentialInOut: return ease::exponentialInOut(t);
        case EaseKind::SineIn: return ease::sineIn(t);
        case EaseKind::SineOut: return ease::sineOut(t);
        case EaseKind::SineInOut: return ease::sineInOut(t);
        case EaseKind::BackIn: return ease::backIn(t);
        case EaseKind::BackOut: return ease::backOut(t);
        case EaseKind::BackInOut: return ease::backInOut(t);
        case EaseKind::BounceIn: return ease::bounceIn(t);
        case EaseKind::BounceOut: return ease::bounceOut(t);
        case EaseKind::BounceInOut: return ease::bounceInOut(t);
        case EaseKind::ElasticIn: return ease::elasticIn(t, p);
        case EaseKind::ElasticOut: return ease::elasticOut(t, p);
        case EaseKind::ElasticInOut: return ease::elasticInOut(t, p);
    }
    return t;
}

// Played backwards, a curve f becomes 1 - f(1 - t): if f(0.25) is 0.1, the reversed inner action
// must stand at 0.9 when t is 0.75.
EaseKind reverseEase(EaseKind kind) {
    switch (kind) {
        case EaseKind::In: return EaseKind::Out;
        case EaseKind::Out: return EaseKind::In;
        case EaseKind::ExponentialIn: return EaseKind::ExponentialOut;
        case EaseKind::ExponentialOut: return EaseKind::ExponentialIn;
        case EaseKind::SineIn: return EaseKind::SineOut;
        case EaseKind::SineOut: return EaseKind::SineIn;
        case EaseKind::BackIn: return EaseKind::BackOut;
        case EaseKind::BackOut: return EaseKind::BackIn;
        case EaseKind::BounceIn: return EaseKind::BounceOut;
        case EaseKind::BounceOut: return EaseKind::BounceIn;
        case EaseKind::ElasticIn: return EaseKind::ElasticOut;
        case EaseKind::ElasticOut: return EaseKind::ElasticIn;
        default: return kind;  // the in-out curves are their own mirror
    }
}

ActionEase* ActionEase::create(FiniteTimeAction* action, EaseKind kind, float parameter) {
    return createAndInit(new ActionEase(), action, kind, parameter);
}

bool ActionEase::init(FiniteTimeAction* action, EaseKind kind, float parameter) {
    if (!action) {
        logError("ActionEase: no action to ease");
        return false;
    }
    // Retain before release: if the same action is passed again, releasing first could free it.
    action->retain();
    if (inner_) inner_->release();
    inner_ = action;
    kind_ = kind;
    parameter_ = parameter;
    return initWithDuration(action->getDuration());
}

ActionEase::~ActionEase() {
    if (inner_) inner_->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    // Tests target_ before the base stop runs, so the inner action is stopped whatever that does
    // to target_.
    if (target_) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The result is not clamped, so a curve that overshoots reaches the inner action as progress
    // below 0 or above 1.
    if (target_) inner_->update(applyEase(kind_, t, parameter_));
}

ActionEase* ActionEase::clone() const { return create(inner_->clone(), kind_, parameter_); }

ActionEase* ActionEase::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    if (!r) return nullptr;
    return create(r, reverseEase(kind_), parameter_);
}

}  // namespace eng
