/*
 * Turns shapes into one growing triangle list, vertices plus 16-bit indices, kept in the node's
 * own coordinates. Discs and segments build an outline and pass it to addFan; filled polygons go
 * through triangulate, because a fan would spill outside a concave outline. Both paths call
 * reserve before adding anything, so a fill, disc or segment goes in whole or not at all. Shapes
 * pile up until clear(), and draw() sends a transformed, tinted copy of them to the renderer.
 */
#include "engine/scene/DrawNode.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/base/Log.h"

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979f;
// Indices are uint16_t, so the highest vertex number in use is 65534 and the casts to uint16_t
// below cannot wrap.
constexpr size_t kMaxVertices = 65535;

// Rounds to nearest instead of truncating: 0.5 gives 127.5 and becomes 128. Clamping first keeps
// values outside 0 to 1 from wrapping in the cast.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(clampf(v, 0, 1) * 255)); }
Color4B toBytes(const Color4F& c) { return Color4B(toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)); }

// Enough segments that the edge of a disc looks round at its size.
unsigned segmentsFor(float radius) {
    // The count grows with the radius from 12 up to a cap of 64: radius 0.5 gives 12, radius 10
    // gives 7 + 12 = 19.
    const int n = static_cast<int>(radius * 0.75f) + 12;
    return static_cast<unsigned>(n > 64 ? 64 : n);
}

// Positive when o, a, b turn counter-clockwise, zero when they lie on one line. With o (0,0), a
// (1,0), b (0,1) it is 1.
float cross(const Vec2& o, const Vec2& a, const Vec2& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Expects a, b, c counter-clockwise. Points on an edge count as inside, so a vertex that merely
// touches a candidate ear also blocks it.
bool insideTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Ear clipping of a simple polygon; triangles as index triples into `points`.
std::vector<uint16_t> triangulate(const Vec2* points, size_t count) {
    std::vector<uint16_t> result;
    std::vector<uint16_t> ring(count);
    // The sum is twice the signed area, positive for counter-clockwise points: the unit square
    // starting at (0,0) gives 2. The turn tests below rely on that winding, hence the reversal of
    // the ring when it is negative.
    float area = 0;
    for (size_t i = 0; i < count; ++i) {
        ring[i] = static_cast<uint16_t>(i);
        const Vec2& a = points[i];
        const Vec2& b = points[(i + 1) % count];
        area += a.x * b.y - b.x * a.y;
    }
    if (area < 0) std::reverse(ring.begin(), ring.end());  // work counter-clockwise
    size_t guard = count * count + 8;
    while (ring.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < ring.size(); ++i) {
            const uint16_t ia = ring[(i + ring.size() - 1) % ring.size()], ib = ring[i],
                           ic = ring[(i + 1) % ring.size()];
            const Vec2 &a = points[ia], &b = points[ib], &c = points[ic];
            // Straight corners (zero) are skipped too, since clipping one would give a triangle
            // without area.
            if (cross(a, b, c) <= 0) continue;  // reflex corner
            bool empty = true;
            for (uint16_t j : ring) {
                if (j == ia || j == ib || j == ic) continue;
                if (insideTriangle(points[j], a, b, c)) { empty = false; break; }
            }
            if (!empty) continue;
            result.insert(result.end(), {ia, ib, ic});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        // A self-intersecting or degenerate outline: fan out what is left.
        if (!clipped) break;
    }
    // Normally three corners remain here and give the last triangle, so a pentagon yields two
    // clipped ears plus this one.
    for (size_t i = 1; i + 1 < ring.size(); ++i) result.insert(result.end(), {ring[0], ring[i], ring[i + 1]});
    return result;
}

}  // namespace

DrawNode* DrawNode::create() { return createAndInit(new DrawNode()); }

bool DrawNode::init() { return Node::init(); }

bool DrawNode::reserve(size_t vertexCount) {
    if (vertices_.size() + vertexCount <= kMaxVertices) return true;
    // Logged once until clear() resets the flag, so a full node does not log again for each
    // dropped shape.
    if (!warnedFull_) logError("DrawNode: more than %zu vertices; further shapes are dropped", kMaxVertices);
    warnedFull_ = true;
    return false;
}

uint16_t DrawNode::addVertex(const Vec2& p, const Color4B& c) {
    vertices_.push_back(Vertex{p.x, p.y, 0, 0, c.r, c.g, c.b, c.a});
    return static_cast<uint16_t>(vertices_.size() - 1);
}

