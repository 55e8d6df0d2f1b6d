// Text drawn with the system font into pixels: size, wrapping, alignment,
// and UTF-8 that is not well formed.
#include "UiFixture.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRasterizer.h"

using eng::Size;
using namespace eng::ui;

namespace {

class TextTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Text cannot be drawn without a font, so every test here is skipped, not failed, on a
        // machine that has none. The base SetUp runs before the check because TearDown still
        // follows a skip and expects the scene, log sink and scratch folder to be in place.
        if (FontLibrary::findSystemFont(FontWeight::Regular).empty()) GTEST_SKIP() << "no system font";
    }

    // The x range [first, last] of columns with ink in the bitmap.
    static std::pair<int, int> inkedColumns(const TextBitmap& bm) {
        // These start values form an empty range, so a bitmap without ink returns {width, -1},
        // with first greater than last.
        int first = bm.width, last = -1;
        for (int y = 0; y < bm.height; ++y) {
            for (int x = 0; x < bm.width; ++x) {
                // Pixels take four bytes each and alpha is the last of them. In a bitmap 10 wide,
                // x 3 on row 2 is read at byte (2 * 10 + 3) * 4 + 3 = 95. The cast comes first so
                // that the product is computed as size_t.
                if (bm.pixels[(static_cast<size_t>(y) * bm.width + x) * 4 + 3] != 0) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        return {first, last};
    }
};

TEST_F(TextTest, DrawsInkInTheTextColour) {
    Text* t = Text::create("Hello", "", 32);
    ASSERT_NE(t, nullptr);
    t->setTextColor(eng::Color4B(200, 10, 20, 255));
    const TextBitmap& bm = t->getBitmap();
    ASSERT_FALSE(bm.empty());
    EXPECT_GT(bm.countInkedPixels(), 100u);
    // Some pixels must stay clear, so a solid box in place of the glyphs fails here.
    EXPECT_LT(bm.countInkedPixels(), static_cast<size_t>(bm.width * bm.height));
    EXPECT_EQ(t->getContentSize(), Size(static_cast<float>(bm.width), static_cast<float>(bm.height)));
    // The corner pixel is read whether or not a glyph covers it, so the colour bytes have to be
    // filled in even where there is no ink.
    EXPECT_EQ(bm.pixels[0], 200);
    EXPECT_EQ(bm.pixels[1], 10);
}

TEST_F(TextTest, SizeGrowsWithFontSizeAndLines) {
    Text* small = Text::create("Tavrin", "", 20);
    Text* big = Text::create("Tavrin", "", 40);
    Text* twoLines = Text::create("Tavrin\nTavrin", "", 20);
    // Twice the font size need only give more than 1.5 times the box, which leaves room for
    // rounding in the glyph metrics.
    EXPECT_GT(big->getContentSize().width, small->getContentSize().width * 1.5f);
    EXPECT_GT(big->getContentSize().height, small->getContentSize().height * 1.5f);
    EXPECT_FLOAT_EQ(twoLines->getContentSize().width, small->getContentSize().width);
    // The box is as wide as its widest line and exactly one line height per line, with no extra
    // gap between lines.
    EXPECT_FLOAT_EQ(twoLines->getContentSize().height, small->getContentSize().height * 2);
    Text* bold = Text::create("Tavrin", "DejaVuSans-Bold", 20);
    EXPECT_TRUE(bold->isBold());
    EXPECT_GT(bold->getBitmap().countInkedPixels(), small->getBitmap().countInkedPixels());
}

TEST_F(TextTest, WrapsAtTheAreaWidthWithoutLosingWords) {
    TextStyle style;
    style.fontSize = 20;
    style.wrapWidth = 120;
    const auto lines = layoutTextLines("the nurse brings a big bandage", style);
    ASSERT_GT(lines.size(), 1u);
    std::u32string joined;
    // One space is put back between lines, so the comparison below holds only if each break
    // consumes exactly the space it replaces and leaves none at a line's end.
    for (const auto& l : lines) joined += (joined.empty() ? U"" : U" ") + l;
    EXPECT_EQ(joined, U"the nurse brings a big bandage");
    // A word longer than the line is cut rather than overflowing.
    const auto cut = layoutTextLines("stethoscopestethoscopestethoscope", style);
    EXPECT_GT(cut.size(), 1u);

    Text* t = Text::create("the nurse brings a big bandage", "", 20);
    t->setTextAreaSize(Size(120, 0));
    // The box takes the width of the area, not that of the longest wrapped line, and the bitmap
    // has the same width.
    EXPECT_FLOAT_EQ(t->getContentSize().width, 120);
    EXPECT_EQ(t->getBitmap().width, 120);
}

TEST_F(TextTest, AlignmentMovesTheInkWithinTheArea) {
    TextStyle style;
    style.fontSize = 20;
    style.wrapWidth = 300;
    // Starting at -1 lets the left-aligned ink pass even when it begins in column 0. Each later
    // alignment must start further right than the one before, so the order of the loop matters.
    int previousFirst = -1;
    for (TextHAlignment a : {TextHAlignment::LEFT, TextHAlignment::CENTER, TextHAlignment::RIGHT}) {
        style.alignment = a;
        TextBitmap bm;
        ASSERT_TRUE(rasterizeText("ok", style, bm));
        const auto cols = inkedColumns(bm);
        EXPECT_GT(cols.first, previousFirst) << static_cast<int>(a);
        previousFirst = cols.first;
        if (a == TextHAlignment::RIGHT) {
            // The area has columns 0 to 299, so right-aligned ink has to reach into its last few
            // columns.
            EXPECT_GT(cols.second, 280);
        }
        if (a == TextHAlignment::LEFT) {
            EXPECT_LT(cols.first, 10);
        }
    }
}

TEST_F(TextTest, EmptyAndOddInputGiveSafeResults) {
    Text* t = Text::create("", "", 24);
    EXPECT_TRUE(t->getBitmap().empty());
    EXPECT_EQ(t->getContentSize(), Size(0, 0));
    t->setFontSize(-3);  // logged, replaced
    // The rejected size leaves 24, the value given to create, and writes exactly one log line.
    EXPECT_FLOAT_EQ(t->getFontSize(), 24);
    EXPECT_EQ(logLinesWith("font size"), 1u);
    t->setFontName("fonts/none_here.ttf");  // logged, system font used
    t->setString("still drawn");
    EXPECT_GT(t->getBitmap().countInkedPixels(), 0u);
    t->setFontSize(100000);  // clamped to a sane pixel size
    EXPECT_LE(t->getBitmap().width, kMaxTextBitmapEdge);
}

TEST_F(TextTest, Utf8DecodingReplacesMalformedBytes) {
    // The number of U+FFFD marks depends on the kind of damage. The two bytes of a sequence cut
    // short give one mark each, while a complete overlong or surrogate sequence gives a single
    // mark. After a stray \xFF decoding goes on with the next byte, so the z is kept.
    const struct {
        std::string in;
        std::u32string out;
    } cases[] = {
        {"abc", U"abc"},
        {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
        {"\xE6\x95\x91", U"\u6551"},
        {"\xF0\x9F\x9A\x91", U"\U0001F691"},
        {"a\xFFz", U"a\uFFFDz"},
        {"\xE6\x95", U"\uFFFD\uFFFD"},          // cut short
        {"\xC0\xAF", U"\uFFFD"},                // overlong
        {"\xED\xA0\x80", U"\uFFFD"},            // surrogate
    };
    for (const auto& c : cases) EXPECT_EQ(decodeUtf8(c.in), c.out) << c.in;
    // The length counts characters, not bytes: these five bytes hold three characters.
    EXPECT_EQ(Text::create("\xC3\xA9t\xC3\xA9", "", 20)->getStringLength(), 3u);
}

}  // namespace
