#pragma once
// How a drawn pixel combines with what is already there:
// result = source * src + destination * dst. The factors carry the values
// of the graphics API's constants, so the renderer passes them straight on.

namespace eng {

enum class BlendFactor : unsigned {
    ZERO = 0,
    ONE = 1,
    SRC_COLOR = 0x0300,
    ONE_MINUS_SRC_COLOR = 0x0301,
    SRC_ALPHA = 0x0302,
    ONE_MINUS_SRC_ALPHA = 0x0303,
    DST_ALPHA = 0x0304,
    ONE_MINUS_DST_ALPHA = 0x0305,
    DST_COLOR = 0x0306,
    ONE_MINUS_DST_COLOR = 0x0307,
};

struct BlendFunc {
    BlendFactor src = BlendFactor::ONE;
    BlendFactor dst = BlendFactor::ONE_MINUS_SRC_ALPHA;

    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    // For colour already multiplied by alpha (the engine's textures).
    static constexpr BlendFunc premultiplied() { return {BlendFactor::ONE, BlendFactor::ONE_MINUS_SRC_ALPHA}; }
    // For plain colour with a separate alpha.
    static constexpr BlendFunc straightAlpha() { return {BlendFactor::SRC_ALPHA, BlendFactor::ONE_MINUS_SRC_ALPHA}; }
    static constexpr BlendFunc additive() { return {BlendFactor::SRC_ALPHA, BlendFactor::ONE}; }
    // Overwrites the destination.
    static constexpr BlendFunc disabled() { return {BlendFactor::ONE, BlendFactor::ZERO}; }
};

}  // namespace eng
