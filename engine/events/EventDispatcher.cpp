/*
 * Turns queued platform input into listener callbacks on the game thread. dispatchQueuedInput
 * empties the queue into dispatchTouch and dispatchKey, and a key or a new touch then walks a
 * snapshot made by listenersInOrder. Listeners that claim a new touch are kept in touches_ under
 * its id, and its later phases go to them alone. Snapshots hold references and canReceive is asked
 * again before each call, so a callback may add, remove or pause listeners in the middle of a
 * walk.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

// Nodes of the running scene in drawing order, leaving out invisible
// subtrees and nodes that are not running.
void collectDrawOrder(Node* node, std::vector<Node*>& out) {
    if (!node->isVisible()) return;
    const std::vector<Node*>& children = node->getChildren();
    size_t i = 0;
    // Counts on the children being sorted by z, as the loop stops at the first one that is not
    // negative. Children with z -1, 0 and 2 come out as -1, the parent, 0, 2.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collectDrawOrder(children[i], out);
    if (node->isRunning()) out.push_back(node);
    for (; i < children.size(); ++i) collectDrawOrder(children[i], out);
}

bool isDescendantOrSelf(const Node* node, const Node* ancestor) {
    for (; node; node = node->getParent()) {
        if (node == ancestor) return true;
    }
    return false;
}

}  // namespace

EventDispatcher::EventDispatcher() = default;

// Clears the registration marks too, so a listener that someone else still holds can be registered
// again.
EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

// --- registration --------------------------------------------------------

bool EventDispatcher::addListener(EventListener* listener) {
    if (!listener) {
        logError("EventDispatcher: a null listener cannot be added");
        return false;
    }
    if (listener->registered_) {
        logError("EventDispatcher: the listener is already registered; ignored");
        return false;
    }
    listener->registered_ = true;
    // Numbers are not reused, so they settle the order between equal priorities, which std::sort
    // alone would leave open.
    listener->arrival_ = nextArrival_++;
    listeners_.emplace_back(listener);
    return true;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!node) {
        logError("EventDispatcher: a scene-graph listener needs a node; ignored");
        return;
    }
    // A listener that is already registered must keep its node and pause state, so this check
    // comes before the fields are set.
    if (!listener || listener->registered_) {
        addListener(listener);  // logs why
        return;
    }
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    // It wakes up with its node.
    listener->paused_ = !node->isRunning();
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener || listener->registered_) {
        addListener(listener);
        return;
    }
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    // Clears a pause left from an earlier registration on a node; without a node,
    // resumeEventListenersForTarget would never reach it.
    listener->paused_ = false;
    addListener(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [&](const RefPtr<EventListener>& l) { return l.get() == listener; });
    if (it == listeners_.end()) return;
    // Released only once the list is whole again: the last reference may
    // take a node with it, whose destructor calls back in here.
    RefPtr<EventListener> removed = std::move(*it);
    listeners_.erase(it);
    // A dispatch under way may still hold this listener in its snapshot; the cleared mark makes
    // canReceive turn it down.
    removed->registered_ = false;
    removed->node_ = nullptr;
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    auto matches = [&](const RefPtr<EventListener>& l) {
        return l->node_ && (recursive ? isDescendantOrSelf(l->node_, target) : l->node_ == target);
    };
    // The partition must be stable: listeners of one node are called in the order in which they
    // stand in this list.
    auto end = std::stable_partition(listeners_.begin(), listeners_.end(),
                                     [&](const RefPtr<EventListener>& l) { return !matches(l); });
    // The references move out before the erase and are dropped at the end of the method, when a
    // node's destructor may call back in and find a whole list.
    std::vector<RefPtr<EventListener>> removed(std::make_move_iterator(end),
                                               std::make_move_iterator(listeners_.end()));
    listeners_.erase(end, listeners_.end());
    for (auto& l : removed) {
        l->registered_ = false;
        l->node_ = nullptr;
    }
}

// Pausing is a mark, not a count: one resume undoes any number of pauses. Listeners without a node
// are left alone.
void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    for (auto& l : listeners_) {
        if (l->node_ && (recursive ? isDescendantOrSelf(l->node_, target) : l->node_ == target)) l->paused_ = true;
    }
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    for (auto& l : listeners_) {
        if (l->node_ && (recursive ? isDescendantOrSelf(l->node_, target) : l->node_ == target)) l->paused_ = false;
    }
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<RefPtr<EventListener>> removed;
    // Both members are emptied by swapping before a reference is dropped, so destructors that call
    // back in find empty containers. Claimed touches end here without a cancel, and their later
    // phases find no entry.
    removed.swap(listeners_);
    std::map<int, ActiveTouch> touches;
    touches.swap(touches_);
    for (auto& l : removed) {
        l->registered_ = false;
        l->node_ = nullptr;
    }
}

// --- ordering --------------------------------------------------------------

bool EventDispatcher::canReceive(const EventListener* listener) {
    return listener->registered_ && listener->enabled_ && !listener->paused_;
}

// Sorts the listeners into three groups and joins them. Fixed priorities 5, -1, 0 and -3 give -3,
// -1, then the scene-graph listeners, then 0 and 5.
std::vector<RefPtr<EventListener>> EventDispatcher::listenersInOrder(EventListener::Type type) const {
    std::vector<EventListener*> before, after;
    std::unordered_map<Node*, std::vector<EventListener*>> byNode;
    for (const auto& l : listeners_) {
        if (l->type_ != type || !canReceive(l.get())) continue;
        if (l->node_) {
            byNode[l->node_].push_back(l.get());
        } else {
            (l->fixedPriority_ < 0 ? before : after).push_back(l.get());
        }
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        return a->fixedPriority_ != b->fixedPriority_ ? a->fixedPriority_ < b->fixedPriority_
                                                      : a->arrival_ < b->arrival_;
    };
    std::sort(before.begin(), before.end(), byPriority);
    std::sort(after.begin(), after.end(), byPriority);

    std::vector<RefPtr<EventListener>> ordered;
    ordered.reserve(listeners_.size());
    for (EventListener* l : before) ordered.emplace_back(l);
    Scene* scene = Director::getInstance()->getRunningScene();
    if (scene && !byNode.empty()) {
        std::vector<Node*> drawOrder;
        collectDrawOrder(scene, drawOrder);
        // Walking the drawing order backwards gives the front-most node first. A node that is
        // missing from it, being hidden or outside the running scene, is never looked up, so its
        // listeners drop out.
        for (auto it = drawOrder.rbegin(); it != drawOrder.rend(); ++it) {
            auto found = byNode.find(*it);
            if (found == byNode.end()) continue;
            for (EventListener* l : found->second) ordered.emplace_back(l);  // arrival order
        }
    }
    for (EventListener* l : after) ordered.emplace_back(l);
    return ordered;
}

// --- touches ---------------------------------------------------------------

void EventDispatcher::dispatchTouch(TouchPhase phase, int touchId, const Vec2& point) {
    // Checked on delivery, not when input is queued. If the end of a touch is dropped here, its
    // entry stays in touches_ until the next Began with that id cancels it.
    if (!enabled_) return;
    if (phase == TouchPhase::Began) {
        touchBegan(touchId, point);
    } else {
        touchFollowUp(phase, touchId, point);
    }
}

void EventDispatcher::touchBegan(int touchId, const Vec2& point) {
    // A finger that goes down again without having lifted (a lost "up"
    // from the platform): its old claimants hear a cancel first.
    if (touches_.count(touchId)) touchFollowUp(TouchPhase::Cancelled, touchId, touches_[touchId].touch->getLocation());

    ActiveTouch active;
    // This one Touch object serves the whole gesture; touchFollowUp moves it on.
    active.touch = Touch::create(touchId, point);
    Event event(Event::Type::Touch);
    for (const auto& l : listenersInOrder(EventListener::Type::TouchOneByOne)) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(l.get());
        if (!canReceive(listener) || !listener->onTouchBegan) continue;
        event.setCurrentTarget(listener->getAttachedNode());
        const bool claimed = listener->onTouchBegan(active.touch.get(), &event);
        // A listener that removed itself while claiming has nobody to tell.
        if (claimed && listener->isRegistered()) active.claimants.emplace_back(listener);
        // A claim without swallowing lets the walk go on, so one touch can have several claimants.
        // If A claims without swallowing and B claims with it, both follow the touch and C below
        // is not asked. Stopping the event ends the walk but keeps claims already made.
        if ((claimed && listener->isSwallowTouches()) || event.isStopped()) break;
    }
    // An unclaimed touch leaves no entry, which is how touchFollowUp knows to ignore its later
    // phases.
    if (!active.claimants.empty()) touches_[touchId] = std::move(active);
}

void EventDispatcher::touchFollowUp(TouchPhase phase, int touchId, const Vec2& point) {
    auto found = touches_.find(touchId);
    if (found == touches_.end()) return;  // nobody claimed it
    // Local copy: callbacks may start new touches or clear the dispatcher.
    ActiveTouch active = found->second;
    // The entry goes before the callbacks run, so input dispatched from inside one cannot find a
    // finished touch.
    if (phase != TouchPhase::Moved) touches_.erase(found);
    // The copy shares its Touch with the stored entry, so the new position is still there in the
    // next phase.
    active.touch->moveTo(point);

    Event event(Event::Type::Touch);
    for (const auto& listener : active.claimants) {
        // A paused or disabled claimant misses this phase but keeps its claim, and hears later
        // ones if it is active again by then.
        if (!canReceive(listener.get())) continue;
        const auto& callback = phase == TouchPhase::Moved   ? listener->onTouchMoved
                               : phase == TouchPhase::Ended ? listener->onTouchEnded
                                                            : listener->onTouchCancelled;
        if (!callback) continue;
        event.setCurrentTarget(listener->getAttachedNode());
        callback(active.touch.get(), &event);
        if (event.isStopped()) break;
    }
}

// --- keys --------------------------------------------------------------------

void EventDispatcher::dispatchKey(KeyCode code, bool pressed) {
    if (!enabled_) return;
    Event event(Event::Type::Keyboard);
    // Nothing is remembered between press and release, so a listener may get a release whose press
    // it never saw.
    for (const auto& l : listenersInOrder(EventListener::Type::Keyboard)) {
        auto* listener = static_cast<EventListenerKeyboard*>(l.get());
        if (!canReceive(listener)) continue;
        const auto& callback = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (!callback) continue;
        event.setCurrentTarget(listener->getAttachedNode());
        callback(code, &event);
        if (event.isStopped()) break;
    }
}

// --- the queue -----------------------------------------------------------------

void EventDispatcher::queueTouch(TouchPhase phase, int touchId, const Vec2& designPoint) {
    std::lock_guard<std::mutex> lock(queueMutex_);
    // isKey tells which fields count; the others are only filled in.
    queue_.push_back({false, phase, touchId, designPoint, KeyCode::None, false});
}

void EventDispatcher::queueKey(KeyCode code, bool pressed) {
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.push_back({true, TouchPhase::Began, 0, Vec2(), code, pressed});
}

void EventDispatcher::dispatchQueuedInput() {
    std::vector<QueuedInput> pending;
    {
        // The lock covers just the swap. Callbacks can therefore queue input without a deadlock,
        // and what they add waits for the next call.
        std::lock_guard<std::mutex> lock(queueMutex_);
        pending.swap(queue_);
    }
    for (const QueuedInput& in : pending) {
        if (in.isKey) {
            dispatchKey(in.key, in.pressed);
        } else {
            dispatchTouch(in.phase, in.touchId, in.point);
        }
    }
}

}  // namespace eng
