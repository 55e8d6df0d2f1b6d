/*
 * Maps the design area onto the frame. Setting either size recomputes the scales and the viewport,
 * and the visible area and point conversion are derived from those.
 */
#include "engine/platform/GLView.h"

#include <algorithm>

namespace eng {

void GLView::setFrameSize(float w, float h) {
    frameSize_ = Size(w, h);
    // Without a design size, the first usable frame size becomes it; later frame sizes then scale
    // that.
    if (designSize_.width == 0 || designSize_.height == 0) designSize_ = frameSize_;
    updateDesignResolution();
}

void GLView::setDesignResolutionSize(float w, float h, ResolutionPolicy policy) {
    if (w <= 0 || h <= 0) return;
    designSize_ = Size(w, h);
    policy_ = policy;
    updateDesignResolution();
}

void GLView::updateDesignResolution() {
    // Scales of 1 keep the divisions in the other methods defined while a size is empty.
    if (designSize_.width <= 0 || designSize_.height <= 0 || frameSize_.width <= 0 || frameSize_.height <= 0) {
        scaleX_ = scaleY_ = 1;
        viewport_ = Rect(0, 0, frameSize_.width, frameSize_.height);
        return;
    }
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
    if (policy_ == ResolutionPolicy::SHOW_ALL) scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
    if (policy_ == ResolutionPolicy::NO_BORDER) scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
    // An 800x600 frame and a 640x960 design give scales 1.25 and 0.625. SHOW_ALL uses 0.625:
    // viewport 400x600 at x 200. NO_BORDER uses 1.25: viewport 800x1200 at y -300.
    const float vw = designSize_.width * scaleX_, vh = designSize_.height * scaleY_;
    viewport_ = Rect((frameSize_.width - vw) / 2, (frameSize_.height - vh) / 2, vw, vh);
}

Size GLView::getVisibleSize() const {
    if (policy_ == ResolutionPolicy::NO_BORDER)
        return Size(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
    return designSize_;
}

Vec2 GLView::getVisibleOrigin() const {
    if (policy_ == ResolutionPolicy::NO_BORDER) {
        const Size v = getVisibleSize();
        // In that NO_BORDER case 640x480 units are visible, from y 240 up.
        return Vec2((designSize_.width - v.width) / 2, (designSize_.height - v.height) / 2);
    }
    return Vec2::ZERO;
}

Vec2 GLView::frameToDesign(const Vec2& p) const {
    const float x = (p.x - viewport_.origin.x) / scaleX_;
    // The viewport is measured from the bottom but the point from the top, so the gap above the
    // viewport comes off first.
    const float yFromTop = (p.y - (frameSize_.height - viewport_.getMaxY())) / scaleY_;
    return Vec2(x, designSize_.height - yFromTop);
}

NullGLView* NullGLView::create(float w, float h) {
    auto* view = new NullGLView();
    view->setFrameSize(w, h);
    view->autorelease();
    return view;
}

}  // namespace eng
