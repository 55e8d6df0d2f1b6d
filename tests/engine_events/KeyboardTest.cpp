/*
 * Checks how the event dispatcher hands key presses and releases to listeners. The fixture runs a
 * scene, ties listeners to its nodes and has each append a line such as "front down 6" to events,
 * so that tests can compare who heard what and in which order. The last test instead queues keys
 * from several threads and counts them after a director step.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

using eng::EventListenerKeyboard;
using eng::KeyCode;

struct KeyboardFixture : ::testing::Test {
    eng::Scene* scene = nullptr;
    std::vector<std::string> events;

    void SetUp() override {
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { eng::Director::reset(); }

    eng::EventDispatcher* dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }

    EventListenerKeyboard* listen(const std::string& name, eng::Node* node, bool stops = false) {
        auto* l = EventListenerKeyboard::create();
        l->onKeyPressed = [this, name, stops](KeyCode k, eng::Event* e) {
            events.push_back(name + " down " + std::to_string(static_cast<int>(k)));
            if (stops) e->stopPropagation();
        };
        l->onKeyReleased = [this, name](KeyCode k, eng::Event*) {
            events.push_back(name + " up " + std::to_string(static_cast<int>(k)));
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }

    eng::Node* addNode() {
        eng::Node* n = eng::Node::create();
        scene->addChild(n);
        return n;
    }
};

// The nodes are siblings, and the one added later lies in front, so it is called first for press
// and release alike.
TEST_F(KeyboardFixture, BackKeyReachesEveryListenerFrontFirst) {
    eng::Node* back = addNode();
    eng::Node* front = addNode();
    listen("back", back);
    listen("front", front);
    dispatcher()->dispatchKey(KeyCode::Back, true);
    dispatcher()->dispatchKey(KeyCode::Back, false);
    const std::vector<std::string> expected = {"front down 6", "back down 6", "front up 6", "back up 6"};
    EXPECT_EQ(events, expected);
}

// The hidden node was added last and would be called first, yet being invisible it hears nothing.
// The front listener then stops the key before it gets to the back one. Once paused, it neither
// hears nor stops the key.
TEST_F(KeyboardFixture, StoppedKeyAndHiddenOrPausedListeners) {
    eng::Node* back = addNode();
    eng::Node* front = addNode();
    eng::Node* hidden = addNode();
    listen("back", back);
    listen("front", front, true);
    listen("hidden", hidden);
    hidden->setVisible(false);
    dispatcher()->dispatchKey(KeyCode::Back, true);
    EXPECT_EQ(events, std::vector<std::string>{"front down 6"});

    events.clear();
    dispatcher()->pauseEventListenersForTarget(front);
    dispatcher()->dispatchKey(KeyCode::Back, true);
    EXPECT_EQ(events, std::vector<std::string>{"back down 6"});
}

TEST_F(KeyboardFixture, QueuedKeysFromManyThreadsAllArrive) {
    int presses = 0;
    auto* l = EventListenerKeyboard::create();
    l->onKeyPressed = [&](KeyCode k, eng::Event*) { presses += k == KeyCode::Back; };
    dispatcher()->addEventListenerWithFixedPriority(l, 1);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([this] {
            for (int i = 0; i < 250; ++i) dispatcher()->queueKey(KeyCode::Back, true);
        });
    }
    // The plain counter needs no lock, as the threads only queue keys and are joined before step()
    // delivers them: 4 times 250 gives 1000.
    for (auto& t : threads) t.join();
    eng::Director::getInstance()->step(1.0f / 60);
    EXPECT_EQ(presses, 1000);
}

}  // namespace
