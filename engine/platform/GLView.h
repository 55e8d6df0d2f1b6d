#pragma once
// What the director draws into: a frame of pixels, and the design
// resolution the game lays out in, stretched over the frame.
#include <string>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace eng {

enum class ResolutionPolicy {
    EXACT_FIT,  // the design area covers the whole frame, stretched if need be
    SHOW_ALL,   // uniform scale, letterboxed
    NO_BORDER,  // uniform scale, cropped
};

class GLView : public Ref {
public:
    // True when a GL context is current and drawing works.
    virtual bool isOpenGLReady() const = 0;
    virtual void makeCurrent() {}
    virtual void swapBuffers() {}
    // Handles window events; returns false once the window asked to close.
    virtual bool pollEvents() { return true; }
    virtual void end() {}

    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // The viewport in frame pixels that the design area maps onto.
    Rect getViewportRect() const { return viewport_; }

    // A point in frame pixels with y down (as windows report the mouse) to
    // design units with y up.
    Vec2 frameToDesign(const Vec2& framePoint) const;

protected:
    GLView() = default;
    void updateDesignResolution();

    Size frameSize_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::EXACT_FIT;
    float scaleX_ = 1, scaleY_ = 1;
    Rect viewport_;
};

// A view without GL: scene logic runs and nothing is drawn. Unit tests of
// game logic use it.
class NullGLView : public GLView {
public:
    static NullGLView* create(float width, float height);
    bool isOpenGLReady() const override { return false; }
};

}  // namespace eng
