/*
 * Turns JSON text into a tree of widgets. loadLayout gets the text from a cache or the file system
 * and hands it to loadLayoutFromString, which parses it, checks the top level, loads the sprite
 * sheets and lets TreeBuilder walk down from the root. For each widget object a MemberReader
 * fetches typed values and records which keys were asked for, so mistakes in members are logged
 * and replaced by defaults instead of stopping the load. Bad JSON, a top level that is no object
 * or a missing root gives null.
 */
#include "engine/ui/LayoutReader.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cmath>
#include <map>
#include <set>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutSheets.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

namespace eng::ui {
namespace {

using rapidjson::Value;

constexpr int kFormatVersion = 1;
// Beyond this a coordinate is surely a typo; it would only break transforms.
constexpr double kMaxMagnitude = 1e6;

// Maps a file name to its JSON text, not to widgets, so each load builds a fresh tree.
std::map<std::string, std::string>& textCache() {
    static std::map<std::string, std::string> cache;
    return cache;
}

// Reads the members of one widget object, logging each member of the wrong
// type (and the default used) and, at the end, each member it never asked
// about.
class MemberReader {
public:
    // Keeps references, not copies: the object and both strings must outlive the reader. In build
    // the label is declared before the reader and so destroyed after it.
    MemberReader(const Value& object, const std::string& source, const std::string& widget)
        : object_(object), source_(source), widget_(widget) {}

    // Reports the keys nobody asked for, so the reader must live until the last member has been
    // applied. A key that only suits another type is reported too, such as "text" on an ImageView.
    // Children are built while the parent's reader is alive, so their messages come first.
    ~MemberReader() {
        for (auto it = object_.MemberBegin(); it != object_.MemberEnd(); ++it) {
            const std::string key(it->name.GetString(), it->name.GetStringLength());
            if (!asked_.count(key)) {
                log("Layout %s: widget '%s' has unknown member '%s'; ignored", source_.c_str(), widget_.c_str(),
                    key.c_str());
            }
        }
    }

    // Marks the key as known even when it is absent or of the wrong type. A member read without
    // going through here would be logged as unknown.
    const Value* find(const char* key) {
        asked_.insert(key);
        auto it = object_.FindMember(key);
        return it == object_.MemberEnd() ? nullptr : &it->value;
    }
    bool has(const char* key) { return find(key) != nullptr; }

    std::string string(const char* key, const std::string& fallback) {
        const Value* v = find(key);
        if (!v) return fallback;
        if (!v->IsString()) return wrong(key, "a string", fallback.empty() ? "\"\"" : fallback.c_str()), fallback;
        return std::string(v->GetString(), v->GetStringLength());
    }

    bool flag(const char* key, bool fallback) {
        const Value* v = find(key);
        if (!v) return fallback;
        if (!v->IsBool()) return wrong(key, "true or false", fallback ? "true" : "false"), fallback;
        return v->GetBool();
    }

    // toFloat writes out only on success, so after a refused value it still holds the fallback.
    // With fallback 0, both a quoted "12" and the number 2000000 give 0.
    float number(const char* key, float fallback) {
        const Value* v = find(key);
        if (!v) return fallback;
        float out = fallback;
        if (!toFloat(*v, out)) wrong(key, "a number", formatNumber(fallback).c_str());
        return out;
    }

    int integer(const char* key, int fallback) {
        const Value* v = find(key);
        if (!v) return fallback;
        if (!v->IsInt()) return wrong(key, "an integer", std::to_string(fallback).c_str()), fallback;
        return v->GetInt();
    }

    // An integer clamped into [lo, hi] (logged when outside).
    int clampedInteger(const char* key, int fallback, int lo, int hi) {
        // A value of the wrong type becomes the fallback before the range test. With 0..255, 300
        // gives 255 and -4 gives 0.
        const int v = integer(key, fallback);
        if (v < lo || v > hi) {
            log("Layout %s: widget '%s' member '%s' = %d is outside %d..%d; clamped", source_.c_str(),
                widget_.c_str(), key, v, lo, hi);
            return v < lo ? lo : hi;
        }
        return v;
    }

    // [a, b] of numbers.
    bool pair(const char* key, float& a, float& b) {
        const Value* v = find(key);
        if (!v) return false;
        // Both numbers go into locals first, so a bad second one cannot leave a changed and b not.
        // The size test must come before the indexing, which would run past the end of a shorter
        // array.
        float x = 0, y = 0;
        if (!v->IsArray() || v->Size() != 2 || !toFloat((*v)[0], x) || !toFloat((*v)[1], y)) {
            wrong(key, "an array of two numbers", "the default");
            return false;
        }
        a = x;
        b = y;
        return true;
    }

