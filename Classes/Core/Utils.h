#pragma once
// Parsers for the strings of the configuration files: points "{x,y}",
// rectangles "{x,y,w,h}" and integer lists "{1,2,3}".
#include <string>
#include <vector>

#include "engine/base/Math.h"

class Utils {
public:
    // "{%g,%g}"; null gives (0, 0) and components the text does not reach stay 0.
    static eng::Vec2 toPoint(const char* text);
    // "{%g,%g,%g,%g}"; null gives the zero rectangle, missing components stay 0.
    static eng::Rect toRect(const char* text);
    // The integers between "{" and the first "}" (at most 127 characters of
    // them), split at every separator. Empty pieces are kept; a piece that is
    // not an integer reads as 0. A text without the opening brace, or with
    // nothing inside, gives an empty list.
    static std::vector<int> SplitStringToInt(const std::string& text, const std::string& separator);

    // The content between the braces as SplitStringToInt reads it; false when
    // the text has no opening brace or nothing inside.
    static bool braceContent(const std::string& text, std::string& content);
    // Pieces of `text` split at every separator, the last one needing no
    // trailing separator; empty pieces are kept.
    static std::vector<std::string> splitPieces(const std::string& text, const std::string& separator);
};
