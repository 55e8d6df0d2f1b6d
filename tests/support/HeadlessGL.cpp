/*
 * Gives each test a GL context without a window and reads back what was drawn. SetUp hands the
 * view to the director and runs an empty scene, drawFrame steps the director, and the two read
 * functions then take pixels from the framebuffer. Without a view, reading yields transparent
 * black or null.
 */
#include "HeadlessGL.h"

#include <cstdio>
#include <cstdlib>

#include "engine/render/FrameCapture.h"
#include "engine/render/GLContext.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"

namespace test_support {

void HeadlessGLTest::SetUp() {
    view_ = eng::HeadlessGLView::create(frameWidth_, frameHeight_);
    // GTEST_SKIP returns from SetUp, so the test body doesn't run, but TearDown does, with both
    // pointers still null.
    if (!view_) GTEST_SKIP() << "no headless EGL/GLES2 context on this machine";
    eng::Director* director = eng::Director::getInstance();
    director->setOpenGLView(view_);
    scene_ = eng::Scene::create();
    director->runWithScene(scene_);
}

void HeadlessGLTest::TearDown() {
    eng::Director::reset();
    // The reset above ended the view, so the pointers are cleared to keep them from dangling.
    view_ = nullptr;
    scene_ = nullptr;
}

void HeadlessGLTest::drawFrame(float dt) { eng::Director::getInstance()->step(dt); }

eng::Color4B HeadlessGLTest::pixelAt(int x, int y) const {
    if (!view_ || !eng::gl::hasContext()) return eng::Color4B(0, 0, 0, 0);
    // glReadPixels acts on the thread's current context, so the view's context is selected first.
    view_->makeCurrent();
    uint8_t p[4] = {0, 0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return eng::Color4B(p[0], p[1], p[2], p[3]);
}

eng::Image* HeadlessGLTest::captureFrame() const {
    if (!view_) return nullptr;
    view_->makeCurrent();
    return eng::captureFramebuffer(frameWidth_, frameHeight_);
}

bool nearColor(const eng::Color4B& a, const eng::Color4B& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

std::string describe(const eng::Color4B& c) {
    char text[48];
    std::snprintf(text, sizeof text, "(%d, %d, %d, %d)", c.r, c.g, c.b, c.a);
    return text;
}

}  // namespace test_support