    // True only when three integers were read; otherwise out is untouched, so callers can preset a
    // default. Components out of range do not fail it: [300, -5, 10] becomes (255, 0, 10).
    bool color(const char* key, Color3B& out) {
        const Value* v = find(key);
        if (!v) return false;
        if (!v->IsArray() || v->Size() != 3) {
            wrong(key, "an array [r, g, b]", "the default");
            return false;
        }
        int c[3];
        for (unsigned i = 0; i < 3; ++i) {
            if (!(*v)[i].IsInt()) {
                wrong(key, "an array of three integers 0..255", "the default");
                return false;
            }
            const int x = (*v)[i].GetInt();
            if (x < 0 || x > 255) {
                log("Layout %s: widget '%s' member '%s' has %d outside 0..255; clamped", source_.c_str(),
                    widget_.c_str(), key, x);
            }
            c[i] = x < 0 ? 0 : (x > 255 ? 255 : x);
        }
        out = Color3B(static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2]));
        return true;
    }

    void wrong(const char* key, const char* expected, const char* fallback) {
        log("Layout %s: widget '%s' member '%s' should be %s; using %s", source_.c_str(), widget_.c_str(), key,
            expected, fallback);
    }

private:
    static bool toFloat(const Value& v, float& out) {
        if (!v.IsNumber()) return false;
        // The range is tested before narrowing, as a large double may not fit a float. The limit
        // itself passes: 1000000 is kept, 1000001 is not.
        const double d = v.GetDouble();
        if (!std::isfinite(d) || std::fabs(d) > kMaxMagnitude) return false;
        out = static_cast<float>(d);
        return true;
    }
    static std::string formatNumber(float f) {
        char buf[32];
        snprintf(buf, sizeof buf, "%g", f);
        return buf;
    }

    const Value& object_;
    const std::string& source_;
    const std::string& widget_;
    std::set<std::string> asked_;
};

// Builds one widget per JSON object and recurses through addChildren. Only the source name is kept
// between calls, by reference, so the builder must not outlive that string.
class TreeBuilder {
public:
    explicit TreeBuilder(const std::string& source) : source_(source) {}

    Widget* build(const Value& object, int depth) {
        std::string name;
        // Read directly because the reader needs the label before it exists. A name that is not a
        // string counts as unnamed here and is logged when in.string asks for it below.
        if (auto it = object.FindMember("name"); it != object.MemberEnd() && it->value.IsString()) {
            name = it->value.GetString();
        }
        const std::string label = name.empty() ? "(unnamed)" : name;
        MemberReader in(object, source_, label);
        Widget* widget = createByType(in, label);
        if (!widget) return nullptr;
        // The name is set before the pictures load, as ImageView and Button pass getName() to
        // loadPicture.
        widget->setName(in.string("name", ""));
        // Pictures load before the common members are applied, so an explicit "size" is set after
        // the picture has offered its own.
        applyTypeMembers(in, widget);
        applyCommonMembers(in, widget);
        addChildren(in, widget, label, depth);
        return widget;
    }

private:
    // Falls back to a Layout for a missing, ill-typed or unknown type, so the children still get a
    // parent. A type that is not a string leaves the local empty, which keeps the unknown-type
    // message from following the first one.
    Widget* createByType(MemberReader& in, const std::string& label) {
        const Value* typeValue = in.find("type");
        std::string type;
        if (!typeValue) {
            log("Layout %s: widget '%s' has no type; made a Layout", source_.c_str(), label.c_str());
        } else if (!typeValue->IsString()) {
            in.wrong("type", "a string", "Layout");
        } else {
            type = typeValue->GetString();
        }
        if (type == "ImageView") return ImageView::create();
        if (type == "Button") return Button::create();
        if (type == "Text") return Text::create();
        if (type == "LoadingBar") return LoadingBar::create();
        if (type == "Widget") return Widget::create();
        if (!type.empty() && type != "Layout") {
            log("Layout %s: widget '%s' has unknown type '%s'; made a Layout", source_.c_str(), label.c_str(),
                type.c_str());
        }
        return Layout::create();
    }

    // A picture named by "<prefix>Frame" (a sheet frame, preferred) or
    // "<prefix>Picture" / "picture" (a local file).
    static bool pictureMember(MemberReader& in, const char* frameKey, const char* fileKey, std::string& name,
                              TextureResType& type) {
        // Both keys are read even when the frame wins, so the unused file name is not logged as
        // unknown. On false, name and type are left unchanged.
        const std::string frame = in.string(frameKey, "");
        const std::string file = in.string(fileKey, "");
        if (!frame.empty()) {
            name = frame;
            type = TextureResType::PLIST;
            return true;
        }
        if (!file.empty()) {
            name = file;
            type = TextureResType::LOCAL;
            return true;
        }
        return false;
    }

