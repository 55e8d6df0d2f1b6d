/*
 * Converts property list XML into a tree of PlistValue and reads typed members back out of it.
 * parsePlist lets tinyxml2 build the document, steps inside the <plist> wrapper and hands the
 * first value to parseElement, which recurses through arrays and, by way of parseDict,
 * dictionaries. The first error stops the whole parse and travels up through the shared error
 * string. The plist readers at the end are more lenient and convert between some types.
 */
#include "engine/anim/PlistValue.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <cstring>

namespace eng {

namespace {

// Nesting deeper than this is not a sheet or an emitter; it is refused so a
// hostile file cannot exhaust the stack.
constexpr int kMaxDepth = 64;

bool parseElement(const tinyxml2::XMLElement* e, PlistValue& out, int depth, std::string& error);

bool parseNumber(const char* text, bool integer, PlistValue& out, std::string& error) {
    // An element without text, such as <real/>, gives null here; it is treated as empty text and
    // fails as not a number.
    if (!text) text = "";
    char* end = nullptr;
    double v = std::strtod(text, &end);
    while (end && (*end == ' ' || *end == '\n' || *end == '\t' || *end == '\r')) ++end;
    if (end == text || (end && *end != '\0')) {
        error = std::string("not a number: \"") + text + "\"";
        return false;
    }
    // The integer flag sets only the type tag. The value is a double in both cases, so
    // <integer>1.5</integer> keeps its fraction.
    out = PlistValue::makeNumber(v, integer);
    return true;
}

bool parseDict(const tinyxml2::XMLElement* e, PlistValue& out, int depth, std::string& error) {
    out = PlistValue::makeDict();
    for (const tinyxml2::XMLElement* child = e->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        if (std::strcmp(child->Name(), "key") != 0) {
            error = std::string("expected <key> in <dict>, found <") + child->Name() + ">";
            return false;
        }
        const char* key = child->GetText() ? child->GetText() : "";
        // Keys and values are siblings in the XML, not nested, so the value is simply the element
        // after its key.
        const tinyxml2::XMLElement* valueElement = child->NextSiblingElement();
        if (!valueElement) {
            error = std::string("key \"") + key + "\" has no value";
            return false;
        }
        PlistValue value;
        if (!parseElement(valueElement, value, depth + 1, error)) return false;
        // The first of two equal keys wins, as it does in the frames we ship.
        out.dict().emplace(key, std::move(value));
        // Moves onto the value so that the loop's own step lands on the next key. In key a,
        // integer 1, key b, the second round starts at key b.
        child = valueElement;
    }
    return true;
}

bool parseElement(const tinyxml2::XMLElement* e, PlistValue& out, int depth, std::string& error) {
    // The top value has depth 0 and each dictionary or array adds one, so depth 64 is still
    // accepted and 65 is refused.
    if (depth > kMaxDepth) {
        error = "nesting too deep";
        return false;
    }
    const char* name = e->Name();
    if (std::strcmp(name, "dict") == 0) return parseDict(e, out, depth, error);
    if (std::strcmp(name, "array") == 0) {
        out = PlistValue::makeArray();
        for (const tinyxml2::XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
            PlistValue item;
            if (!parseElement(c, item, depth + 1, error)) return false;
            out.array().push_back(std::move(item));
        }
        return true;
    }
    if (std::strcmp(name, "string") == 0) {
        out = PlistValue::makeString(e->GetText() ? e->GetText() : "");
        return true;
    }
    if (std::strcmp(name, "real") == 0) return parseNumber(e->GetText(), false, out, error);
    if (std::strcmp(name, "integer") == 0) return parseNumber(e->GetText(), true, out, error);
    if (std::strcmp(name, "true") == 0) {
        out = PlistValue::makeBool(true);
        return true;
    }
    if (std::strcmp(name, "false") == 0) {
        out = PlistValue::makeBool(false);
        return true;
    }
    // <data> and <date> carry nothing we use; keep them as strings.
    if (std::strcmp(name, "data") == 0 || std::strcmp(name, "date") == 0) {
        out = PlistValue::makeString(e->GetText() ? e->GetText() : "");
        return true;
    }
    error = std::string("unknown element <") + name + ">";
    return false;
}

}  // namespace

const PlistValue* PlistValue::find(const std::string& key) const {
    // Returning null for other types lets callers look up a member without first checking that
    // they hold a dictionary.
    if (type_ != Type::Dict) return nullptr;
    auto it = dict_.find(key);
    return it == dict_.end() ? nullptr : &it->second;
}

PlistValue PlistValue::makeString(std::string s) {
    PlistValue v(Type::String);
    v.string_ = std::move(s);
    return v;
}

PlistValue PlistValue::makeNumber(double n, bool integer) {
    PlistValue v(integer ? Type::Integer : Type::Real);
    v.number_ = n;
    return v;
}

PlistValue PlistValue::makeBool(bool b) {
    PlistValue v(Type::Bool);
    v.flag_ = b;
    return v;
}

PlistValue parsePlist(const std::string& xml, std::string* error) {
    std::string why;
    PlistValue result;
    tinyxml2::XMLDocument doc;
    if (xml.empty()) {
        why = "empty file";
    } else if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        why = std::string("XML error: ") + (doc.ErrorStr() ? doc.ErrorStr() : "unknown");
    } else {
        const tinyxml2::XMLElement* top = doc.RootElement();
        // A <plist> with nothing inside leaves `top` null, which is reported below. Only the first
        // element in the wrapper is read.
        if (top && std::strcmp(top->Name(), "plist") == 0) top = top->FirstChildElement();
        if (!top) {
            why = "no value in the plist";
        } else if (!parseElement(top, result, 0, why)) {
            // A failed parse may leave a half-filled tree. Replacing it with a None value gives
            // callers a sure sign of failure, since a successful parse always yields another type.
            result = PlistValue();
        }
    }
    // Written on success as well, where it clears any older message in the caller's string.
    if (error) *error = why;
    return result;
}

double plistNumber(const PlistValue& dict, const std::string& key, double fallback, bool* wrongType) {
    const PlistValue* v = dict.find(key);
    if (!v) return fallback;
    if (v->isNumber()) return v->asNumber();
    if (v->isBool()) return v->asBool() ? 1 : 0;
    if (v->isString()) {
        // Some tools write numbers as <string>; accept them when they are numbers.
        const std::string& s = v->asString();
        char* end = nullptr;
        double d = std::strtod(s.c_str(), &end);
        // The whole string must be a number: "12" is accepted, while "12px" and "12 " count as a
        // wrong type.
        if (!s.empty() && end && *end == '\0') return d;
    }
    // The readers only ever set this flag and never clear it. The caller must start it at false
    // and can then share it between several reads.
    if (wrongType) *wrongType = true;
    return fallback;
}

std::string plistString(const PlistValue& dict, const std::string& key, const std::string& fallback,
                        bool* wrongType) {
    const PlistValue* v = dict.find(key);
    if (!v) return fallback;
    if (v->isString()) return v->asString();
    if (wrongType) *wrongType = true;
    return fallback;
}

bool plistBool(const PlistValue& dict, const std::string& key, bool fallback, bool* wrongType) {
    const PlistValue* v = dict.find(key);
    if (!v) return fallback;
    if (v->isBool()) return v->asBool();
    if (v->isNumber()) return v->asNumber() != 0;
    if (wrongType) *wrongType = true;
    return fallback;
}

}  // namespace eng