// Each outline point must be visible from the centre, or the triangles would overlap. The modulo
// closes the fan: with hub 0 and three outline points the triangles are 0-1-2, 0-2-3 and 0-3-1.
void DrawNode::addFan(const Vec2& center, const std::vector<Vec2>& outline, const Color4F& color) {
    if (outline.size() < 2 || !reserve(outline.size() + 1)) return;
    const Color4B c = toBytes(color);
    const uint16_t hub = addVertex(center, c);
    const uint16_t first = static_cast<uint16_t>(vertices_.size());
    for (const Vec2& p : outline) addVertex(p, c);
    const uint16_t n = static_cast<uint16_t>(outline.size());
    for (uint16_t i = 0; i < n; ++i) {
        indices_.insert(indices_.end(), {hub, static_cast<uint16_t>(first + i), static_cast<uint16_t>(first + (i + 1) % n)});
    }
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative radii.
    if (!(radius > 0)) return;
    const Vec2 along = to - from;
    const float length = along.length();
    // A near-zero length would make the division below blow up, and there is no direction to draw
    // along anyway.
    if (length < 1e-4f) {
        drawDot(from, radius, color);
        return;
    }
    // A stadium: the half disc around `to`, then the one around `from`.
    const Vec2 dir = along / length;
    const Vec2 normal(-dir.y, dir.x);
    // Radius 0.5 gives 12 / 2 + 1 = 7 steps, so 8 points per half disc and 16 in the outline.
    const unsigned half = segmentsFor(radius) / 2 + 1;
    std::vector<Vec2> outline;
    outline.reserve(2 * (half + 1));
    // The factor -1 turns the second half disc to face backwards. Both arcs then run
    // counter-clockwise and the jumps between them form the two straight sides.
    for (const auto& end : {std::make_pair(to, 1.0f), std::make_pair(from, -1.0f)}) {
        for (unsigned i = 0; i <= half; ++i) {
            const float t = -kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(half);
            const Vec2 offset = (dir * std::cos(t) + normal * std::sin(t)) * (radius * end.second);
            outline.push_back(end.first + offset);
        }
    }
    addFan((from + to) * 0.5f, outline, color);
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    drawSegment(from, to, 0.5f, color);
}

void DrawNode::drawDot(const Vec2& center, float radius, const Color4F& color) {
    drawSolidCircle(center, radius, segmentsFor(radius), color);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, unsigned segments, const Color4F& color) {
    if (!(radius > 0)) return;
    if (segments < 3) segments = 3;
    std::vector<Vec2> outline(segments);
    for (unsigned i = 0; i < segments; ++i) {
        const float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        outline[i] = center + Vec2(std::cos(t), std::sin(t)) * radius;
    }
    addFan(center, outline, color);
}

// Each chord is a full round-ended segment, which fills the joints but costs vertices: radius 10
// with half-width 0.5 takes 19 segments of 17 vertices, 323 in all. A half-width of 0 draws
// nothing, as drawSegment rejects it.
void DrawNode::drawCircle(const Vec2& center, float radius, float lineHalfWidth, const Color4F& color) {
    if (!(radius > 0)) return;
    const unsigned n = segmentsFor(radius);
    Vec2 previous = center + Vec2(radius, 0);
    for (unsigned i = 1; i <= n; ++i) {
        const float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        const Vec2 next = center + Vec2(std::cos(t), std::sin(t)) * radius;
        drawSegment(previous, next, lineHalfWidth, color);
        previous = next;
    }
}

void DrawNode::drawPolygon(const Vec2* points, size_t count, const Color4F& fill, float borderWidth,
                           const Color4F& borderColor) {
    if (!points || count < 3) return;
    // Covers the fill alone; the border segments reserve their own room one by one.
    if (count > kMaxVertices || !reserve(count)) return;
    if (fill.a > 0) {
        const Color4B c = toBytes(fill);
        const uint16_t base = static_cast<uint16_t>(vertices_.size());
        for (size_t i = 0; i < count; ++i) addVertex(points[i], c);
        // triangulate numbers the points from 0, so its indices are shifted to where this
        // polygon's vertices begin.
        for (uint16_t index : triangulate(points, count)) indices_.push_back(static_cast<uint16_t>(base + index));
    }
    if (borderWidth > 0 && borderColor.a > 0) {
        for (size_t i = 0; i < count; ++i) drawSegment(points[i], points[(i + 1) % count], borderWidth, borderColor);
    }
}

void DrawNode::drawSolidPoly(const Vec2* points, size_t count, const Color4F& color) {
    drawPolygon(points, count, color, 0, color);
}

void DrawNode::drawSolidRect(const Vec2& o, const Vec2& d, const Color4F& color) {
    // Any two opposite corners will do: swapping them may flip the winding, which triangulate
    // corrects.
    const Vec2 corners[4] = {o, Vec2(d.x, o.y), d, Vec2(o.x, d.y)};
    drawSolidPoly(corners, 4, color);
}

void DrawNode::drawRect(const Vec2& o, const Vec2& d, const Color4F& color) {
    const Vec2 corners[4] = {o, Vec2(d.x, o.y), d, Vec2(o.x, d.y)};
    for (int i = 0; i < 4; ++i) drawLine(corners[i], corners[(i + 1) % 4], color);
}

void DrawNode::clear() {
    vertices_.clear();
    indices_.clear();
    warnedFull_ = false;
}

void DrawNode::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!renderer || indices_.empty()) return;
    const uint8_t opacity = getDisplayedOpacity();
    const Color3B tint = getDisplayedColor();
    // Work on a copy so that vertices_ stays in local space and the node can move or fade without
    // rebuilding its shapes. Being a member, scratch_ can reuse its storage from frame to frame.
    scratch_ = vertices_;
    for (Vertex& v : scratch_) {
        const Vec2 p = transform.apply(Vec2(v.x, v.y));
        v.x = p.x;
        v.y = p.y;
        // Integer scaling rounds down: 200 under a tint of 128 becomes 100. Opacity goes into
        // alpha alone, in keeping with the default straight-alpha blending.
        v.r = static_cast<uint8_t>(v.r * tint.r / 255);
        v.g = static_cast<uint8_t>(v.g * tint.g / 255);
        v.b = static_cast<uint8_t>(v.b * tint.b / 255);
        v.a = static_cast<uint8_t>(v.a * opacity / 255);
    }
    renderer->drawTriangles(scratch_.data(), scratch_.size(), indices_.data(), indices_.size(), nullptr,
                            programState_.get(), blend_);
}

}  // namespace eng
