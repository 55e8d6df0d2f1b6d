/*
 * Builds larger actions out of finite ones: steps in a row, parts side by side, and one action
 * played a number of times or without end. A composite retains its children and starts, advances
 * and stops them itself, handing them times in seconds so that leftover time is not lost. A child
 * that reaches its length is put exactly at its end and then stopped. Updating a child can run a
 * call that stops the composite, which clears target_, so target_ is checked again before another
 * child is touched.
 */
#include "engine/actions/ActionComposite.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace eng {
namespace {

// Retains the non-null children; a null in the middle of a list is a
// mistake worth a log line, a trailing one is the old list terminator.
std::vector<FiniteTimeAction*> retainChildren(const std::vector<FiniteTimeAction*>& in, const char* owner) {
    // Only the nulls at the end are cut off silently: {a, null, b, null} leaves used at 3, logs
    // step 1 and returns a and b.
    size_t used = in.size();
    while (used > 0 && !in[used - 1]) --used;
    std::vector<FiniteTimeAction*> out;
    out.reserve(used);
    for (size_t i = 0; i < used; ++i) {
        if (!in[i]) {
            logError("%s: step %zu is null and is skipped", owner, i);
            continue;
        }
        in[i]->retain();
        out.push_back(in[i]);
    }
    return out;
}

// Clearing the list along with the references keeps a later call from releasing the same children
// twice.
void releaseChildren(std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* a : actions) a->release();
    actions.clear();
}

std::vector<FiniteTimeAction*> cloneChildren(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> out;
    out.reserve(actions.size());
    for (const FiniteTimeAction* a : actions) out.push_back(a->clone());
    return out;
}

// Reversed children in the same order; empty when one has no reverse.
std::vector<FiniteTimeAction*> reverseChildren(const std::vector<FiniteTimeAction*>& actions, bool& ok) {
    std::vector<FiniteTimeAction*> out;
    out.reserve(actions.size());
    ok = true;
    // One child without a reverse fails the whole list, since playing back only some of the steps
    // would not undo the action. Callers must look at ok, because an empty result is also what an
    // empty list gives.
    for (const FiniteTimeAction* a : actions) {
        FiniteTimeAction* r = a->reverse();
        if (!r) {
            ok = false;
            return {};
        }
        out.push_back(r);
    }
    return out;
}

}  // namespace

// --- Sequence ------------------------------------------------------------------

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAndInit(new Sequence(), actions);
}

// Records when each step begins: durations 0.2, 0.1 and 0.2 give start times 0, 0.2 and 0.3 and a
// total of 0.5. These are fixed here while updateAtTime reads a step's length afresh, so a step's
// duration must not change afterwards.
bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    releaseChildren(actions_);
    actions_ = retainChildren(actions, "Sequence");
    startTimes_.clear();
    float total = 0;
    for (const FiniteTimeAction* a : actions_) {
        startTimes_.push_back(total);
        total += a->getDuration();
    }
    return initWithDuration(total);
}

Sequence::~Sequence() { releaseChildren(actions_); }

// No step is started yet. updateAtTime starts each one when its turn comes, so that it begins from
// the state the steps before it left on the node.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Only the current step can be running: those before it were stopped as they ended, and those
    // after it were never started.
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) { updateAtTime(t * duration_); }

void Sequence::updateAtTime(float seconds) {
    while (target_ && current_ < actions_.size()) {
        FiniteTimeAction* step = actions_[current_];
        if (!currentStarted_) {
            step->startWithTarget(target_);
            currentStarted_ = true;
        }
        const float local = seconds - startTimes_[current_];
        const float length = step->getDuration();
        if (local < length - TIME_EPSILON) {
            step->updateAtTime(local);
            return;
        }
        step->updateAtTime(length);
        // A call in the step may have stopped this sequence (and the step).
        if (!target_) return;
        step->stop();
        ++current_;
        currentStarted_ = false;
    }
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies = cloneChildren(actions_);
    return create(copies);
}

Sequence* Sequence::reverse() const {
    bool ok = false;
    std::vector<FiniteTimeAction*> reversed = reverseChildren(actions_, ok);
    if (!ok) {
        logError("Sequence::reverse: a step has no reverse");
        return nullptr;
    }
    // The order is turned round as well as the steps: A then B becomes B reversed, then A
    // reversed.
    return create(std::vector<FiniteTimeAction*>(reversed.rbegin(), reversed.rend()));
}

