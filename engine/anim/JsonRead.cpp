/*
 * Reads typed members out of parsed JSON, trading bad values for fallbacks and readable problem
 * lines. A loader calls parse first, which guarantees an object at the top, and then passes that
 * object or nested ones to the readers. Each reader looks the member up, checks its type and only
 * then converts it. The caller's `where` text opens each problem line, so it should tell which
 * part of the file is being read.
 */
#include "engine/anim/JsonRead.h"

#include <rapidjson/error/en.h>

#include <cmath>
#include <limits>

namespace eng {
namespace jsonread {

namespace {

void wrongType(Problems& problems, const std::string& where, const char* key, const char* expected) {
    problems.push_back(where + ": \"" + key + "\" is not " + expected);
}

}  // namespace

float number(const rapidjson::Value& obj, const char* key, float fallback, Problems& problems,
             const std::string& where) {
    // RapidJSON allows FindMember only on objects, so this test has to come before the lookup. It
    // also lets a caller pass an array element without checking its type first.
    if (!obj.IsObject()) return fallback;
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) return fallback;
    if (!it->value.IsNumber()) {
        wrongType(problems, where, key, "a number");
        return fallback;
    }
    double v = it->value.GetDouble();
    // Values beyond a thousand million either way are refused like a wrong type, which also keeps
    // the cast to float in range.
    if (!std::isfinite(v) || std::fabs(v) > 1e9) {
        wrongType(problems, where, key, "a sensible number");
        return fallback;
    }
    return static_cast<float>(v);
}

int integer(const rapidjson::Value& obj, const char* key, int fallback, Problems& problems,
            const std::string& where) {
    if (!obj.IsObject()) return fallback;
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) return fallback;
    if (it->value.IsInt()) return it->value.GetInt();
    // 12.0 is as good as 12; 12.5 is not.
    if (it->value.IsNumber()) {
        double d = it->value.GetDouble();
        // The bound keeps the cast within int. It applies only to values that are not stored as an
        // int, so 2000000000 is accepted above while 2000000000.0 ends up as a problem.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e9) return static_cast<int>(d);
    }
    wrongType(problems, where, key, "an integer");
    return fallback;
}

bool flag(const rapidjson::Value& obj, const char* key, bool fallback, Problems& problems,
          const std::string& where) {
    if (!obj.IsObject()) return fallback;
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) return fallback;
    if (it->value.IsBool()) return it->value.GetBool();
    // Whole numbers work as flags, with 0 as false and anything else as true; 1.0 is stored as a
    // double and is reported instead.
    if (it->value.IsInt()) return it->value.GetInt() != 0;
    wrongType(problems, where, key, "true or false");
    return fallback;
}

std::string string(const rapidjson::Value& obj, const char* key, const std::string& fallback,
                   Problems& problems, const std::string& where) {
    if (!obj.IsObject()) return fallback;
    auto it = obj.FindMember(key);
    // An explicit null counts as missing here and gives no problem line, unlike in the other
    // readers.
    if (it == obj.MemberEnd() || it->value.IsNull()) return fallback;
    if (!it->value.IsString()) {
        wrongType(problems, where, key, "a string");
        return fallback;
    }
    // The length is passed along so that a string with an embedded zero character is not cut
    // short.
    return std::string(it->value.GetString(), it->value.GetStringLength());
}

const rapidjson::Value* array(const rapidjson::Value& obj, const char* key, Problems& problems,
                              const std::string& where) {
    if (!obj.IsObject()) return nullptr;
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) return nullptr;
    if (!it->value.IsArray()) {
        wrongType(problems, where, key, "an array");
        return nullptr;
    }
    // Points into the caller's document, so it is valid only while that document lives and is not
    // changed.
    return &it->value;
}

const rapidjson::Value* object(const rapidjson::Value& obj, const char* key, Problems& problems,
                               const std::string& where) {
    if (!obj.IsObject()) return nullptr;
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) return nullptr;
    if (!it->value.IsObject()) {
        wrongType(problems, where, key, "an object");
        return nullptr;
    }
    return &it->value;
}

bool numbers(const rapidjson::Value& obj, const char* key, float* out, unsigned n, Problems& problems,
             const std::string& where) {
    if (!obj.IsObject()) return false;
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) return false;
    const rapidjson::Value& a = it->value;
    if (!a.IsArray() || a.Size() != n) {
        problems.push_back(where + ": \"" + key + "\" is not a list of " + std::to_string(n) + " numbers");
        return false;
    }
    // All elements are checked before the first is copied, so `out` keeps its old contents
    // whenever the result is false.
    for (unsigned i = 0; i < n; ++i) {
        if (!a[i].IsNumber() || !std::isfinite(a[i].GetDouble())) {
            problems.push_back(where + ": \"" + key + "\" holds something that is not a number");
            return false;
        }
    }
    for (unsigned i = 0; i < n; ++i) out[i] = static_cast<float>(a[i].GetDouble());
    return true;
}

bool parse(const std::string& text, rapidjson::Document& doc, std::string& error) {
    if (text.empty()) {
        error = "empty file";
        return false;
    }
    // Iterative: a file of a million '[' must not exhaust the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    // Tested before the object check, so that a syntax error is reported with its position and not
    // as a wrong top value.
    if (doc.HasParseError()) {
        error = std::string("not JSON (") + rapidjson::GetParseError_En(doc.GetParseError()) + " at offset " +
                std::to_string(doc.GetErrorOffset()) + ")";
        return false;
    }
    if (!doc.IsObject()) {
        error = "the top value is not an object";
        return false;
    }
    return true;
}

}  // namespace jsonread
}  // namespace eng
