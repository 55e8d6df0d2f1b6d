#pragma once
// A running scene to put widgets on, touches delivered through the real
// dispatcher, the log captured, and pictures written to a scratch folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace uitest {

// Writes a w x h PNG of one colour to `path`; false when it cannot.
bool writeSolidPicture(const std::string& path, int w, int h, eng::Color4B color);

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    eng::Scene* scene() const { return scene_; }
    void touch(eng::TouchPhase phase, float x, float y, int id = 1) {
        eng::Director::getInstance()->getEventDispatcher()->dispatchTouch(phase, id, eng::Vec2(x, y));
    }
    void tap(float x, float y) {
        touch(eng::TouchPhase::Began, x, y);
        touch(eng::TouchPhase::Ended, x, y);
    }
    // Full path of a w x h picture of one colour, written on first use.
    std::string picture(const std::string& name, int w, int h, eng::Color4B color = eng::Color4B::WHITE);
    // Captured log lines containing `text`.
    size_t logLinesWith(const std::string& text) const;
    const std::vector<std::string>& logLines() const { return lines_; }
    const std::string& scratchDir() const { return dir_; }

private:
    eng::Scene* scene_ = nullptr;
    std::vector<std::string> lines_;
    std::string dir_;
};

}  // namespace uitest
