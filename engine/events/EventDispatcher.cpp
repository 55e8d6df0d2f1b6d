#include "engine/events/EventDispatcher.h"

namespace eng {

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;
void EventDispatcher::removeEventListenersForTarget(Node*) {}
void EventDispatcher::pauseEventListenersForTarget(Node*) {}
void EventDispatcher::resumeEventListenersForTarget(Node*) {}
void EventDispatcher::removeAllEventListeners() {}
void EventDispatcher::dispatchQueuedInput() {}

}  // namespace eng
namespace eng {
void EventDispatcher::queueTouch(TouchPhase, int, const Vec2&) {}
void EventDispatcher::queueKey(KeyCode, bool) {}
}  // namespace eng
