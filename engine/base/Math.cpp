/*
 * Builds, combines and inverts the affine transforms that place things in 2D, and defines the
 * shared constants.
 */
#include "engine/base/Math.h"

#include <algorithm>

namespace eng {

// These are constant-initialised through constexpr constructors, so other static initialisers can
// use them.
const Vec2 Vec2::ZERO{0, 0};
const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0, 0};
const Size Size::ZERO{0, 0};
const Rect Rect::ZERO{0, 0, 0, 0};

AffineTransform AffineTransform::fromPlacement(const Vec2& position, float rotationDegrees, float scaleX,
                                               float scaleY) {
    // Clockwise on screen is the negative angle of y-up maths.
    const float rad = -degreesToRadians(rotationDegrees);
    // At 90 degrees and scale 1, cr is about 0 and sr about -1, so (1, 0) lands on (0, -1): right
    // turns to down.
    const float cr = std::cos(rad), sr = std::sin(rad);
    AffineTransform t;
    t.a = cr * scaleX;
    t.b = sr * scaleX;
    t.c = -sr * scaleY;
    t.d = cr * scaleY;
    t.tx = position.x;
    t.ty = position.y;
    return t;
}

Rect AffineTransform::applyToRect(const Rect& r) const {
    // Rotation or a negative scale can make any corner the outermost, so all four are mapped. The
    // result is the upright box around them.
    const Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                       apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x); maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y); maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::concat(const AffineTransform& f) const {
    AffineTransform r;
    r.a = a * f.a + c * f.b;
    r.b = b * f.a + d * f.b;
    r.c = a * f.c + c * f.d;
    r.d = b * f.c + d * f.d;
    // The inner offset passes through this transform's rotation and scale before its own offset is
    // added.
    r.tx = a * f.tx + c * f.ty + tx;
    r.ty = b * f.tx + d * f.ty + ty;
    return r;
}

AffineTransform AffineTransform::inverse() const {
    const float det = a * d - b * c;
    // A scale of 0 flattens the plane and cannot be undone; the caller gets the identity.
    if (det == 0) return {};
    const float inv = 1.0f / det;
    AffineTransform r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

}  // namespace eng
