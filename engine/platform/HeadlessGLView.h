#pragma once
// A GL view without a window: an EGL context on Mesa's surfaceless
// platform (no display server needed) drawing into a framebuffer object
// the size of the frame. Used by `tavrin --headless`, tests and benchmarks.
#include "engine/platform/GLView.h"

namespace eng {

class HeadlessGLView : public GLView {
public:
    // Null (and a log line) when EGL or GLES2 is not available.
    static HeadlessGLView* create(int width, int height);
    ~HeadlessGLView() override;

    bool isOpenGLReady() const override { return context_ != nullptr; }
    // Makes the context current and binds the frame's framebuffer.
    void makeCurrent() override;
    void swapBuffers() override;
    void end() override;

    // Changes the frame size (and the framebuffer with it).
    void resize(int width, int height);
    unsigned getFramebuffer() const { return framebuffer_; }

private:
    HeadlessGLView() = default;
    bool initContext(int width, int height);
    bool createFramebuffer(int width, int height);
    void destroyFramebuffer();

    void* display_ = nullptr;
    void* context_ = nullptr;
    unsigned framebuffer_ = 0;
    unsigned colorTexture_ = 0;
};

}  // namespace eng
