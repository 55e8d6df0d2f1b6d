#pragma once
// A real GL context for tests that draw: a headless EGL view whose design
// size equals its frame (one design unit per pixel unless a test sets
// another design size), set on the director, and helpers to draw a frame
// and read pixels back. TearDown resets the director, which ends the view.
//
//   class MyTest : public test_support::HeadlessGLTest {};
//   TEST_F(MyTest, Draws) {
//       scene()->addChild(...);
//       drawFrame();
//       EXPECT_EQ(pixelAt(3, 4), eng::Color4B(255, 0, 0, 255));
//   }
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Color.h"
#include "engine/platform/HeadlessGLView.h"
#include "engine/scene/Scene.h"

namespace eng {
class Image;
}

namespace test_support {

class HeadlessGLTest : public ::testing::Test {
protected:
    // Frame size of the view SetUp makes; override before SetUp runs.
    int frameWidth_ = 64, frameHeight_ = 64;

    void SetUp() override;
    void TearDown() override;

    eng::HeadlessGLView* view() const { return view_; }
    // The running scene (created by SetUp).
    eng::Scene* scene() const { return scene_; }
    // One director step of `dt`, which draws the running scene.
    void drawFrame(float dt = 0);
    // A frame pixel, x right and y up from the lower-left corner, as drawn
    // by the last drawFrame().
    eng::Color4B pixelAt(int x, int y) const;
    // The whole frame, upright.
    eng::Image* captureFrame() const;

private:
    eng::HeadlessGLView* view_ = nullptr;
    eng::Scene* scene_ = nullptr;
};

// True when two colours differ by at most `tolerance` in every channel.
bool nearColor(const eng::Color4B& a, const eng::Color4B& b, int tolerance);
std::string describe(const eng::Color4B& c);

}  // namespace test_support
