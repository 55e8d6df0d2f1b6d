#pragma once
// Input as a player gives it, for tests of the game's screens: each call
// queues the input and plays one 1/60 s frame, in which it is dispatched.
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace test_support {

// A finger down and up on the middle of the node.
inline void tapCentre(eng::Node* node, int touchId = 0) {
    const eng::Size size = node->getContentSize();
    const eng::Vec2 at = node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
    auto* input = eng::Director::getInstance()->getEventDispatcher();
    input->queueTouch(eng::TouchPhase::Began, touchId, at);
    input->queueTouch(eng::TouchPhase::Ended, touchId, at);
    eng::Director::getInstance()->step(1.0f / 60);
}

// The back key pressed and released.
inline void pressBackKey() {
    auto* input = eng::Director::getInstance()->getEventDispatcher();
    input->queueKey(eng::KeyCode::Back, true);
    input->queueKey(eng::KeyCode::Back, false);
    eng::Director::getInstance()->step(1.0f / 60);
}

}  // namespace test_support
