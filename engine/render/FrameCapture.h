#pragma once
// Reads what was drawn into the framebuffer that is bound now (the view's
// frame after makeCurrent()), for screenshots and pixel tests.
namespace eng {

class Image;

// An upright, opaque image of the lower-left `width` x `height` pixels;
// null without a GL context.
Image* captureFramebuffer(int width, int height);

}  // namespace eng
