/*
 * Reads the brace-delimited strings of the configuration. Points and rectangles are scanned
 * straight into floats, while an integer list is first stripped of its braces, then cut at the
 * separator, then converted piece by piece.
 */
#include "Core/Utils.h"

#include <cstdio>

#include "engine/base/Log.h"

eng::Vec2 Utils::toPoint(const char* text) {
    float x = 0, y = 0;
    // Scanning stops at the first mismatch, so "{3,x}" gives (3, 0).
    if (text) std::sscanf(text, "{%g,%g}", &x, &y);
    return eng::Vec2(x, y);
}

eng::Rect Utils::toRect(const char* text) {
    float x = 0, y = 0, w = 0, h = 0;
    if (text) std::sscanf(text, "{%g,%g,%g,%g}", &x, &y, &w, &h);
    return eng::Rect(x, y, w, h);
}

bool Utils::braceContent(const std::string& text, std::string& content) {
    char buffer[128] = {0};
    // The set needs at least one character, so "{}" fails here; a missing closing brace is
    // accepted, and "{1,2" yields "1,2".
    if (std::sscanf(text.c_str(), "{%127[^}]", buffer) != 1) return false;
    content = buffer;
    return !content.empty();
}

std::vector<std::string> Utils::splitPieces(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    // An empty separator would match without ever advancing the search, and the loop below would
    // not end.
    if (separator.empty()) {
        pieces.push_back(text);
        return pieces;
    }
    // A separator is appended so that the last piece is cut like the others.
    const std::string all = text + separator;
    size_t start = 0;
    // With ",", the text "1,,2" is searched as "1,,2," and gives "1", "" and "2".
    for (size_t at = all.find(separator); at != std::string::npos; at = all.find(separator, start)) {
        pieces.push_back(all.substr(start, at - start));
        start = at + separator.size();
    }
    return pieces;
}

std::vector<int> Utils::SplitStringToInt(const std::string& text, const std::string& separator) {
    std::vector<int> values;
    std::string content;
    if (!braceContent(text, content)) return values;
    for (const std::string& piece : splitPieces(content, separator)) {
        int value = 0;
        if (std::sscanf(piece.c_str(), "%d", &value) != 1) {
            eng::logError("Utils: \"%s\" in \"%s\" is not an integer, read as 0", piece.c_str(), text.c_str());
            value = 0;
        }
        values.push_back(value);
    }
    return values;
}
