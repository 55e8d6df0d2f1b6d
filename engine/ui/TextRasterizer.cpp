/*
 * Turns UTF-8 text into an RGBA bitmap with FreeType. The text is decoded to code points, split
 * into lines at line breaks and, given a wrap width, between words; the lines are then measured to
 * size the bitmap, and the glyphs are drawn into it one by one. Measuring and drawing choose faces
 * and round advances in the same way, so the alignment worked out from the widths fits what is
 * drawn. The faces must be opened and sized before any of this.
 */
#include "engine/ui/TextRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace eng::ui {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr float kMinFontSize = 1;
constexpr float kMaxFontSize = 512;

// The font set for one drawing: the main face and fallbacks, all at one size.
struct Fonts {
    FT_Face main = nullptr;
    std::vector<FT_Face> fallbacks;
    int pixelSize = 0;

    // The face that has the character (the main one when none has it, so
    // that it draws its missing-glyph box).
    FT_Face faceFor(char32_t c) const {
        // FreeType returns index 0 for a character the face lacks, so the search goes on to the
        // fallbacks in their order.
        if (FT_Get_Char_Index(main, c) != 0) return main;
        for (FT_Face f : fallbacks) {
            if (FT_Get_Char_Index(f, c) != 0) return f;
        }
        return main;
    }
    // FreeType gives these metrics in 1/64 pixel; 1810 is 28.28 pixels and becomes 29, rounded up
    // so that rows are not too tight.
    int lineHeight() const { return static_cast<int>(std::ceil(main->size->metrics.height / 64.0)); }
    int ascender() const { return static_cast<int>(std::ceil(main->size->metrics.ascender / 64.0)); }
};

// Yields a whole pixel size from 1 to 512: 23.6 becomes 24, while NaN, infinity and anything below
// 1 become 1.
int clampFontSize(float size) {
    if (!std::isfinite(size) || size < kMinFontSize) return static_cast<int>(kMinFontSize);
    if (size > kMaxFontSize) return static_cast<int>(kMaxFontSize);
    return static_cast<int>(std::lround(size));
}

bool openFonts(const TextStyle& style, Fonts& fonts) {
    FontLibrary& library = FontLibrary::instance();
    fonts.main = library.face(style.weight, style.fontFile);
    if (!fonts.main) return false;
    fonts.fallbacks = library.fallbackFaces();
    fonts.pixelSize = clampFontSize(style.fontSize);
    // The size is state held by the face, and metrics and glyph loads follow the one last set. The
    // fallbacks get the same size, so mixed characters match in height.
    FT_Set_Pixel_Sizes(fonts.main, 0, fonts.pixelSize);
    for (FT_Face f : fonts.fallbacks) FT_Set_Pixel_Sizes(f, 0, fonts.pixelSize);
    return true;
}

int advanceOf(const Fonts& fonts, char32_t c) {
    FT_Face face = fonts.faceFor(c);
    if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) != 0) return 0;
    // Advances are in 1/64 pixel too; the shift drops the fraction, just as the drawing loop in
    // rasterizeText does.
    return static_cast<int>(face->glyph->advance.x >> 6);
}

int widthOf(const Fonts& fonts, const std::u32string& line) {
    int w = 0;
    for (char32_t c : line) w += advanceOf(fonts, c);
    return w;
}

