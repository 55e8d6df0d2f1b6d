#pragma once
// A sprite sheet's plist read into plain values (docs/formats/sheets.md);
// the sprite-frame cache turns it into frames.
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace eng {

class PlistValue;

struct SheetFrameData {
    std::string name;
    Rect rect;          // pixels from the picture's top-left; size as drawn
    Vec2 offset;        // trimmed centre from the original centre, y up
    bool rotated = false;
    Size sourceSize;    // untrimmed size
};

struct SheetData {
    std::string textureFileName;  // relative to the plist's folder
    Size textureSize;
    std::vector<SheetFrameData> frames;
};

// Parses sheet plist text. Returns false when the text is no usable sheet
// (not a plist, no "frames" dictionary, no picture named). Frames that are
// broken are left out, each with a line in `problems`.
bool parseSheet(const std::string& xml, SheetData& out, std::vector<std::string>& problems);
bool parseSheet(const PlistValue& root, SheetData& out, std::vector<std::string>& problems);

// "{x,y}" and "{{x,y},{w,h}}"; false (and `out` untouched) when the text
// does not hold exactly that many numbers.
bool parseVec2String(const std::string& text, Vec2& out);
bool parseSizeString(const std::string& text, Size& out);
bool parseRectString(const std::string& text, Rect& out);

}  // namespace eng
