/*
 * Fills the panel's content rectangle with one untextured, blended quad when the solid background
 * is on. Its colour and opacity are combined with those of the widget, and the corners are
 * transformed here, so the quad reaches the renderer ready placed.
 */
#include "engine/ui/Layout.h"

#include "engine/render/Renderer.h"

namespace eng::ui {

Layout* Layout::create() { return createAndInit(new Layout()); }

bool Layout::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    return true;
}

void Layout::setBackGroundColor(const Color3B& color) {
    backgroundColor_ = color;
    backgroundType_ = BackGroundColorType::SOLID;
}

void Layout::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!renderer || backgroundType_ != BackGroundColorType::SOLID) return;
    if (contentSize_.width <= 0 || contentSize_.height <= 0) return;
    const Color3B tint = getPictureColor();
    // The products are computed as int, so they do not overflow a byte: 200 * 128 = 25600, and
    // 25600 / 255 gives 100.
    const Color3B c(static_cast<uint8_t>(backgroundColor_.r * tint.r / 255),
                    static_cast<uint8_t>(backgroundColor_.g * tint.g / 255),
                    static_cast<uint8_t>(backgroundColor_.b * tint.b / 255));
    const uint8_t a = static_cast<uint8_t>(backgroundOpacity_ * displayedOpacity_ / 255);
    if (a == 0) return;
    const Vec2 corners[4] = {{0, 0}, {contentSize_.width, 0}, {0, contentSize_.height},
                             {contentSize_.width, contentSize_.height}};
    Quad q;
    // The order must match corners, since the loop pairs the two by index.
    Vertex* vertices[4] = {&q.bl, &q.br, &q.tl, &q.tr};
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = transform.apply(corners[i]);
        *vertices[i] = Vertex{p.x, p.y, 0, 0, c.r, c.g, c.b, a};
    }
    renderer->drawQuad(q, nullptr, nullptr, BlendFunc::straightAlpha());
}

}  // namespace eng::ui