// Greedy wrapping: words stay whole where they fit; a word longer than the
// line is cut between characters.
void wrapParagraph(const Fonts& fonts, const std::u32string& paragraph, int maxWidth,
                   std::vector<std::u32string>& lines) {
    std::u32string line;
    int lineWidth = 0;
    size_t i = 0;
    while (i < paragraph.size()) {
        size_t end = i;
        while (end < paragraph.size() && paragraph[end] != U' ') ++end;
        // Words end at single spaces, so two spaces in a row give an empty word between them,
        // which keeps the double gap inside a line. Spaces at the start or end of a paragraph are
        // dropped.
        std::u32string word = paragraph.substr(i, end - i);
        const bool hasSpace = end < paragraph.size();
        i = hasSpace ? end + 1 : end;

        const int wordWidth = widthOf(fonts, word);
        const int spaceWidth = line.empty() ? 0 : advanceOf(fonts, U' ');
        // With a maxWidth of 100, a line of 60, a space of 5 and a word of 40 make 105, so the
        // word starts a new line and the space vanishes.
        if (!line.empty() && lineWidth + spaceWidth + wordWidth > maxWidth) {
            lines.push_back(line);
            line.clear();
            lineWidth = 0;
        }
        if (line.empty() && wordWidth > maxWidth) {
            // Cut the long word.
            for (char32_t c : word) {
                const int cw = advanceOf(fonts, c);
                // The test for an empty line lets a character wider than maxWidth still have a
                // line of its own; without it, blank lines would be added.
                if (!line.empty() && lineWidth + cw > maxWidth) {
                    lines.push_back(line);
                    line.clear();
                    lineWidth = 0;
                }
                line += c;
                lineWidth += cw;
            }
            // The tail of the cut word stays in line, so the next word may follow it there.
            continue;
        }
        if (!line.empty()) {
            line += U' ';
            lineWidth += spaceWidth;
        }
        line += word;
        lineWidth += wordWidth;
    }
    // Also reached with an empty line, so a blank paragraph keeps its row.
    lines.push_back(line);
}

std::vector<std::u32string> layoutLines(const Fonts& fonts, const std::u32string& text, float wrapWidth) {
    std::vector<std::u32string> lines;
    const bool wrap = std::isfinite(wrapWidth) && wrapWidth > 0;
    const int maxWidth = wrap ? std::max(1, static_cast<int>(wrapWidth)) : 0;
    size_t start = 0;
    // The <= matters for text ending in a line break: "a\n" gives "a" and then an empty line. It
    // also gives empty text one line.
    while (start <= text.size()) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        std::u32string paragraph = text.substr(start, end - start);
        // Strips the carriage return of Windows line ends, which would otherwise be measured and
        // drawn as a character.
        if (!paragraph.empty() && paragraph.back() == U'\r') paragraph.pop_back();
        if (wrap) {
            wrapParagraph(fonts, paragraph, maxWidth, lines);
        } else {
            lines.push_back(paragraph);
        }
        start = end + 1;
    }
    return lines;
}

// Writes alpha only, since rasterizeText has already filled in the colour. Pixels outside the
// bitmap are skipped, so glyphs may hang over its edges. Coverage is scaled by the text's alpha:
// 128 at alpha 128 gives 64.
void blitGlyph(const FT_Bitmap& glyph, int left, int top, const Color4B& color, TextBitmap& out) {
    for (unsigned row = 0; row < glyph.rows; ++row) {
        const int y = top + static_cast<int>(row);
        if (y < 0 || y >= out.height) continue;
        const unsigned char* src = glyph.buffer + static_cast<long>(row) * glyph.pitch;
        for (unsigned col = 0; col < glyph.width; ++col) {
            const int x = left + static_cast<int>(col);
            if (x < 0 || x >= out.width) continue;
            uint8_t* px = &out.pixels[(static_cast<size_t>(y) * out.width + x) * 4];
            const unsigned coverage = src[col] * color.a / 255;
            // Overlapping glyph edges keep the stronger coverage.
            px[3] = static_cast<uint8_t>(std::max<unsigned>(px[3], coverage));
        }
    }
}

}  // namespace

size_t TextBitmap::countInkedPixels() const {
    size_t n = 0;
    for (size_t i = 3; i < pixels.size(); i += 4) n += pixels[i] != 0;
    return n;
}

