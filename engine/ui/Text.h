#pragma once
// A text label: a UTF-8 string drawn with the system font (FreeType) into a
// texture. Without a text area it is as large as its text; with an area
// width, lines wrap at that width and align within it. '\n' breaks lines.
#include <string>

#include "engine/ui/PictureRenderer.h"
#include "engine/ui/TextRasterizer.h"
#include "engine/ui/Widget.h"

namespace eng {
class Texture2D;
}

namespace eng::ui {

class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;
    bool init(const std::string& text, const std::string& fontName, float fontSize);
    ~Text() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Characters (code points), not bytes.
    size_t getStringLength() const;

    // Sizes that are not a positive number are logged and replaced by 24.
    void setFontSize(float size);
    float getFontSize() const { return style_.fontSize; }
    // "" or a system face name ("DejaVuSans", "DejaVuSans-Bold", "bold")
    // picks the system font; anything else is tried as a font file path
    // and falls back to the system font when it does not open.
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return fontName_; }
    void setBold(bool bold);
    bool isBold() const { return style_.weight == FontWeight::Bold; }

    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return style_.color; }
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const { return style_.alignment; }
    // Width 0: no wrapping. Height 0: as tall as the text.
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const { return areaSize_; }

    // The drawn pixels (RGBA, rows from the top).
    const TextBitmap& getBitmap() const { return bitmap_; }
    // The texture made from them (null for empty text).
    Texture2D* getTexture();

    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    Text() = default;
    Size getNaturalSize() const override;

private:
    void render();

    std::string text_;
    std::string fontName_;
    TextStyle style_;
    Size areaSize_;
    TextBitmap bitmap_;
    RefPtr<Texture2D> texture_;  // made from the bitmap when first drawn
    PictureRenderer renderer_;
};

}  // namespace eng::ui
