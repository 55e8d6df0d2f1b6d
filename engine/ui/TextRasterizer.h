#pragma once
// Lays a UTF-8 string out in lines and draws it with FreeType into a pixel
// buffer, ready to become a texture.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/ui/FontLibrary.h"

namespace eng::ui {

enum class TextHAlignment { LEFT, CENTER, RIGHT };

struct TextStyle {
    float fontSize = 24;  // pixel height of the em, in design units
    FontWeight weight = FontWeight::Regular;
    std::string fontFile;  // empty: the system font of the weight
    Color4B color = Color4B::WHITE;
    TextHAlignment alignment = TextHAlignment::LEFT;
    // > 0: lines wrap at this width (at spaces where possible) and the
    // bitmap is this wide, so that alignment has room to act.
    float wrapWidth = 0;
};

// RGBA, 8 bits a channel, rows from the top, straight (not premultiplied)
// alpha: the colour of the style, the coverage of the glyphs in alpha.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    bool empty() const { return width == 0 || height == 0; }
    // Pixels whose alpha is not zero.
    size_t countInkedPixels() const;
};

// The largest bitmap edge produced; longer text is clipped (and logged).
constexpr int kMaxTextBitmapEdge = 4096;

// Lines after wrapping, as the rasterizer lays them out (for measuring).
std::vector<std::u32string> layoutTextLines(const std::string& utf8, const TextStyle& style);

// Draws the text. An empty string, or no usable font, gives an empty
// bitmap (with a log line for the missing font) and returns false.
bool rasterizeText(const std::string& utf8, const TextStyle& style, TextBitmap& out);

// UTF-8 to code points; malformed bytes become U+FFFD.
std::u32string decodeUtf8(const std::string& utf8);

}  // namespace eng::ui