    void applyTypeMembers(MemberReader& in, Widget* widget) {
        std::string name;
        TextureResType type = TextureResType::LOCAL;
        if (auto* layout = dynamic_cast<Layout*>(widget)) {
            Color3B color;
            // Setting the colour turns the fill on, so without a valid colour the call is skipped
            // and the panel stays unfilled.
            if (in.color("backgroundColor", color)) layout->setBackGroundColor(color);
            layout->setBackGroundColorOpacity(
                static_cast<uint8_t>(in.clampedInteger("backgroundOpacity", 255, 0, 255)));
        } else if (auto* image = dynamic_cast<ImageView*>(widget)) {
            if (pictureMember(in, "frame", "picture", name, type)) image->loadTexture(name, type);
        } else if (auto* button = dynamic_cast<Button*>(widget)) {
            if (pictureMember(in, "frame", "picture", name, type)) button->loadTextureNormal(name, type);
            if (pictureMember(in, "pressedFrame", "pressedPicture", name, type)) button->loadTexturePressed(name, type);
            if (pictureMember(in, "disabledFrame", "disabledPicture", name, type)) {
                button->loadTextureDisabled(name, type);
            }
            const float zoom = in.number("zoomOnPress", 0);
            // Zero, or no member, leaves the zoom off; 0.2 draws the pressed picture 1 + 0.2 = 1.2
            // times as large.
            if (zoom != 0) {
                button->setPressedActionEnabled(true);
                button->setZoomScale(zoom);
            }
        } else if (auto* text = dynamic_cast<Text*>(widget)) {
            applyTextMembers(in, text);
        } else if (auto* bar = dynamic_cast<LoadingBar*>(widget)) {
            if (pictureMember(in, "frame", "picture", name, type)) bar->loadTexture(name, type);
            bar->setPercent(in.number("percent", 0));
            const std::string direction = in.string("direction", "left");
            if (direction == "right") {
                bar->setDirection(LoadingBar::Direction::RIGHT);
            } else if (direction != "left") {
                in.wrong("direction", "\"left\" or \"right\"", "left");
            }
        }
    }

    static void applyTextMembers(MemberReader& in, Text* text) {
        const std::string font = in.string("font", "");
        if (!font.empty()) text->setFontName(font);
        if (in.has("bold")) text->setBold(in.flag("bold", false));
        text->setFontSize(in.number("fontSize", 24));
        Color3B color = Color3B::WHITE;
        // The result can be ignored: on failure color is still white.
        in.color("textColor", color);
        text->setTextColor(Color4B(color, 255));
        const std::string align = in.string("align", "left");
        if (align == "center") {
            text->setTextHorizontalAlignment(TextHAlignment::CENTER);
        } else if (align == "right") {
            text->setTextHorizontalAlignment(TextHAlignment::RIGHT);
        } else if (align != "left") {
            in.wrong("align", "\"left\", \"center\" or \"right\"", "left");
        }
        const float wrap = in.number("wrapWidth", 0);
        if (wrap > 0) text->setTextAreaSize(Size(wrap, 0));
        text->setString(in.string("text", ""));
    }

    void applyCommonMembers(MemberReader& in, Widget* widget) {
        widget->setTag(in.integer("tag", Node::INVALID_TAG));
        // a and b serve three members in turn. That works because pair changes them only when it
        // returns true, and each use is guarded by that result.
        float a = 0, b = 0;
        if (in.pair("size", a, b)) widget->setCustomSize(Size(a, b));
        if (in.pair("anchor", a, b)) widget->setAnchorPoint(Vec2(a, b));
        if (in.pair("position", a, b)) widget->setPosition(Vec2(a, b));
        applyScale(in, widget);
        widget->setRotation(in.number("rotation", 0));
        widget->setFlippedX(in.flag("flipX", false));
        widget->setFlippedY(in.flag("flipY", false));
        widget->setVisible(in.flag("visible", true));
        // The default is the widget's present setting, so a Button stays touch enabled, as its
        // init made it, when the file says nothing.
        widget->setTouchEnabled(in.flag("touchEnabled", widget->isTouchEnabled()));
        widget->setEnabled(in.flag("enabled", true));
        widget->setBright(in.flag("bright", true));
        widget->setOpacity(static_cast<uint8_t>(in.clampedInteger("opacity", 255, 0, 255)));
        Color3B color;
        if (in.color("color", color)) widget->setColor(color);
        widget->setLocalZOrder(in.integer("zOrder", 0));
    }

    // Takes a single number or a pair. find is called first to see which, since number would log a
    // valid array as wrong.
    static void applyScale(MemberReader& in, Widget* widget) {
        const Value* v = in.find("scale");
        if (!v) return;
        if (v->IsNumber()) {
            widget->setScale(in.number("scale", 1));
            return;
        }
        if (!v->IsArray()) {
            in.wrong("scale", "a number or [sx, sy]", "1");
            return;
        }
        float sx = 1, sy = 1;
        if (in.pair("scale", sx, sy)) widget->setScale(sx, sy);
    }

