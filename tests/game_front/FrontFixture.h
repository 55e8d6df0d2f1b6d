#pragma once
// The front screens on the real assets: a fresh director, controller and
// player per test, a temporary settings folder, and taps on widgets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Core/GameGlobals.h"
#include "Core/SoundManage.h"
#include "Core/Tavrin.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form.h"
#include "GUI/UIManager.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/anim/SpriteFrameCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetLookup.h"
#include "support/GameInput.h"

class FrontTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogQuiet(true);
        eng::setLogSink([this](eng::LogPriority, const std::string& line) { logLines.push_back(line); });
        eng::AudioEngine::getInstance()->useRecordingBackend();
        char dir[] = "/tmp/tavrin-front-XXXXXX";
        userDir = mkdtemp(dir) ? dir : "/tmp";
        eng::FileUtils* files = eng::FileUtils::getInstance();
        files->setWritablePath(userDir);
        files->addSearchPath("UI");
        files->addSearchPath("Ani");
        files->addSearchPath("Config");
        eng::Director::getInstance()->setOpenGLView(eng::NullGLView::create(640, 960));
        // As the launch does: the forms scale layout positions by these.
        computeDesignResolution(640, 960);
    }
    void TearDown() override {
        Tavrin::destroyInstance();
        eng::Director::reset();
        eng::SpriteFrameCache::destroyInstance();
        eng::UserDefault::destroyInstance();
        eng::FileUtils::destroyInstance();
        std::error_code ignored;
        if (userDir != "/tmp") std::filesystem::remove_all(userDir, ignored);
        eng::setLogSink(nullptr);
        eng::setLogQuiet(false);
    }

    void step(float dt) { eng::Director::getInstance()->step(dt); }
    // Game time in 1/60 s frames, as the runner plays it.
    void advance(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60) step(1.0f / 60);
    }
    Player* player() { return EntityMgr::instance()->createPlayer(); }

    // A finger down and up on the middle of the widget, in the next frame.
    void tap(eng::Node* widget) {
        ASSERT_NE(widget, nullptr);
        test_support::tapCentre(widget);
    }
    void pressBack() { test_support::pressBackKey(); }
    eng::ui::Widget* find(eng::Node* root, const std::string& name) { return eng::ui::seekWidgetByName(root, name); }
    // Every form of a kind in the running scene (the registry only keeps the last).
    template <class F>
    std::vector<F*> formsInScene() {
        std::vector<F*> found;
        collect<F>(eng::Director::getInstance()->getRunningScene(), found);
        return found;
    }
    int countLog(const std::string& part) const {
        int n = 0;
        for (const auto& l : logLines) n += l.find(part) != std::string::npos;
        return n;
    }

    std::vector<std::string> logLines;
    std::string userDir;

private:
    template <class F>
    void collect(eng::Node* node, std::vector<F*>& out) {
        if (!node) return;
        if (auto* f = dynamic_cast<F*>(node)) out.push_back(f);
        for (eng::Node* child : node->getChildren()) collect<F>(child, out);
    }
};
