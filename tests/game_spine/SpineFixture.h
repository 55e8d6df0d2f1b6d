/*
 * Gives each test its own engine state, settings folder and log record, and takes them down again
 * afterwards. Tests drive time by hand through the director, so nothing depends on the real clock.
 * Log lines reach the test through a sink that points at the fixture, which is why the sink is
 * removed before the fixture goes.
 */
#pragma once
// A fresh director and game controller per test, a log recorder, and a
// plain form for the tests to open.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Core/Tavrin.h"
#include "GUI/Form.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"

class TestForm : public Form {
public:
    explicit TestForm(WINDOW_ID id = WINDOW_LOGO) : Form(id) { ++alive; }
    ~TestForm() override { --alive; }
    static TestForm* create(WINDOW_ID id = WINDOW_LOGO) {
        // The new form holds one reference. A failed init releases it at once; otherwise the
        // autorelease pool takes it over, and a caller that wants to keep the form must retain it.
        auto* f = new TestForm(id);
        if (!f->init()) {
            f->release();
            return nullptr;
        }
        f->autorelease();
        return f;
    }
    static int alive;
};

class SpineTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogQuiet(true);
        eng::setLogSink([this](eng::LogPriority, const std::string& line) { logLines.push_back(line); });
        eng::Director::getInstance()->setOpenGLView(eng::NullGLView::create(640, 960));
        // Settings of a test go to a folder of its own.
        char dir[] = "/tmp/tavrin-spine-XXXXXX";
        // mkdtemp fills in the X's in place. If it fails, the shared /tmp is used, and TearDown
        // must not delete that.
        userDir = mkdtemp(dir) ? dir : "/tmp";
        eng::FileUtils::getInstance()->setWritablePath(userDir);
    }
    void TearDown() override {
        Tavrin::destroyInstance();
        eng::Director::reset();
        eng::UserDefault::destroyInstance();
        eng::FileUtils::destroyInstance();
        std::error_code ignored;
        if (userDir != "/tmp") std::filesystem::remove_all(userDir, ignored);
        eng::setLogSink(nullptr);
        eng::setLogQuiet(false);
    }
    // Advances game time in 1/60 s frames.
    void advance(float seconds) {
        // The margin absorbs float rounding: advance(0.5f) makes 30 steps, not a 31st when the sum
        // lands just below 0.5.
        const float dt = 1.0f / 60;
        for (float t = 0; t < seconds - 1e-4f; t += dt) eng::Director::getInstance()->step(dt);
    }
    void step(float dt) { eng::Director::getInstance()->step(dt); }
    bool logged(const std::string& part) const {
        for (const auto& l : logLines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> logLines;
    std::string userDir;
};
