#include "engine/ui/PictureRenderer.h"

#include <algorithm>

#include "engine/render/Texture2D.h"

namespace eng::ui {

Sprite* PictureRenderer::sprite() {
    if (!sprite_) sprite_ = Sprite::create();
    return sprite_.get();
}

void PictureRenderer::place(const Rect& target, const Size& source, const PictureLook& look) {
    Sprite* s = sprite_.get();
    s->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    s->setPosition(Vec2(target.getMidX(), target.getMidY()));
    const float sx = source.width > 0 ? target.size.width / source.width : 1;
    const float sy = source.height > 0 ? target.size.height / source.height : 1;
    s->setScale(sx * look.zoom, sy * look.zoom);
    s->setFlippedX(look.flippedX);
    s->setFlippedY(look.flippedY);
    // The sprite has no parent: its displayed tint is what we set here.
    s->setColor(look.color);
    s->setOpacity(look.opacity);
}

void PictureRenderer::draw(const Picture& picture, Renderer* renderer, const AffineTransform& widgetTransform,
                           const Rect& area, const PictureLook& look) {
    if (!picture.isLoaded() || area.size.width <= 0 || area.size.height <= 0) return;
    Sprite* s = sprite();
    if (!s->isFrameDisplayed(picture.frame.get())) s->setSpriteFrame(picture.frame.get());
    place(area, picture.size, look);
    s->visit(renderer, widgetTransform);
}

void PictureRenderer::drawPart(const Picture& picture, Renderer* renderer, const AffineTransform& widgetTransform,
                               const Rect& area, float fraction, bool fromRight, const PictureLook& look) {
    if (!picture.isLoaded() || !(fraction > 0) || area.size.width <= 0 || area.size.height <= 0) return;
    if (fraction > 1) fraction = 1;
    SpriteFrame* frame = picture.frame.get();
    const Rect& stored = frame->getRect();
    if (stored.size.width <= 0 || stored.size.height <= 0) return;
    // The fraction is of the original picture; a sheet picture trimmed of
    // its transparent border covers only part of it, and only the covered
    // part of the shown span has anything to draw.
    const Size original = (picture.size.width > 0 && picture.size.height > 0) ? picture.size : stored.size;
    const float trimLeft = (original.width - stored.size.width) / 2 + frame->getOffset().x;
    const float trimBottom = (original.height - stored.size.height) / 2 + frame->getOffset().y;
    const float shownFrom = fromRight ? original.width * (1 - fraction) : 0;
    const float shownTo = fromRight ? original.width : original.width * fraction;
    const float from = std::max(trimLeft, shownFrom);
    const float to = std::min(trimLeft + stored.size.width, shownTo);
    if (!(to > from)) return;
    Rect part(stored.origin, Size(to - from, stored.size.height));
    // A picture stored turned clockwise has its left edge along the top of
    // its footprint, so its right part lies further down the texture.
    if (frame->isRotated()) {
        part.origin.y += from - trimLeft;
    } else {
        part.origin.x += from - trimLeft;
    }
    Sprite* s = sprite();
    s->setTexture(frame->getTexture());
    s->setTextureRect(part, frame->isRotated(), part.size);
    const float sx = area.size.width / original.width, sy = area.size.height / original.height;
    const Rect target(area.origin.x + from * sx, area.origin.y + trimBottom * sy, (to - from) * sx,
                      stored.size.height * sy);
    place(target, part.size, look);
    s->visit(renderer, widgetTransform);
}

void PictureRenderer::drawTexture(Texture2D* texture, Renderer* renderer, const AffineTransform& widgetTransform,
                                  const Vec2& origin, const PictureLook& look) {
    if (!texture) return;
    Sprite* s = sprite();
    if (s->getTexture() != texture) {
        s->setTexture(texture);
        s->setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
    }
    const Size size = texture->getContentSize();
    place(Rect(origin, size), size, look);
    s->visit(renderer, widgetTransform);
}

}  // namespace eng::ui
