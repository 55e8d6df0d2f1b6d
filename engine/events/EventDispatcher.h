#pragma once
// Delivers touches and key presses to listeners. Platform code queues the
// input; the director dispatches the queue at the start of each frame.
#include "engine/base/Ref.h"

namespace eng {

class Node;

class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    void removeEventListenersForTarget(Node* target);
    void pauseEventListenersForTarget(Node* target);
    void resumeEventListenersForTarget(Node* target);
    void removeAllEventListeners();

    // Called by the director once per frame.
    void dispatchQueuedInput();
};

}  // namespace eng
