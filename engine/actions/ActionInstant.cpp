/*
 * Runs actions that act once per start. Both step() and update() lead to the fired_ check in
 * update(), which calls the subclass's execute() at most once until startWithTarget() arms it
 * again. The subclasses only supply execute() and the copies; none of them uses the progress value
 * or the frame time.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace eng {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    fired_ = false;
}

void ActionInstant::step(float) { update(1); }

// With fired_ already set, isDone() is true even while execute() is running. Nothing is read from
// this action after execute(), which may have taken the node away.
void ActionInstant::update(float) {
    if (fired_ || !target_) return;
    fired_ = true;  // first: execute() may re-enter through a stop
    execute();
}

ActionInstant* ActionInstant::reverse() const {
    logError("ActionInstant::reverse: this action has no reverse");
    return nullptr;
}

Show* Show::create() { return createAndInit(new Show()); }
Show* Show::clone() const { return create(); }
ActionInstant* Show::reverse() const { return Hide::create(); }
void Show::execute() { target_->setVisible(true); }

Hide* Hide::create() { return createAndInit(new Hide()); }
Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }
void Hide::execute() { target_->setVisible(false); }

ToggleVisibility* ToggleVisibility::create() { return createAndInit(new ToggleVisibility()); }
ToggleVisibility* ToggleVisibility::clone() const { return create(); }
ToggleVisibility* ToggleVisibility::reverse() const { return create(); }
void ToggleVisibility::execute() { target_->setVisible(!target_->isVisible()); }

RemoveSelf* RemoveSelf::create(bool cleanup) { return createAndInit(new RemoveSelf(), cleanup); }
RemoveSelf* RemoveSelf::clone() const { return create(cleanup_); }
RemoveSelf* RemoveSelf::reverse() const { return create(cleanup_); }
void RemoveSelf::execute() { target_->removeFromParentAndCleanup(cleanup_); }

// Has no reverse() of its own: the old position is not stored, so the base version logs and
// returns null.
Place* Place::create(const Vec2& position) { return createAndInit(new Place(), position); }
Place* Place::clone() const { return create(position_); }
void Place::execute() { target_->setPosition(position_); }

CallFunc* CallFunc::create(const std::function<void()>& function) { return createAndInit(new CallFunc(), function); }

bool CallFunc::init(const std::function<void()>& function) {
    function_ = function;
    return true;
}

CallFunc* CallFunc::clone() const { return create(function_); }
CallFunc* CallFunc::reverse() const { return create(function_); }

// An empty function does nothing, yet the action still counts as done, since update() sets fired_
// beforehand.
void CallFunc::execute() {
    if (!function_) return;
    // Keep this action alive: the call may stop and drop it.
    RefPtr<CallFunc> self(this);
    function_();
}

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& function) {
    return createAndInit(new CallFuncN(), function);
}

bool CallFuncN::init(const std::function<void(Node*)>& function) {
    function_ = function;
    return true;
}

CallFuncN* CallFuncN::clone() const { return create(function_); }
CallFuncN* CallFuncN::reverse() const { return create(function_); }

void CallFuncN::execute() {
    if (!function_) return;
    // function_ is a member, so freeing this action during the call would destroy the callable
    // while it runs; self holds it until the call returns.
    RefPtr<CallFuncN> self(this);
    function_(target_);
}

}  // namespace eng
