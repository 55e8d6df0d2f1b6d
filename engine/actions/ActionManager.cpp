/*
 * Keeps one flat list of entries, each tying a retained action to its target, and steps them in
 * list order on every update(). Calls that remove or step hold a Busy guard, and removal only
 * flags an entry, so an index taken by an outer loop still names the same entry after a callback
 * has re-entered. Additions go to the end of the list, where update() picks them up in follow-up
 * rounds. Each lookup therefore has to skip flagged entries.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"

namespace eng {
namespace {

// Actions run by actions of the same frame get a zero step in that frame;
// a chain of calls that keeps starting new ones is cut after this many rounds.
constexpr int kMaxFollowUpRounds = 8;

}  // namespace

struct ActionManager::Impl {
    struct Entry {
        Action* action;  // retained
        Node* target;
        bool paused;
        bool removed;
    };
    std::vector<Entry> entries;
    // Depth of calls into the manager; entries are swept only at depth 0,
    // so that loops over them survive callbacks and destructors re-entering.
    int busy = 0;

    struct Busy {
        Impl& impl;
        explicit Busy(Impl& i) : impl(i) { ++impl.busy; }
        ~Busy() {
            if (--impl.busy == 0) impl.sweep();
        }
    };

    // Erasing releases nothing: remove() has already given back the reference of a flagged entry.
    void sweep() {
        entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return e.removed; }),
                      entries.end());
    }

    // Index-based: releasing an action can run destructors that call back in.
    void remove(size_t i, bool stopIt) {
        // Flagging before stop() and release() makes a nested removal of the same entry return
        // here, so the reference is given back once.
        if (entries[i].removed) return;
        entries[i].removed = true;
        // Copied out because stop() may add actions and reallocate the vector.
        Action* action = entries[i].action;
        if (stopIt && action->getTarget()) action->stop();
        action->release();
    }

    // Call only under a Busy guard, or a nested removal could sweep the list and shift index i.
    void stepEntry(size_t i, float dt) {
        if (entries[i].removed || entries[i].paused) return;
        // Holds the action through its own step, which may remove it and drop the manager's
        // reference.
        RefPtr<Action> action(entries[i].action);
        action->step(dt);
        // entries[i] is looked up again after step(), since a callback may have removed the action
        // or moved the vector's storage.
        if (!entries[i].removed && action->isDone()) {
            action->stop();
            remove(i, false);
        }
    }

    // Skipping flagged entries lets an action removed during this frame be added again before the
    // sweep.
    long find(const Action* action) const {
        for (size_t i = 0; i < entries.size(); ++i)
            if (!entries[i].removed && entries[i].action == action) return static_cast<long>(i);
        return -1;
    }
};

ActionManager::ActionManager() : impl_(new Impl) {}

ActionManager::~ActionManager() {
    removeAllActions();
    delete impl_;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        logError("ActionManager::addAction: %s is null", action ? "the target" : "the action");
        return;
    }
    if (impl_->find(action) >= 0) {
        logError("ActionManager::addAction: the action is already running; run a clone() instead");
        return;
    }
    action->retain();
    // The entry goes in before the action starts, so code run by startWithTarget() already finds
    // it running and can remove it.
    impl_->entries.push_back({action, target, paused, false});
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    Impl::Busy busy(*impl_);
    const long i = impl_->find(action);
    if (i >= 0) impl_->remove(static_cast<size_t>(i), true);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Impl::Busy busy(*impl_);
    // The size is read anew on each pass, so actions added to this target by a stop() are removed
    // as well.
    for (size_t i = 0; i < impl_->entries.size(); ++i)
        if (impl_->entries[i].target == target) impl_->remove(i, true);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Impl::Busy busy(*impl_);
    for (size_t i = 0; i < impl_->entries.size(); ++i) {
        const Impl::Entry& e = impl_->entries[i];
        if (!e.removed && e.target == target && e.action->getTag() == tag) {
            impl_->remove(i, true);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Impl::Busy busy(*impl_);
    for (size_t i = 0; i < impl_->entries.size(); ++i) {
        const Impl::Entry& e = impl_->entries[i];
        if (!e.removed && e.target == target && e.action->getTag() == tag) impl_->remove(i, true);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const auto& e : impl_->entries)
        if (!e.removed && e.target == target && e.action->getTag() == tag) return e.action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    size_t n = 0;
    for (const auto& e : impl_->entries)
        if (!e.removed && e.target == target) ++n;
    return n;
}

size_t ActionManager::getNumberOfRunningActionsByTag(int tag, const Node* target) const {
    size_t n = 0;
    for (const auto& e : impl_->entries)
        if (!e.removed && e.target == target && e.action->getTag() == tag) ++n;
    return n;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (const auto& e : impl_->entries)
        if (!e.removed) ++n;
    return n;
}

bool ActionManager::isRunning(const Action* action) const { return action && impl_->find(action) >= 0; }

// Changes existing entries only; an action added later follows the flag given to addAction().
void ActionManager::pauseTarget(Node* target) {
    for (auto& e : impl_->entries)
        if (e.target == target) e.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    for (auto& e : impl_->entries)
        if (e.target == target) e.paused = false;
}

// The first live entry answers for the target, and a target without actions counts as not paused.
bool ActionManager::isTargetPaused(const Node* target) const {
    for (const auto& e : impl_->entries)
        if (!e.removed && e.target == target) return e.paused;
    return false;
}

void ActionManager::removeAllActions() {
    Impl::Busy busy(*impl_);
    for (size_t i = 0; i < impl_->entries.size(); ++i) impl_->remove(i, true);
}

// With three entries of which the second runs a new action, indices 0 to 2 get dt and index 3 gets
// a zero step in the first round. Whatever is left after the last round waits for the next update
// and then gets its full dt. A negative, NaN or infinite dt becomes 0.
void ActionManager::update(float dt) {
    // A repeat-forever would never finish catching up with an endless frame.
    if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;
    Impl::Busy busy(*impl_);
    size_t from = 0;
    size_t to = impl_->entries.size();
    for (size_t i = from; i < to; ++i) impl_->stepEntry(i, dt);
    // Actions run by the ones above start at this frame's time.
    for (int round = 0; round < kMaxFollowUpRounds && to < impl_->entries.size(); ++round) {
        from = to;
        to = impl_->entries.size();
        for (size_t i = from; i < to; ++i) impl_->stepEntry(i, 0);
    }
}

}  // namespace eng
