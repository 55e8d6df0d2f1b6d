#pragma once
// A GL texture and its size in pixels. Without a GL context a texture still
// knows its size and keeps its pixels, and uploads them when it is first
// bound in a context; so logic tests can build sprites without GL.
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace eng {

class Image;

enum class PixelFormat { RGBA8888, RGB565 };

class Texture2D : public Ref {
public:
    // From a decoded image; colour is premultiplied by alpha on the way in.
    static Texture2D* createWithImage(Image* image);
    // An empty texture of a size (contents undefined until drawn into).
    static Texture2D* createEmpty(int width, int height, PixelFormat format);
    ~Texture2D() override;

    bool init(Image* image);
    bool init(int width, int height, PixelFormat format);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    PixelFormat getPixelFormat() const { return format_; }
    // Textures made by the engine hold colour premultiplied by alpha; the
    // default blend of a sprite depends on it.
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    void setPremultipliedAlpha(bool premultiplied) { premultiplied_ = premultiplied; }

    // The GL name in the current context (uploading pending pixels first),
    // or 0 without a context.
    unsigned getName();
    // Whether a GL name exists in the current context already.
    bool hasName() const;

private:
    Texture2D() = default;
    void upload();

    int width_ = 0, height_ = 0;
    PixelFormat format_ = PixelFormat::RGBA8888;
    bool premultiplied_ = true;
    unsigned name_ = 0;
    unsigned generation_ = 0;
    bool hasPixels_ = false;      // pending pixels to upload
    bool isRenderTarget_ = false;  // no pixels: contents come from drawing
    std::vector<uint8_t> pending_;
    bool warnedStale_ = false;
};

}  // namespace eng
