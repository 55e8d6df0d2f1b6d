#pragma once
// A textured rectangle: a whole texture, a rectangle of it or a sprite frame
// (turned and trimmed pictures of a sheet), tinted by the node's displayed
// colour and opacity, mirrored on either axis, drawn with a blend function
// and optionally a program of its own.
#include <string>

#include "engine/render/BlendFunc.h"
#include "engine/render/ProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace eng {

class GLProgram;

class Sprite : public Node {
public:
    // Without a texture; draws nothing until it gets one.
    static Sprite* create();
    // Null (and a log line) when the picture cannot be loaded.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A frame of the sprite-frame cache by name; null (and a log line) when
    // no loaded sheet has it.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    bool init(const std::string& file);
    bool init(const std::string& file, const Rect& rect);
    bool init(Texture2D* texture);
    bool init(Texture2D* texture, const Rect& rect, bool rotated);
    bool init(SpriteFrame* frame);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);

    // --- picture -----------------------------------------------------------
    // Shows the whole of `texture` when the sprite had no rectangle yet.
    void setTexture(Texture2D* texture);
    // Loads through the texture cache; keeps the old picture when it fails.
    bool setTexture(const std::string& file);
    Texture2D* getTexture() const { return texture_.get(); }
    // A rectangle of the texture in pixels, y down from its top; the
    // content size becomes the rectangle's size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }
    // Texture, rectangle, turn, offset and original size from the frame.
    void setSpriteFrame(SpriteFrame* frame);
    // What the sprite shows now, as a frame.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;
    const Vec2& getOffsetPosition() const { return frameOffset_; }

    // --- look ------------------------------------------------------------
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    // Defaults to premultiplied blending for the engine's textures; an
    // explicit blend function stays when the texture changes.
    void setBlendFunc(const BlendFunc& blend);
    const BlendFunc& getBlendFunc() const { return blend_; }
    // A program of its own (null goes back to the built-in one).
    void setProgramState(ProgramState* state) { programState_ = state; }
    ProgramState* getProgramState() const { return programState_.get(); }
    // A fresh state on `program`, for programs without uniforms of their own.
    void setGLProgram(GLProgram* program);

    // The quad in node space, before the world transform (for tests and
    // batching nodes).
    Quad buildQuad() const;

    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    Sprite() = default;

private:
    void updateDefaultBlend();

    RefPtr<Texture2D> texture_;
    RefPtr<ProgramState> programState_;
    Rect rect_;
    bool rectRotated_ = false;
    bool hasRect_ = false;
    Vec2 frameOffset_;       // centre of the trimmed rectangle from the original's centre
    Size untrimmedSize_;
    bool flippedX_ = false, flippedY_ = false;
    BlendFunc blend_ = BlendFunc::premultiplied();
    bool blendCustom_ = false;
};

}  // namespace eng
