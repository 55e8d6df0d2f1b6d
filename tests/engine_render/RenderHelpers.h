#pragma once
// Small pictures made in memory and a log capture for the render tests.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace render_test {

// A width x height picture; `pixel(x, y)` gives the colour with y down
// from the top row, as pictures are stored.
inline eng::Image* makeImage(int width, int height, const std::function<eng::Color4B(int, int)>& pixel) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const eng::Color4B c = pixel(x, y);
            uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
        }
    return eng::Image::createWithRGBA(width, height, std::move(rgba), true);
}

inline eng::Texture2D* makeTexture(int width, int height, const std::function<eng::Color4B(int, int)>& pixel) {
    return eng::Texture2D::createWithImage(makeImage(width, height, pixel));
}

inline eng::Texture2D* solidTexture(const eng::Color4B& c, int size = 8) {
    return makeTexture(size, size, [c](int, int) { return c; });
}

inline bool near(const eng::Color4B& a, const eng::Color4B& b, int tolerance) {
    auto close = [tolerance](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        eng::setLogQuiet(true);
        eng::setLogSink([this](eng::LogPriority, const std::string& line) { lines_.push_back(line); });
    }
    ~LogCapture() {
        eng::setLogSink(nullptr);
        eng::setLogQuiet(false);
    }
    bool contains(const std::string& text) const {
        for (const std::string& line : lines_)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

}  // namespace render_test
