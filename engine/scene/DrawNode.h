#pragma once
// Vector shapes built once and drawn every frame: segments with round ends,
// filled discs, filled (and outlined) polygons. Colours are plain RGBA with
// a separate alpha; the node's displayed colour and opacity tint them.
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/ProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace eng {

class DrawNode : public Node {
public:
    static DrawNode* create();
    bool init() override;

    // A band of half-width `radius` from `from` to `to`, ended by half discs.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // A thin line (half a unit either side).
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    void drawDot(const Vec2& center, float radius, const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, unsigned segments, const Color4F& color);
    void drawCircle(const Vec2& center, float radius, float lineHalfWidth, const Color4F& color);
    // Any simple polygon, convex or not, in either winding; a border of
    // half-width `borderWidth` is drawn over its edges when it is above 0.
    void drawPolygon(const Vec2* points, size_t count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawSolidPoly(const Vec2* points, size_t count, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void clear();

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    void setProgramState(ProgramState* state) { programState_ = state; }
    ProgramState* getProgramState() const { return programState_.get(); }

    size_t getVertexCount() const { return vertices_.size(); }
    size_t getTriangleCount() const { return indices_.size() / 3; }

    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    DrawNode() = default;

private:
    // Adds a convex outline as a fan around `center`.
    void addFan(const Vec2& center, const std::vector<Vec2>& outline, const Color4F& color);
    bool reserve(size_t vertexCount);
    uint16_t addVertex(const Vec2& p, const Color4B& color);

    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
    std::vector<Vertex> scratch_;
    BlendFunc blend_ = BlendFunc::straightAlpha();
    RefPtr<ProgramState> programState_;
    bool warnedFull_ = false;
};

}  // namespace eng
