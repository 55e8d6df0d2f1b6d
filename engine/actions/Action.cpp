/*
 * Default behaviour of actions: the target is held from start to stop, and a time in seconds
 * becomes a progress from 0 to 1.
 */
#include "engine/actions/Action.h"

#include "engine/base/Log.h"
#include "engine/base/Math.h"

namespace eng {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

void Action::update(float) {}

Action* Action::reverse() const {
    logError("Action::reverse: this action has no reverse");
    return nullptr;
}

void FiniteTimeAction::updateAtTime(float seconds) {
    // Without a duration there is nothing to divide by, so the action goes straight to its end.
    if (duration_ <= 0) {
        update(1);
        return;
    }
    update(clampf(seconds / duration_, 0, 1));
}

FiniteTimeAction* FiniteTimeAction::reverse() const {
    logError("FiniteTimeAction::reverse: this action has no reverse");
    return nullptr;
}

}  // namespace eng