    void addChildren(MemberReader& in, Widget* widget, const std::string& label, int depth) {
        const Value* children = in.find("children");
        if (!children) return;
        if (!children->IsArray()) {
            in.wrong("children", "an array", "no children");
            return;
        }
        // The root is at depth 0, so with a limit of 3 the widgets at depths 0, 1 and 2 are built
        // and the children of depth 2 are not. This also bounds the recursion of build, which
        // iterative parsing does not.
        if (depth + 1 >= kMaxLayoutDepth) {
            logError("Layout %s: widget '%s' is nested deeper than %d; its children are left out", source_.c_str(),
                     label.c_str(), kMaxLayoutDepth);
            return;
        }
        for (rapidjson::SizeType i = 0; i < children->Size(); ++i) {
            const Value& child = (*children)[i];
            if (!child.IsObject()) {
                log("Layout %s: child %u of widget '%s' is not an object; skipped", source_.c_str(), i, label.c_str());
                continue;
            }
            // The child is complete, its own children included, before it is attached. build has
            // already set its z order from "zOrder", and that value is passed on here.
            if (Widget* w = build(child, depth + 1)) widget->addChild(w, w->getLocalZOrder());
        }
    }

    const std::string& source_;
};

void loadSheets(const Value& top, const std::string& source) {
    auto it = top.FindMember("spriteSheets");
    if (it == top.MemberEnd()) return;
    if (!it->value.IsArray()) {
        log("Layout %s: 'spriteSheets' should be an array of file names; ignored", source.c_str());
        return;
    }
    for (const Value& sheet : it->value.GetArray()) {
        if (!sheet.IsString()) {
            log("Layout %s: a 'spriteSheets' entry is not a string; skipped", source.c_str());
            continue;
        }
        loadLayoutSheet(sheet.GetString(), source);
    }
}

void checkTopMembers(const Value& top, const std::string& source) {
    for (auto it = top.MemberBegin(); it != top.MemberEnd(); ++it) {
        const std::string key = it->name.GetString();
        if (key == "version") {
            // A missing version passes silently; a wrong one is logged and the file is read all
            // the same.
            if (!it->value.IsInt() || it->value.GetInt() != kFormatVersion) {
                log("Layout %s: unknown 'version'; reading it as version %d", source.c_str(), kFormatVersion);
            }
        } else if (key != "root" && key != "spriteSheets") {
            log("Layout %s: unknown top-level member '%s'; ignored", source.c_str(), key.c_str());
        }
    }
}

}  // namespace

Widget* loadLayoutFromString(const std::string& json, const std::string& sourceName) {
    rapidjson::Document doc;
    // Iterative parsing: a deeply nested file cannot exhaust the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(json.c_str(), json.size());
    if (doc.HasParseError()) {
        logError("Layout %s: not valid JSON (%s at offset %zu)", sourceName.c_str(),
                 rapidjson::GetParseError_En(doc.GetParseError()), doc.GetErrorOffset());
        return nullptr;
    }
    if (!doc.IsObject()) {
        logError("Layout %s: the top level is not an object", sourceName.c_str());
        return nullptr;
    }
    auto root = doc.FindMember("root");
    if (root == doc.MemberEnd() || !root->value.IsObject()) {
        logError("Layout %s: no 'root' widget object", sourceName.c_str());
        return nullptr;
    }
    checkTopMembers(doc, sourceName);
    // Sheets must be loaded before the tree is built, because pictures named by frame are
    // requested during the build.
    loadSheets(doc, sourceName);
    return TreeBuilder(sourceName).build(root->value, 0);
}

Widget* loadLayout(const std::string& fileName) {
    // A cached text is used without looking at the disk, so a changed file shows up only after its
    // entry is released. The text is parsed again on each call.
    auto& cache = textCache();
    auto cached = cache.find(fileName);
    if (cached != cache.end()) return loadLayoutFromString(cached->second, fileName);

    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(fileName)) {
        logError("Layout %s: file not found", fileName.c_str());
        return nullptr;
    }
    std::string text = files->getStringFromFile(fileName);
    Widget* root = loadLayoutFromString(text, fileName);
    // Only files that built are kept: a broken one is read afresh next time.
    if (root) cache[fileName] = std::move(text);
    return root;
}

// Drops the cached text only; the next loadLayout of this name reads the file again. For a name
// that is not cached it does nothing.
void releaseLayoutActions(const std::string& fileName) { textCache().erase(fileName); }

void releaseAllLayoutCaches() { textCache().clear(); }

size_t getCachedLayoutCount() { return textCache().size(); }

}  // namespace eng::ui
