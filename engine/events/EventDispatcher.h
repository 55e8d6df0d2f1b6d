#pragma once
// Delivers touches and key presses to listeners. Platform code queues the
// input (from any thread the platform uses for input, under a lock); the
// director dispatches the queue at the start of each frame.
#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace eng {

class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Key codes the game sees. The back key is 6, as on Android.
enum class KeyCode : int { None = 0, Back = 6, Menu = 15, Enter = 35, Space = 59 };

class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    // Thread-safe. `designPoint` is in design units, y up.
    void queueTouch(TouchPhase phase, int touchId, const Vec2& designPoint);
    void queueKey(KeyCode code, bool pressed);

    void removeEventListenersForTarget(Node* target);
    void pauseEventListenersForTarget(Node* target);
    void resumeEventListenersForTarget(Node* target);
    void removeAllEventListeners();

    // Called by the director once per frame.
    void dispatchQueuedInput();
};

}  // namespace eng
