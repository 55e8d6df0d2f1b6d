#pragma once
// Key presses and releases. Every keyboard listener hears every key, in the
// same front-to-back order as touches, until one stops the event.
#include <functional>

#include "engine/events/EventListener.h"
#include "engine/events/KeyCode.h"

namespace eng {

class Event;

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    bool init() { return true; }

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

inline EventListenerKeyboard* EventListenerKeyboard::create() { return createAndInit(new EventListenerKeyboard()); }

}  // namespace eng
