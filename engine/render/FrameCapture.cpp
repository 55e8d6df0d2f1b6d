/*
 * Copies the bound framebuffer into an Image.
 */
#include "engine/render/FrameCapture.h"

#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/GLContext.h"
#include "engine/render/Image.h"

namespace eng {

Image* captureFramebuffer(int width, int height) {
    if (!gl::hasContext()) {
        logError("captureFramebuffer: no GL context");
        return nullptr;
    }
    if (width <= 0 || height <= 0) return nullptr;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // This also picks up errors left pending by earlier GL calls, so a fault in the drawing before
    // it makes the capture return null as well.
    if (!gl::checkError("captureFramebuffer")) return nullptr;
    // A window has no use for alpha; what is on screen is opaque.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    Image* image = Image::createWithRGBA(width, height, std::move(pixels), false);
    // GL returns the bottom row first, while Image keeps the top row first.
    if (image) image->flipRows();
    return image;
}

}  // namespace eng
