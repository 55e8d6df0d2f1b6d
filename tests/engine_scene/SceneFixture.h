/*
 * Gives each test a fresh scene running on the shared director, gathers logged errors in a list
 * and lets the test step frames by hand.
 */
#pragma once
// A running scene, a frame step and a log catcher for scene-graph tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace scene_test {

class SceneTest : public ::testing::Test {
public:
    void SetUp() override {
        eng::setLogQuiet(true);
        eng::setLogSink([this](eng::LogPriority p, const std::string& line) {
            if (p == eng::LogPriority::Error) errors.push_back(line);
        });
        scene = eng::Scene::create();
        director()->runWithScene(scene);
    }
    void TearDown() override {
        // Reset before the sink goes, so errors from tearing down the scene are still caught. The
        // sink refers to this object and must not outlive it.
        eng::Director::reset();
        eng::setLogSink(nullptr);
        eng::setLogQuiet(false);
    }
    static eng::Director* director() { return eng::Director::getInstance(); }
    void step(float dt = 1.0f / 60) { director()->step(dt); }

    eng::Scene* scene = nullptr;
    std::vector<std::string> errors;
};

}  // namespace scene_test
