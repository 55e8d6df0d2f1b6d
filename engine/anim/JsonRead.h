#pragma once
// Forgiving member reads for the animation loaders: a missing member gives
// the fallback quietly, a member of the wrong type gives the fallback and a
// line in `problems`, so one broken value never sinks a whole file.
#include <rapidjson/document.h>

#include <string>
#include <vector>

namespace eng {
namespace jsonread {

using Problems = std::vector<std::string>;

float number(const rapidjson::Value& obj, const char* key, float fallback, Problems& problems,
             const std::string& where);
int integer(const rapidjson::Value& obj, const char* key, int fallback, Problems& problems,
            const std::string& where);
bool flag(const rapidjson::Value& obj, const char* key, bool fallback, Problems& problems,
          const std::string& where);
std::string string(const rapidjson::Value& obj, const char* key, const std::string& fallback,
                   Problems& problems, const std::string& where);
// The member when it is an array / object, else null (with a problem line
// when it is present but of another type).
const rapidjson::Value* array(const rapidjson::Value& obj, const char* key, Problems& problems,
                              const std::string& where);
const rapidjson::Value* object(const rapidjson::Value& obj, const char* key, Problems& problems,
                               const std::string& where);
// Reads [a, b, ...] of exactly n numbers into out; false otherwise.
bool numbers(const rapidjson::Value& obj, const char* key, float* out, unsigned n, Problems& problems,
             const std::string& where);
// Parses text as a JSON document; on failure `error` says where and why.
bool parse(const std::string& text, rapidjson::Document& doc, std::string& error);

}  // namespace jsonread
}  // namespace eng
