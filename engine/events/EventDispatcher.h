#pragma once
// Delivers touches and key presses to listeners.
//
// Order: fixed-priority listeners with a negative priority (lowest number
// first), then scene-graph listeners front-most node first, then the other
// fixed-priority listeners (priority 0 and up, lowest first). Front-most
// is the reverse of drawing order: across the whole running scene, by
// z-order and order of arrival, a child with negative z behind its parent.
// A scene-graph listener is skipped while its node is off the running scene,
// has an invisible ancestor (or is invisible itself) or is paused; several
// listeners on one node go in the order they were added.
//
// Listeners may be added and removed from inside callbacks: an event goes
// to the listeners registered when it started, minus those removed since.
//
// Platform code queues the input (thread-safe, from whatever thread the
// platform reads input on); the director dispatches the queue at the start
// of each frame.
#include <map>
#include <mutex>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/KeyCode.h"
#include "engine/events/Touch.h"

namespace eng {

class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    // The dispatcher retains the listener until it is removed. A listener
    // can be registered once; a second registration is logged and ignored.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);

    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);
    void removeAllEventListeners();
    size_t getListenerCount() const { return listeners_.size(); }

    // While disabled, input is dropped.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Thread-safe. `designPoint` is in design units, y up.
    void queueTouch(TouchPhase phase, int touchId, const Vec2& designPoint);
    void queueKey(KeyCode code, bool pressed);
    // Called by the director once per frame.
    void dispatchQueuedInput();

    // Delivers at once, on the game thread.
    void dispatchTouch(TouchPhase phase, int touchId, const Vec2& designPoint);
    void dispatchKey(KeyCode code, bool pressed);

private:
    struct ActiveTouch {
        RefPtr<Touch> touch;
        // In the order they claimed it, which is dispatch order.
        std::vector<RefPtr<EventListenerTouchOneByOne>> claimants;
    };
    struct QueuedInput {
        bool isKey;
        TouchPhase phase;
        int touchId;
        Vec2 point;
        KeyCode key;
        bool pressed;
    };

    bool addListener(EventListener* listener);
    // The listeners of one type that may get an event now, in dispatch order.
    std::vector<RefPtr<EventListener>> listenersInOrder(EventListener::Type type) const;
    static bool canReceive(const EventListener* listener);

    void touchBegan(int touchId, const Vec2& point);
    void touchFollowUp(TouchPhase phase, int touchId, const Vec2& point);

    std::vector<RefPtr<EventListener>> listeners_;  // in order of registration
    std::map<int, ActiveTouch> touches_;
    uint64_t nextArrival_ = 0;
    bool enabled_ = true;

    std::mutex queueMutex_;
    std::vector<QueuedInput> queue_;
};

}  // namespace eng
