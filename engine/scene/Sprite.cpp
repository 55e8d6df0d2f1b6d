/*
 * Shows a rectangle of a texture as one tinted quad. The ways of giving it a picture lead to
 * setTextureRect(), which stores the rectangle and sets the node's content size. The setters only
 * store state: draw() has buildQuad() work out corners, texture coordinates and colours afresh in
 * node space, then applies the transform and hands the quad to the renderer. A change of texture
 * also picks the default blend again, until setBlendFunc() fixes one.
 */
#include "engine/scene/Sprite.h"

#include <utility>

#include "engine/anim/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace eng {

Sprite* Sprite::create() { return createAndInit(new Sprite()); }
Sprite* Sprite::create(const std::string& file) { return createAndInit(new Sprite(), file); }
Sprite* Sprite::create(const std::string& file, const Rect& rect) { return createAndInit(new Sprite(), file, rect); }
Sprite* Sprite::createWithTexture(Texture2D* texture) { return createAndInit(new Sprite(), texture); }
Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return createAndInit(new Sprite(), texture, rect, rotated);
}
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) { return createAndInit(new Sprite(), frame); }

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        logError("Sprite: no sprite frame \"%s\" in the loaded sheets", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Sprite::init(const std::string& file) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(file);
    if (!texture) {
        logError("Sprite: no picture \"%s\"", file.c_str());
        return false;
    }
    return init(texture);
}

bool Sprite::init(const std::string& file, const Rect& rect) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(file);
    if (!texture) {
        logError("Sprite: no picture \"%s\"", file.c_str());
        return false;
    }
    return initWithTexture(texture, rect, false);
}

bool Sprite::init(Texture2D* texture) {
    if (!texture) {
        logError("Sprite: no texture");
        return false;
    }
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()), false);
}

bool Sprite::init(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture) {
        logError("Sprite: no texture");
        return false;
    }
    return initWithTexture(texture, rect, rotated);
}

bool Sprite::init(SpriteFrame* frame) {
    if (!frame) {
        logError("Sprite: no sprite frame");
        return false;
    }
    if (!init()) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!init()) return false;
    texture_ = texture;
    updateDefaultBlend();
    setTextureRect(rect, rotated, rect.size);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    texture_ = texture;
    updateDefaultBlend();
    // A sprite that already has a rectangle keeps it, along with its content size, so the same
    // region of the new texture is shown. The overload taking a file name resets to the whole
    // picture instead.
    if (texture && !hasRect_) setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
}

bool Sprite::setTexture(const std::string& file) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(file);
    if (!texture) return false;
    texture_ = texture;
    updateDefaultBlend();
    setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
    return true;
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rectRotated_ = rotated;
    hasRect_ = true;
    // Clears the offset of an earlier trimmed frame, which would otherwise shift the new
    // rectangle.
    frameOffset_ = Vec2::ZERO;
    untrimmedSize_ = untrimmedSize;
    setContentSize(untrimmedSize);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    texture_ = frame->getTexture();
    updateDefaultBlend();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    // Has to follow setTextureRect(), which zeroes the offset; set earlier, it would be lost and a
    // trimmed frame would be drawn centred.
    frameOffset_ = frame->getOffset();
}

SpriteFrame* Sprite::getSpriteFrame() const {
    if (!texture_) return nullptr;
    // The frame is put together from the current state, since the sprite does not keep the one
    // passed to setSpriteFrame().
    return SpriteFrame::createWithTexture(texture_.get(), rect_, rectRotated_, frameOffset_, untrimmedSize_);
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    // Offset and original size are not compared, so two frames that differ only in those count as
    // the same.
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_ &&
           frame->isRotated() == rectRotated_;
}

void Sprite::setFlippedX(bool flipped) { flippedX_ = flipped; }
void Sprite::setFlippedY(bool flipped) { flippedY_ = flipped; }

void Sprite::setBlendFunc(const BlendFunc& blend) {
    blend_ = blend;
    blendCustom_ = true;
}

void Sprite::updateDefaultBlend() {
    if (blendCustom_) return;
    // Uses the same test as buildQuad(), no texture counting as premultiplied. The two must agree,
    // because premultiplied blending expects vertex colours already multiplied by opacity.
    const bool premultiplied = !texture_ || texture_->hasPremultipliedAlpha();
    blend_ = premultiplied ? BlendFunc::premultiplied() : BlendFunc::straightAlpha();
}

void Sprite::setGLProgram(GLProgram* program) { programState_ = program ? ProgramState::create(program) : nullptr; }

Quad Sprite::buildQuad() const {
    Quad q;
    // Where the trimmed rectangle sits inside the original picture.
    const Vec2 offset(flippedX_ ? -frameOffset_.x : frameOffset_.x, flippedY_ ? -frameOffset_.y : frameOffset_.y);
    // Centres the trimmed rectangle in the original picture, then shifts it by the offset. A 60x40
    // rectangle from a 100x80 picture with offset (10, -5) spans (30, 15) to (90, 55). Flipped on
    // x, the offset becomes -10 and the span runs from 10 to 70, the mirror image within the 100
    // units.
    const float x0 = offset.x + (untrimmedSize_.width - rect_.size.width) / 2;
    const float y0 = offset.y + (untrimmedSize_.height - rect_.size.height) / 2;
    const float x1 = x0 + rect_.size.width, y1 = y0 + rect_.size.height;
    q.bl.x = x0; q.bl.y = y0;
    q.br.x = x1; q.br.y = y0;
    q.tl.x = x0; q.tl.y = y1;
    q.tr.x = x1; q.tr.y = y1;

    if (texture_) {
        // The turn affects only the texture coordinates. The corners above use the rectangle's
        // size as it is, so rect_ must hold the upright size even for a turned picture.
        setQuadTextureRect(q, rect_, rectRotated_, static_cast<float>(texture_->getPixelsWide()),
                           static_cast<float>(texture_->getPixelsHigh()));
        auto swapUV = [](Vertex& a, Vertex& b) {
            std::swap(a.u, b.u);
            std::swap(a.v, b.v);
        };
        // Whole coordinate pairs are swapped, not just u or v, because in a turned picture u runs
        // along the quad's vertical side. The corner positions stay put.
        if (flippedX_) { swapUV(q.bl, q.br); swapUV(q.tl, q.tr); }
        if (flippedY_) { swapUV(q.bl, q.tl); swapUV(q.br, q.tr); }
    }

    const uint8_t opacity = getDisplayedOpacity();
    Color3B c = getDisplayedColor();
    if (!texture_ || texture_->hasPremultipliedAlpha()) {
        // The product is worked out in int and rounded down: red 200 at opacity 128 gives 25600 /
        // 255 = 100. For a straight-alpha texture the colour stays whole and only the vertex alpha
        // carries the opacity.
        c = Color3B(static_cast<uint8_t>(c.r * opacity / 255), static_cast<uint8_t>(c.g * opacity / 255),
                    static_cast<uint8_t>(c.b * opacity / 255));
    }
    for (Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
        v->r = c.r;
        v->g = c.g;
        v->b = c.b;
        v->a = opacity;
    }
    return q;
}

void Sprite::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!renderer || !texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    Quad q = buildQuad();
    // Each corner is transformed by itself, so the quad may come out rotated or skewed. Only this
    // local copy changes, and the next draw starts from node space again.
    for (Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
        const Vec2 p = transform.apply(Vec2(v->x, v->y));
        v->x = p.x;
        v->y = p.y;
    }
    renderer->drawQuad(q, texture_.get(), programState_.get(), blend_);
}

}  // namespace eng