std::u32string decodeUtf8(const std::string& utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t n = utf8.size();
    size_t i = 0;
    while (i < n) {
        // The lead byte tells how many bytes follow and holds the top bits: E2 82 AC starts with
        // 2, then becomes 0x82 and finally 0x20AC.
        const unsigned char b = s[i];
        int extra = 0;
        char32_t cp = 0;
        if (b < 0x80) { cp = b; }
        else if ((b & 0xE0) == 0xC0) { extra = 1; cp = b & 0x1F; }
        else if ((b & 0xF0) == 0xE0) { extra = 2; cp = b & 0x0F; }
        else if ((b & 0xF8) == 0xF0) { extra = 3; cp = b & 0x07; }
        else { out += kReplacement; ++i; continue; }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= n || (s[i + k] & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // A broken sequence costs only its lead byte, so decoding resumes at the next byte and a
        // valid character there is kept.
        if (!ok) { out += kReplacement; ++i; continue; }
        static const char32_t kMinForLength[] = {0, 0x80, 0x800, 0x10000};
        // Overlong forms, surrogates and values past 0x10FFFF are well formed in their bits but
        // not valid, so the whole sequence becomes one replacement character.
        if (cp < kMinForLength[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
        out += cp;
        i += extra + 1;
    }
    return out;
}

std::vector<std::u32string> layoutTextLines(const std::string& utf8, const TextStyle& style) {
    Fonts fonts;
    if (!openFonts(style, fonts)) return {};
    return layoutLines(fonts, decodeUtf8(utf8), style.wrapWidth);
}

bool rasterizeText(const std::string& utf8, const TextStyle& style, TextBitmap& out) {
    // Reset before the early returns, so a false result leaves no pixels of an earlier text.
    out = TextBitmap();
    if (utf8.empty()) return false;
    Fonts fonts;
    if (!openFonts(style, fonts)) return false;

    const std::vector<std::u32string> lines = layoutLines(fonts, decodeUtf8(utf8), style.wrapWidth);
    std::vector<int> widths;
    int widest = 0;
    for (const auto& line : lines) {
        widths.push_back(widthOf(fonts, line));
        widest = std::max(widest, widths.back());
    }
    const bool wrap = std::isfinite(style.wrapWidth) && style.wrapWidth > 0;
    const int lineHeight = std::max(1, fonts.lineHeight());
    // When wrapping, the bitmap takes the full wrap width even if the lines are shorter, which
    // leaves room to align them in.
    long width = wrap ? static_cast<long>(std::ceil(style.wrapWidth)) : widest;
    long height = static_cast<long>(lineHeight) * static_cast<long>(lines.size());
    if (width > kMaxTextBitmapEdge || height > kMaxTextBitmapEdge) {
        log("Text: '%.40s' needs %ldx%ld pixels; clipped to %d", utf8.c_str(), width, height, kMaxTextBitmapEdge);
        width = std::min<long>(width, kMaxTextBitmapEdge);
        height = std::min<long>(height, kMaxTextBitmapEdge);
    }
    if (width <= 0 || height <= 0) return false;

    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.pixels.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
    // The transparent pixels get the text colour as well, so smoothing at glyph edges does not mix
    // in black.
    for (size_t i = 0; i < out.pixels.size(); i += 4) {
        out.pixels[i] = style.color.r;
        out.pixels[i + 1] = style.color.g;
        out.pixels[i + 2] = style.color.b;
    }

    const int ascender = fonts.ascender();
    for (size_t li = 0; li < lines.size(); ++li) {
        // Rows count down from the top: with a line height of 29 and an ascender of 24, the second
        // baseline lies at 53.
        const int baseline = static_cast<int>(li) * lineHeight + ascender;
        // Lines wholly below a clipped bitmap are not worth rendering.
        if (baseline - lineHeight > out.height) break;
        int x = 0;
        // A line wider than a clipped bitmap gives a negative x here; blitGlyph cuts off what
        // falls outside.
        if (style.alignment == TextHAlignment::CENTER) x = (out.width - widths[li]) / 2;
        if (style.alignment == TextHAlignment::RIGHT) x = out.width - widths[li];
        for (char32_t c : lines[li]) {
            FT_Face face = fonts.faceFor(c);
            // A glyph that fails to load takes no room, matching the 0 that advanceOf returns for
            // it.
            if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) continue;
            const FT_GlyphSlot g = face->glyph;
            if (g->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
                blitGlyph(g->bitmap, x + g->bitmap_left, baseline - g->bitmap_top, style.color, out);
            }
            x += static_cast<int>(g->advance.x >> 6);
            if (x > out.width) break;
        }
    }
    return true;
}

}  // namespace eng::ui
