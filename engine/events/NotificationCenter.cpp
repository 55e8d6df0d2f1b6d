/*
 * Delivers named notifications to registered callbacks, at once and in order of registration.
 * Observers are held by shared pointer, so a post can walk its own copy of the matching ones while
 * callbacks change the list. Removal clears an observer's alive mark as well as its list entry,
 * and the post checks that mark before each call.
 */
#include "engine/events/NotificationCenter.h"

#include <algorithm>

namespace eng {
namespace {
NotificationCenter* g_center = nullptr;
}

// Created on first use, so a call after destroyInstance makes a new, empty centre.
NotificationCenter* NotificationCenter::getInstance() {
    if (!g_center) g_center = new NotificationCenter();
    return g_center;
}

void NotificationCenter::destroyInstance() {
    delete g_center;
    g_center = nullptr;
}

NotificationCenter::~NotificationCenter() {
    // A post still walking its copy must not call anything after this.
    for (auto& o : observers_) o->alive = false;
}

void NotificationCenter::addObserver(const void* target, NotificationCallback callback, const std::string& name,
                                     Ref* sender) {
    // Target and name alone make a duplicate: a second registration that differs only in sender or
    // callback is ignored.
    if (!callback || hasObserver(target, name)) return;
    auto observer = std::make_shared<Observer>();
    observer->target = target;
    observer->name = name;
    observer->sender = sender;
    observer->callback = std::move(callback);
    observers_.push_back(std::move(observer));
}

bool NotificationCenter::hasObserver(const void* target, const std::string& name) const {
    return std::any_of(observers_.begin(), observers_.end(),
                       [&](const auto& o) { return o->target == target && o->name == name; });
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    auto it = std::find_if(observers_.begin(), observers_.end(),
                           [&](const auto& o) { return o->target == target && o->name == name; });
    if (it == observers_.end()) return;
    (*it)->alive = false;
    observers_.erase(it);
}

int NotificationCenter::removeAllObservers(const void* target) {
    int removed = 0;
    auto end = std::remove_if(observers_.begin(), observers_.end(), [&](const auto& o) {
        if (o->target != target) return false;
        // Marked inside the predicate, because remove_if leaves the tail elements moved from and
        // no longer usable.
        o->alive = false;
        ++removed;
        return true;
    });
    observers_.erase(end, observers_.end());
    return removed;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    std::vector<std::shared_ptr<Observer>> matching;
    for (const auto& o : observers_) {
        // An observer without a sender hears each post of its name; one with a sender only those
        // that pass the same object.
        if (o->name == name && (!o->sender || o->sender == object)) matching.push_back(o);
    }
    // Only the local copy is touched from here on: a callback may remove
    // observers, add new ones or even destroy this centre.
    for (const auto& o : matching) {
        if (o->alive) o->callback(object);
    }
}

}  // namespace eng
