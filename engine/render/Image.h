#pragma once
// A picture in memory: always 8-bit RGBA, rows from top to bottom. Loads
// PNG and JPEG files (by their signature, not their name) and saves PNG.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"

namespace eng {

// Multiplies colour by alpha in place, on tightly packed RGBA bytes.
void premultiplyRGBA(std::vector<uint8_t>& rgba);

class Image : public Ref {
public:
    // Null (and a log line) when the file is missing or not a PNG or JPEG.
    static Image* createWithFile(const std::string& path);
    // `rgba` holds width * height * 4 bytes, top row first.
    static Image* createWithRGBA(int width, int height, std::vector<uint8_t> rgba, bool hasAlpha = true);

    // The create() entry points.
    bool init(const std::string& path);
    bool init(int width, int height, std::vector<uint8_t> rgba, bool hasAlpha);

    bool initWithFile(const std::string& path);
    bool initWithMemory(const uint8_t* data, size_t size, const std::string& nameForLog);
    bool initWithRGBA(int width, int height, std::vector<uint8_t> rgba, bool hasAlpha);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    // False for JPEG and for PNG files without an alpha channel.
    bool hasAlpha() const { return hasAlpha_; }
    const std::vector<uint8_t>& getData() const { return rgba_; }
    std::vector<uint8_t>& getData() { return rgba_; }
    // Row 0 is the top row. Out-of-range points read as transparent black.
    Color4B getPixel(int x, int y) const;

    // Multiplies colour by alpha in place (what premultiplied textures hold).
    void premultiplyAlpha();
    // The inverse, for writing premultiplied pixels out to a file.
    void unpremultiplyAlpha();
    void flipRows();

    // Writes a PNG, RGBA when `withAlpha`, else RGB. False (and a log line)
    // when the file cannot be written.
    bool saveToPNG(const std::string& path, bool withAlpha) const;

private:
    Image() = default;
    bool decodePNG(const uint8_t* data, size_t size, const std::string& name);
    bool decodeJPEG(const uint8_t* data, size_t size, const std::string& name);

    int width_ = 0, height_ = 0;
    bool hasAlpha_ = false;
    std::vector<uint8_t> rgba_;
};

}  // namespace eng
