#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace eng {

struct ActionManager::Impl {
    struct Entry {
        Action* action;
        Node* target;
        bool paused;
        bool removed;
    };
    std::vector<Entry> entries;
    bool updating = false;

    void compact() {
        entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return e.removed; }),
                      entries.end());
    }
    void removeEntry(Entry& e) {
        if (e.removed) return;
        e.removed = true;
        Action* a = e.action;
        a->release();
    }
};

ActionManager::ActionManager() : impl_(new Impl) {}
ActionManager::~ActionManager() {
    removeAllActions();
    delete impl_;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    action->retain();
    impl_->entries.push_back({action, target, paused, false});
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    for (auto& e : impl_->entries)
        if (e.action == action && !e.removed) { impl_->removeEntry(e); break; }
    if (!impl_->updating) impl_->compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (size_t i = 0; i < impl_->entries.size(); ++i) {
        if (impl_->entries[i].target == target) impl_->removeEntry(impl_->entries[i]);
    }
    if (!impl_->updating) impl_->compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (auto& e : impl_->entries)
        if (!e.removed && e.target == target && e.action->getTag() == tag) { impl_->removeEntry(e); break; }
    if (!impl_->updating) impl_->compact();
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

void ActionManager::pauseTarget(Node* target) {
    for (auto& e : impl_->entries)
        if (e.target == target) e.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    for (auto& e : impl_->entries)
        if (e.target == target) e.paused = false;
}

void ActionManager::removeAllActions() {
    for (auto& e : impl_->entries) impl_->removeEntry(e);
    if (!impl_->updating) impl_->compact();
}

void ActionManager::update(float dt) {
    impl_->updating = true;
    const size_t count = impl_->entries.size();
    for (size_t i = 0; i < count && i < impl_->entries.size(); ++i) {
        if (impl_->entries[i].removed || impl_->entries[i].paused) continue;
        Action* action = impl_->entries[i].action;
        action->retain();
        action->step(dt);
        if (!impl_->entries[i].removed && action->isDone()) {
            action->stop();
            impl_->removeEntry(impl_->entries[i]);
        }
        action->release();
    }
    impl_->updating = false;
    impl_->compact();
}

}  // namespace eng
