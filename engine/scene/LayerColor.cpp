/*
 * Draws a rectangle of one colour as a single quad. The creation paths end in the three-argument
 * init, which stores the colour in the node's own colour and opacity, so draw() picks up whatever
 * the parents cascade down.
 */
#include "engine/scene/LayerColor.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace eng {

LayerColor* LayerColor::create() { return createAndInit(new LayerColor()); }
LayerColor* LayerColor::create(const Color4B& color) { return createAndInit(new LayerColor(), color); }
LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createAndInit(new LayerColor(), color, width, height);
}

bool LayerColor::init() { return init(Color4B(0, 0, 0, 0)); }

bool LayerColor::init(const Color4B& color) {
    // Read once here; a later change of the design size does not resize the layer.
    const Size win = Director::getInstance()->getWinSize();
    return init(color, win.width, win.height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    // Color4B(255, 0, 0, 128) becomes red with opacity 128, so a later setOpacity replaces the
    // alpha given here.
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width < 0 ? 0 : width, height < 0 ? 0 : height));
    return true;
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!renderer || contentSize_.width <= 0 || contentSize_.height <= 0) return;
    const Color3B c = getDisplayedColor();
    const uint8_t a = getDisplayedOpacity();
    Quad q;
    // The corners must stay in the same order as the vertex pointers below: bottom left, bottom
    // right, top left, top right.
    const Vec2 corners[4] = {{0, 0}, {contentSize_.width, 0}, {0, contentSize_.height},
                             {contentSize_.width, contentSize_.height}};
    Vertex* vertices[4] = {&q.bl, &q.br, &q.tl, &q.tr};
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = transform.apply(corners[i]);
        *vertices[i] = Vertex{p.x, p.y, 0, 0, c.r, c.g, c.b, a};
    }
    renderer->drawQuad(q, nullptr, programState_.get(), blend_);
}

}  // namespace eng
