/*
 * Keeps a string and its style, and turns them into pixels whenever one of them changes. The
 * setters end in render, which rasterizes on the CPU, drops the old texture and refits the widget,
 * so the size is right before anything is drawn. The texture is made from the bitmap only when
 * getTexture is first asked for it, so several changes in a row cost no more than one texture.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace eng::ui {
namespace {

constexpr float kDefaultFontSize = 24;

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// UTF-8 bytes can be where char is signed.
std::string lowerCase(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool isFontFileName(const std::string& lower) {
    return endsWith(lower, ".ttf") || endsWith(lower, ".otf") || endsWith(lower, ".ttc");
}

}  // namespace

Text* Text::create() { return createAndInit(new Text()); }

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    return createAndInit(new Text(), text, fontName, fontSize);
}

Text::~Text() = default;

bool Text::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    render();
    return true;
}

bool Text::init(const std::string& text, const std::string& fontName, float fontSize) {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // Assigned directly, because the two setters below each render with it.
    text_ = text;
    setFontName(fontName);
    setFontSize(fontSize);
    return true;
}

size_t Text::getStringLength() const { return decodeUtf8(text_).size(); }

void Text::setString(const std::string& text) {
    // The same text is skipped only if it has pixels; after a failed rasterizing, setting it again
    // makes another try.
    if (text == text_ && !bitmap_.empty()) return;
    text_ = text;
    render();
}

void Text::setFontSize(float size) {
    if (!std::isfinite(size) || size <= 0) {
        logError("Text '%s': font size %g is not usable, using %g", getName().c_str(), size, kDefaultFontSize);
        size = kDefaultFontSize;
    }
    style_.fontSize = size;
    render();
}

void Text::setFontName(const std::string& name) {
    fontName_ = name;
    const std::string lower = lowerCase(name);
    // The name decides the weight anew: "DejaVuSans-Bold" gives Bold, a name without "bold" gives
    // Regular. An earlier setBold is thereby lost, so call setBold after setFontName.
    style_.weight = lower.find("bold") != std::string::npos ? FontWeight::Bold : FontWeight::Regular;
    style_.fontFile.clear();
    if (isFontFileName(lower)) {
        // A relative name is looked up through the file utilities; an empty result leaves fontFile
        // empty, which selects the system font.
        style_.fontFile = FileUtils::isAbsolutePath(name) ? name : FileUtils::getInstance()->fullPathForFilename(name);
        if (style_.fontFile.empty()) {
            log("Text '%s': font '%s' not found, using the system font", getName().c_str(), name.c_str());
        }
    }
    render();
}

void Text::setBold(bool bold) {
    style_.weight = bold ? FontWeight::Bold : FontWeight::Regular;
    render();
}

void Text::setTextColor(const Color4B& color) {
    style_.color = color;
    render();
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
    style_.alignment = alignment;
    render();
}

void Text::setTextAreaSize(const Size& size) {
    Size s = size;
    if (!std::isfinite(s.width) || s.width < 0) s.width = 0;
    if (!std::isfinite(s.height) || s.height < 0) s.height = 0;
    areaSize_ = s;
    // Only the width reaches the rasterizer, where it wraps lines; the height counts in
    // getNaturalSize alone.
    style_.wrapWidth = s.width;
    render();
}

Size Text::getNaturalSize() const {
    return Size(areaSize_.width > 0 ? areaSize_.width : static_cast<float>(bitmap_.width),
                areaSize_.height > 0 ? areaSize_.height : static_cast<float>(bitmap_.height));
}

void Text::render() {
    rasterizeText(text_, style_, bitmap_);
    // The texture shows the old pixels, so it is dropped for getTexture to rebuild.
    texture_.reset();
    adaptSizeToContent();
}

Texture2D* Text::getTexture() {
    if (!texture_ && !bitmap_.empty()) {
        RefPtr<Image> image(Image::createWithRGBA(bitmap_.width, bitmap_.height, bitmap_.pixels));
        if (image) texture_ = Texture2D::createWithImage(image.get());
    }
    return texture_.get();
}

void Text::draw(Renderer* renderer, const AffineTransform& transform) {
    Texture2D* texture = getTexture();
    if (!texture) return;
    // Text keeps its pixel size inside a larger box: aligned across,
    // centred up and down.
    const float w = static_cast<float>(bitmap_.width), h = static_cast<float>(bitmap_.height);
    float x = 0;
    // An 80 pixel bitmap in a box 200 wide starts at 60 when centred and at 120 when
    // right-aligned.
    if (style_.alignment == TextHAlignment::CENTER) x = (contentSize_.width - w) / 2;
    if (style_.alignment == TextHAlignment::RIGHT) x = contentSize_.width - w;
    const float y = (contentSize_.height - h) / 2;
    PictureLook look = getPictureLook();
    // Mirroring is switched off for text, so a flipped widget still shows readable letters.
    look.flippedX = look.flippedY = false;
    renderer_.drawTexture(texture, renderer, transform, Vec2(x, y), look);
}

}  // namespace eng::ui
