#pragma once
// Touches one at a time. onTouchBegan returns true to claim the touch; only
// a listener that claimed a touch gets its moves, end and cancel. With
// swallowing on, a claim also keeps the touch from every listener below.
#include <functional>

#include "engine/events/EventListener.h"

namespace eng {

class Event;
class Touch;

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    bool init() { return true; }

    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

    bool swallowTouches_ = false;
};

inline EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createAndInit(new EventListenerTouchOneByOne());
}

}  // namespace eng
