#pragma once
// A throw-away asset root for the animation tests: files written into a
// fresh folder that the file utilities resolve against, a running scene to
// add nodes to, the log captured, and every cache torn down afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCache.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/anim/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace anim_test {

class AssetRoot {
public:
    AssetRoot() {
        char tmpl[] = "/tmp/anim_test_XXXXXX";
        const char* dir = mkdtemp(tmpl);
        path_ = dir ? dir : "/tmp";
        eng::FileUtils::getInstance()->setResourceRoot(path_);
    }
    ~AssetRoot() {
        eng::FileUtils::getInstance()->setResourceRoot("");
        std::string cmd = "rm -rf '" + path_ + "'";
        if (std::system(cmd.c_str()) != 0) {}
    }
    const std::string& path() const { return path_; }

    void write(const std::string& name, const std::string& text) const {
        std::string full = path_ + "/" + name;
        size_t slash = full.find_last_of('/');
        std::string mk = "mkdir -p '" + full.substr(0, slash) + "'";
        if (std::system(mk.c_str()) != 0) {}
        std::ofstream(full, std::ios::binary) << text;
    }
    // A PNG of one colour.
    void writePng(const std::string& name, int w, int h, uint8_t r = 255, uint8_t g = 255, uint8_t b = 255) const {
        write(name, "");
        std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4));
        for (size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = r;
            rgba[i + 1] = g;
            rgba[i + 2] = b;
            rgba[i + 3] = 255;
        }
        eng::Image* image = eng::Image::createWithRGBA(w, h, rgba, true);
        ASSERT_NE(image, nullptr);
        ASSERT_TRUE(image->saveToPNG(path_ + "/" + name, true));
    }

private:
    std::string path_;
};

// Captures error lines; restores the sink when done.
class LogCapture {
public:
    LogCapture() {
        eng::setLogQuiet(true);
        eng::setLogSink([this](eng::LogPriority p, const std::string& line) {
            if (p == eng::LogPriority::Error) errors.push_back(line);
        });
    }
    ~LogCapture() {
        eng::setLogSink(nullptr);
        eng::setLogQuiet(false);
    }
    bool contains(const std::string& part) const {
        for (const auto& l : errors)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> errors;
};

class AnimTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene_);
    }
    void TearDown() override {
        eng::ArmatureDataManager::destroyInstance();
        eng::AnimationCache::destroyInstance();
        eng::SpriteFrameCache::destroyInstance();
        eng::Director::reset();
    }
    eng::Scene* scene() const { return scene_; }
    // Advances the clock in steps of `dt` for `seconds`.
    void run(float seconds, float dt = 1.0f / 60) {
        int steps = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < steps; ++i) eng::Director::getInstance()->step(dt);
    }

    AssetRoot root_;
    LogCapture log_;

private:
    eng::Scene* scene_ = nullptr;
};

// Tells when what a listener captured dies: a listener takes `token` into
// its captures, and gone() turns true once no copy of that listener is left.
struct CaptureWatch {
    std::shared_ptr<int> token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    bool gone() const { return watch.expired(); }
};

// A sheet plist text with frames given as "name", "{{x,y},{w,h}}", rotated.
struct FrameSpec {
    const char* name;
    const char* rect;
    bool rotated;
};
inline std::string sheetPlist(const std::string& texture, const std::vector<FrameSpec>& frames) {
    std::string s = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>";
    for (const auto& f : frames) {
        s += std::string("<key>") + f.name + "</key><dict><key>frame</key><string>" + f.rect +
             "</string><key>offset</key><string>{0,0}</string><key>rotated</key>" + (f.rotated ? "<true/>" : "<false/>") +
             "</dict>";
    }
    s += "</dict><key>metadata</key><dict><key>textureFileName</key><string>" + texture +
         "</string></dict></dict></plist>";
    return s;
}

}  // namespace anim_test
