#pragma once
// An off-screen picture to draw into. Between begin() and end() everything
// drawn goes into the texture, with one unit per pixel and (0,0) at its
// lower-left corner; renderNode() draws a node there by its own transform.
// The node shows its texture through a sprite (getSprite()), centred on the
// node's position.
//
// Rows: the texture's first row is the bottom of what was drawn, so a
// plain sprite on getTexture() shows it upside down; getSprite() is
// flipped to show it upright, and readImage() returns upright rows.
//
// Without a GL context, drawing does nothing and the pixels read back as
// transparent black.
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace eng {

class Image;

class RenderTexture : public Node {
public:
    // Null for a size below one pixel.
    static RenderTexture* create(int width, int height, PixelFormat format = PixelFormat::RGBA8888);
    ~RenderTexture() override;
    using Node::init;
    bool init(int width, int height, PixelFormat format);

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    // Inside begin/end clears at once; outside, opens and closes itself.
    void clear(float r, float g, float b, float a);
    void end();
    bool isDrawing() const { return drawing_; }
    // Draws `node` and its children into the texture (between begin and end).
    void renderNode(Node* node);

    Texture2D* getTexture() const { return texture_.get(); }
    Sprite* getSprite() const { return sprite_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    PixelFormat getPixelFormat() const { return format_; }

    // RGBA of a rectangle in texture pixels, bottom row first, as GL
    // stores it. Colour is premultiplied by alpha.
    std::vector<uint8_t> readPixels(int x, int y, int width, int height);
    // The whole picture, upright (first row = top), colour premultiplied.
    Image* readImage();
    // Writes a PNG; relative names go under the writable folder. With alpha
    // the picture is written with straight (not premultiplied) colour,
    // without it as opaque RGB. False and a log line when it fails.
    bool saveToFile(const std::string& file, bool withAlpha = true);
    // Where saveToFile(file) writes.
    static std::string resolveSavePath(const std::string& file);

protected:
    RenderTexture() = default;

private:
    bool ensureFramebuffer();
    void deleteFramebuffer();

    int width_ = 0, height_ = 0;
    PixelFormat format_ = PixelFormat::RGBA8888;
    RefPtr<Texture2D> texture_;
    Sprite* sprite_ = nullptr;  // a child
    unsigned framebuffer_ = 0;
    unsigned generation_ = 0;
    bool drawing_ = false;
    bool pushed_ = false;
};

}  // namespace eng
