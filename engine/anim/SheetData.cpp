/*
 * Reads a sprite sheet's property list into frame records plus the name and size of its texture.
 * The XML overload of parseSheet only parses and passes the tree on to the other one, which checks
 * the sheet as a whole and sends each entry to parseFrame. A missing frame dictionary or texture
 * name fails the sheet, while a bad frame is skipped with a problem line. Rectangles, sizes and
 * offsets are stored as brace strings, all decoded through braceNumbers.
 */
#include "engine/anim/SheetData.h"

#include <cmath>
#include <cstdlib>

#include "engine/anim/PlistValue.h"

namespace eng {

namespace {

// The numbers of a brace string such as "{{1, 2},{3,4}}", in order. False
// when something other than braces, commas, blanks and numbers shows up.
bool braceNumbers(const std::string& text, std::vector<float>& out) {
    out.clear();
    std::string token;
    auto flush = [&]() {
        // Separators often follow one another, as in "},{", so an empty token is normal and adds
        // no number.
        if (token.empty()) return true;
        char* end = nullptr;
        double v = std::strtod(token.c_str(), &end);
        if (!end || *end != '\0' || !std::isfinite(v)) return false;
        out.push_back(static_cast<float>(v));
        token.clear();
        return true;
    };
    int depth = 0;
    for (char c : text) {
        if (c == '{' || c == '}' || c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (!flush()) return false;
            if (c == '{') ++depth;
            // A closing brace with no open one fails at once; braces left open are caught by the
            // depth test at the end.
            if (c == '}' && --depth < 0) return false;
        } else {
            token += c;
        }
    }
    // The last token may end with the text instead of a separator, so it is flushed here. "{{1,
    // 2},{3,4}}" gives 1, 2, 3, 4 as a flat list, which is why callers check the count.
    return flush() && depth == 0;
}

bool parseFrame(const std::string& name, const PlistValue& dict, SheetFrameData& f, std::string& why) {
    if (!dict.isDict()) {
        why = "is not a dictionary";
        return false;
    }
    f.name = name;
    const PlistValue* frame = dict.find("frame");
    // Older sheets name the rectangle "textureRect".
    if (!frame) frame = dict.find("textureRect");
    if (!frame || !frame->isString() || !parseRectString(frame->asString(), f.rect)) {
        why = "has no valid \"frame\" {{x,y},{w,h}}";
        return false;
    }
    // The rectangle must have an area and start at or right of and above zero, whereas a source
    // size of zero passes further down.
    if (f.rect.size.width <= 0 || f.rect.size.height <= 0 || f.rect.origin.x < 0 || f.rect.origin.y < 0) {
        why = "has an empty or negative \"frame\"";
        return false;
    }
    f.offset = Vec2();
    if (const PlistValue* v = dict.find("offset")) {
        if (!v->isString() || !parseVec2String(v->asString(), f.offset)) {
            why = "has a bad \"offset\"";
            return false;
        }
    }
    bool wrongType = false;
    f.rotated = plistBool(dict, "rotated", false, &wrongType);
    // The value read so far is the fallback, so "textureRotated" wins when both are present and
    // changes nothing when absent.
    if (!wrongType) f.rotated = plistBool(dict, "textureRotated", f.rotated, &wrongType);
    if (wrongType) {
        why = "has a \"rotated\" that is not a flag";
        return false;
    }
    // Without a "sourceSize" the frame counts as untrimmed, its original size being that of the
    // rectangle.
    f.sourceSize = f.rect.size;
    if (const PlistValue* v = dict.find("sourceSize")) {
        if (!v->isString() || !parseSizeString(v->asString(), f.sourceSize) || f.sourceSize.width < 0 ||
            f.sourceSize.height < 0) {
            why = "has a bad \"sourceSize\"";
            return false;
        }
    }
    return true;
}

}  // namespace

bool parseVec2String(const std::string& text, Vec2& out) {
    std::vector<float> n;
    if (!braceNumbers(text, n) || n.size() != 2) return false;
    out = Vec2(n[0], n[1]);
    return true;
}

bool parseSizeString(const std::string& text, Size& out) {
    Vec2 v;
    if (!parseVec2String(text, v)) return false;
    out = Size(v.x, v.y);
    return true;
}

bool parseRectString(const std::string& text, Rect& out) {
    std::vector<float> n;
    if (!braceNumbers(text, n) || n.size() != 4) return false;
    out = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

bool parseSheet(const std::string& xml, SheetData& out, std::vector<std::string>& problems) {
    std::string error;
    PlistValue root = parsePlist(xml, &error);
    if (root.getType() == PlistValue::Type::None) {
        problems.push_back(error);
        return false;
    }
    return parseSheet(root, out, problems);
}

bool parseSheet(const PlistValue& root, SheetData& out, std::vector<std::string>& problems) {
    // Clears the result first, so nothing from an earlier sheet survives, even when this one
    // fails.
    out = SheetData();
    const PlistValue* frames = root.find("frames");
    if (!frames || !frames->isDict()) {
        problems.push_back("no \"frames\" dictionary");
        return false;
    }
    const PlistValue* meta = root.find("metadata");
    if (meta && meta->isDict()) {
        out.textureFileName = plistString(*meta, "textureFileName", "");
        // The second name is tried when the first is absent, empty or not a string, since
        // plistString gives the empty fallback in each case.
        if (out.textureFileName.empty()) out.textureFileName = plistString(*meta, "realTextureFileName", "");
        std::string size = plistString(*meta, "size", "");
        // A bad size is only noted, and the sheet still loads.
        if (!size.empty() && !parseSizeString(size, out.textureSize)) problems.push_back("bad metadata size");
    }
    if (out.textureFileName.empty()) {
        problems.push_back("no \"metadata\" textureFileName");
        return false;
    }
    // The dictionary is a std::map, so frames come out sorted by name and not in file order.
    for (const auto& entry : frames->asDict()) {
        SheetFrameData f;
        std::string why;
        if (entry.first.empty()) {
            problems.push_back("a frame without a name");
        } else if (parseFrame(entry.first, entry.second, f, why)) {
            out.frames.push_back(std::move(f));
        } else {
            problems.push_back("frame \"" + entry.first + "\" " + why);
        }
    }
    // True means the sheet itself was usable; frames may still have been skipped, so callers
    // should look at `problems` too.
    return true;
}

}  // namespace eng
