// How long the UI takes to build a screen: parsing and building a layout of
// many widgets, and drawing text into pixels.
//
//   ui_layout_bench [widgets] [rounds]     (defaults 300 50)
//
// The layout is a root panel with `widgets` children cycling through
// buttons, images, texts and loading bars (pictures missing, so the figures
// are the reader's and the widgets' own, not the image decoder's).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TextRasterizer.h"
#include "engine/ui/Widget.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string makeLayout(int widgets) {
    static const char* const kinds[] = {
        R"({"type": "Button", "name": "Button_%d", "position": [%d, 100], "size": [80, 40], "zoomOnPress": 0.1})",
        R"({"type": "ImageView", "name": "Image_%d", "position": [%d, 200], "size": [60, 60], "opacity": 200})",
        R"({"type": "Text", "name": "Label_%d", "position": [%d, 300], "text": "4/11", "fontSize": 24})",
        R"({"type": "LoadingBar", "name": "Bar_%d", "position": [%d, 400], "size": [200, 20], "percent": 40})",
    };
    std::string json = R"({"version": 1, "root": {"type": "Layout", "name": "Form", "size": [640, 960], "children": [)";
    char buf[256];
    for (int i = 0; i < widgets; ++i) {
        snprintf(buf, sizeof buf, kinds[i % 4], i, i % 640);
        if (i) json += ",";
        json += buf;
    }
    return json + "]}}";
}

}  // namespace

int main(int argc, char** argv) {
    const int widgets = argc > 1 ? std::atoi(argv[1]) : 300;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 50;
    eng::setLogQuiet(true);
    const std::string json = makeLayout(widgets > 0 ? widgets : 1);

    const auto buildStart = Clock::now();
    for (int r = 0; r < rounds; ++r) {
        eng::ui::Widget* root = eng::ui::loadLayoutFromString(json, "bench.json");
        if (!root) {
            std::fprintf(stderr, "the bench layout did not build\n");
            return 1;
        }
        eng::AutoreleasePool::current().drain();
    }
    const double buildMs = millisSince(buildStart) / rounds;

    eng::ui::TextStyle style;
    style.fontSize = 28;
    style.wrapWidth = 400;
    const std::string paragraph = "The nurse puts a bandage on the knee and the patient smiles again.";
    eng::ui::TextBitmap bitmap;
    const auto textStart = Clock::now();
    for (int r = 0; r < rounds; ++r) eng::ui::rasterizeText(paragraph, style, bitmap);
    const double textMs = millisSince(textStart) / rounds;

    std::printf("layout of %d widgets (%zu bytes): %.3f ms to parse and build\n", widgets, json.size(), buildMs);
    std::printf("text paragraph %dx%d px at 28 pt: %.3f ms to draw\n", bitmap.width, bitmap.height, textMs);
    eng::Director::reset();
    return 0;
}
