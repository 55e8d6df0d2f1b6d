#pragma once
// The quad of a sprite frame placed by an arbitrary transform, for nodes
// that draw many frames themselves (armatures, skeletons).
#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/render/Renderer.h"

namespace eng {

class SpriteFrame;

// The frame's original (untrimmed) picture is laid out with its `anchor`
// (0..1 of the original size) on the origin, then mapped by `transform`.
// `color` is straight (not premultiplied); it is premultiplied here when
// the frame's texture is.
Quad buildFrameQuad(const SpriteFrame* frame, const Vec2& anchor, const AffineTransform& transform,
                    const Color4B& color);
// The picture's original rectangle in the same space, before `transform`.
Rect frameLocalRect(const SpriteFrame* frame, const Vec2& anchor);

}  // namespace eng
