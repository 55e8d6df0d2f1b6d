// Feeds arbitrary bytes to the sheet plist parser.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/SheetData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    eng::SheetData sheet;
    std::vector<std::string> problems;
    if (eng::parseSheet(text, sheet, problems)) {
        for (const auto& f : sheet.frames) {
            // Parsed frames are always usable rectangles.
            if (f.rect.size.width <= 0 || f.rect.size.height <= 0) __builtin_trap();
        }
    }
    eng::Rect r;
    eng::parseRectString(text, r);
    return 0;
}
