#pragma once
// A running scene to run actions on, a frame counter and a log catcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace actions_test {

// Counts live instances, to see when the engine lets a node go.
struct ProbeNode : eng::Node {
    static int alive;
    ProbeNode() { ++alive; }
    ~ProbeNode() override { --alive; }
    static ProbeNode* create() { return eng::createAndInit(new ProbeNode()); }
};

class ActionTest : public ::testing::Test {
public:
    void SetUp() override {
        eng::setLogQuiet(true);
        eng::setLogSink([this](eng::LogPriority p, const std::string& line) {
            if (p == eng::LogPriority::Error) errors.push_back(line);
        });
        scene = eng::Scene::create();
        director()->runWithScene(scene);
        node = eng::Node::create();
        scene->addChild(node);
    }
    void TearDown() override {
        eng::Director::reset();
        eng::setLogSink(nullptr);
        eng::setLogQuiet(false);
    }
    static eng::Director* director() { return eng::Director::getInstance(); }
    void step(float dt) {
        ++frame;
        director()->step(dt);
    }
    // A call that notes the frame it ran in.
    eng::CallFunc* mark() {
        return eng::CallFunc::create([this] { calls.push_back(frame); });
    }

    eng::Scene* scene = nullptr;
    eng::Node* node = nullptr;
    int frame = 0;
    std::vector<int> calls;
    std::vector<std::string> errors;
};

}  // namespace actions_test
