/*
 * Computes the four corners, texture coordinates and vertex colour of one sprite frame under a
 * given transform. Corners are first laid out around the anchor in the frame's own space and then
 * mapped one by one, so rotation and skew work as well as scaling.
 */
#include "engine/anim/FrameQuad.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/SpriteFrame.h"

namespace eng {

Rect frameLocalRect(const SpriteFrame* frame, const Vec2& anchor) {
    if (!frame) return Rect();
    const Size& original = frame->getOriginalSize();
    return Rect(-original.width * anchor.x, -original.height * anchor.y, original.width, original.height);
}

Quad buildFrameQuad(const SpriteFrame* frame, const Vec2& anchor, const AffineTransform& transform,
                    const Color4B& color) {
    Quad q;
    if (!frame) return q;
    const Rect& rect = frame->getRect();
    const Size& original = frame->getOriginalSize();
    // The offset runs from the centre of the original picture to the centre of the trimmed
    // rectangle. With original width 100, trimmed width 60, offset 5 and anchor 0.5, x0 is 5 + 20
    // - 50 = -25 and x1 is 35, whose middle is 5 again.
    const Vec2& offset = frame->getOffset();
    // Where the trimmed rectangle sits inside the original picture.
    const float x0 = offset.x + (original.width - rect.size.width) / 2 - original.width * anchor.x;
    const float y0 = offset.y + (original.height - rect.size.height) / 2 - original.height * anchor.y;
    const float x1 = x0 + rect.size.width, y1 = y0 + rect.size.height;
    const Vec2 bl = transform.apply(Vec2(x0, y0)), br = transform.apply(Vec2(x1, y0));
    const Vec2 tl = transform.apply(Vec2(x0, y1)), tr = transform.apply(Vec2(x1, y1));
    q.bl.x = bl.x; q.bl.y = bl.y;
    q.br.x = br.x; q.br.y = br.y;
    q.tl.x = tl.x; q.tl.y = tl.y;
    q.tr.x = tr.x; q.tr.y = tr.y;

    Texture2D* texture = frame->getTexture();
    bool premultiplied = true;
    if (texture && texture->getPixelsWide() > 0 && texture->getPixelsHigh() > 0) {
        premultiplied = texture->hasPremultipliedAlpha();
        // Rotation in the sheet affects only this call; the corners above use the rectangle's
        // width and height as they are.
        setQuadTextureRect(q, rect, frame->isRotated(), static_cast<float>(texture->getPixelsWide()),
                           static_cast<float>(texture->getPixelsHigh()));
    }
    Color4B c = color;
    if (premultiplied) {
        // Alpha itself stays unchanged and scales the other channels: red 200 at alpha 128 becomes
        // 100.
        c.r = static_cast<uint8_t>(c.r * c.a / 255);
        c.g = static_cast<uint8_t>(c.g * c.a / 255);
        c.b = static_cast<uint8_t>(c.b * c.a / 255);
    }
    for (Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
        v->r = c.r;
        v->g = c.g;
        v->b = c.b;
        v->a = c.a;
    }
    return q;
}

}  // namespace eng