// --- Spawn -----------------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return createAndInit(new Spawn(), actions); }

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    releaseChildren(actions_);
    actions_ = retainChildren(actions, "Spawn");
    finished_.assign(actions_.size(), 0);
    float longest = 0;
    // The longest part sets the duration; parts of 0.2 and 0.5 s make a spawn of 0.5 s.
    for (const FiniteTimeAction* a : actions_) longest = std::max(longest, a->getDuration());
    return initWithDuration(longest);
}

Spawn::~Spawn() { releaseChildren(actions_); }

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), 0);
    // Unlike the steps of a sequence, the parts all start here, before any of them has changed the
    // node.
    for (FiniteTimeAction* a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) actions_[i]->stop();
    // Marking the parts finished keeps a second stop, or a late update, from reaching them again.
    finished_.assign(actions_.size(), 1);
    ActionInterval::stop();
}

void Spawn::update(float t) { updateAtTime(t * duration_); }

void Spawn::updateAtTime(float seconds) {
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        // A shorter part was put at its end and stopped once; skipping it keeps it from being
        // updated without a target while the longer ones go on.
        if (finished_[i]) continue;
        FiniteTimeAction* a = actions_[i];
        const float length = a->getDuration();
        if (seconds < length - TIME_EPSILON) {
            a->updateAtTime(seconds);
            continue;
        }
        a->updateAtTime(length);
        if (!target_) return;
        a->stop();
        finished_[i] = 1;
    }
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies = cloneChildren(actions_);
    return create(copies);
}

Spawn* Spawn::reverse() const {
    bool ok = false;
    std::vector<FiniteTimeAction*> reversed = reverseChildren(actions_, ok);
    if (!ok) {
        logError("Spawn::reverse: a part has no reverse");
        return nullptr;
    }
    return create(reversed);
}

// --- Repeat --------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createAndInit(new Repeat(), action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        logError("Repeat: no action to repeat");
        return false;
    }
    // Retained before the old one is released, so passing the action already held does not destroy
    // it.
    action->retain();
    if (inner_) inner_->release();
    inner_ = action;
    times_ = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerStarted_ = false;
}

void Repeat::stop() {
    if (innerStarted_) inner_->stop();
    innerStarted_ = false;
    ActionInterval::stop();
}

void Repeat::update(float t) { updateAtTime(t * duration_); }

// Each round gets the time since its own start: with a length of 0.5, a jump to 1.2 ends two
// rounds and puts the third at 0.2. An action without duration plays all its rounds in a single
// update.
void Repeat::updateAtTime(float seconds) {
    const float length = inner_->getDuration();
    while (target_ && completed_ < times_) {
        if (!innerStarted_) {
            inner_->startWithTarget(target_);
            innerStarted_ = true;
        }
        const float local = seconds - length * static_cast<float>(completed_);
        if (local < length - TIME_EPSILON) {
            inner_->updateAtTime(local);
            return;
        }
        inner_->updateAtTime(length);
        if (!target_) return;
        inner_->stop();
        innerStarted_ = false;
        ++completed_;
    }
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    if (!r) return nullptr;
    return create(r, times_);
}

// --- RepeatForever ----------------------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* action) { return createAndInit(new RepeatForever(), action); }

bool RepeatForever::init(FiniteTimeAction* action) {
    if (!action) {
        logError("RepeatForever: no action to repeat");
        return false;
    }
    action->retain();
    if (inner_) inner_->release();
    inner_ = action;
    return true;
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

// The inner action is started at once and again after each round, so it is running whenever
// target_ is set; stop and step rely on that.
void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (target_) inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!target_) return;
    // A zero or negative dt adds no time, but the inner action is still updated at the present
    // time.
    if (dt > 0) elapsed_ += dt;
    const float length = inner_->getDuration();
    if (length <= FiniteTimeAction::TIME_EPSILON) {
        // No duration: once per frame, or this would never end.
        inner_->updateAtTime(0);
        if (!target_) return;
        inner_->stop();
        inner_->startWithTarget(target_);
        elapsed_ = 0;
        return;
    }
    // Finishes each round that the frame covered: with a length of 0.5 and 1.2 s elapsed, two
    // rounds end and the next one is left at 0.2.
    while (elapsed_ >= length - FiniteTimeAction::TIME_EPSILON) {
        inner_->updateAtTime(length);
        if (!target_) return;
        inner_->stop();
        // Slightly below zero when the round ended within the epsilon; the clamp then starts the
        // next one at 0.
        const float left = elapsed_ - length;
        // Too far behind for a float to count down: that backlog is dropped.
        elapsed_ = left < elapsed_ ? std::max(0.0f, left) : 0.0f;
        inner_->startWithTarget(target_);
    }
    inner_->updateAtTime(elapsed_);
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

RepeatForever* RepeatForever::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    if (!r) return nullptr;
    return create(r);
}

}  // namespace eng
