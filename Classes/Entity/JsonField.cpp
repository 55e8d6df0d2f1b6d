/*
 * Reads typed members out of JSON records so that a bad value costs a log line and a fallback
 * instead of a rapidjson assertion; the three readers share one lookup that gives null for an
 * absent member, and recordName() builds the label they log.
 */
#include "Entity/JsonField.h"

#include "engine/base/Log.h"

namespace JsonField {

namespace {
const rapidjson::Value* member(const rapidjson::Value& object, const char* name) {
    // FindMember() asserts on a value that is not an object, so such a record counts as having no
    // members.
    if (!object.IsObject()) return nullptr;
    auto found = object.FindMember(name);
    return found == object.MemberEnd() ? nullptr : &found->value;
}
}  // namespace

int readInt(const rapidjson::Value& object, const char* name, const std::string& record, int fallback) {
    const rapidjson::Value* value = member(object, name);
    // IsInt() accepts only integers that fit a signed 32-bit int; 3.0, true and 3000000000 all
    // give the fallback.
    if (value && value->IsInt()) return value->GetInt();
    eng::logError("Config: %s has %s \"%s\"; using %d", record.c_str(),
                  value ? "a non-integer" : "no", name, fallback);
    return fallback;
}

std::string readString(const rapidjson::Value& object, const char* name, const std::string& record) {
    const rapidjson::Value* value = member(object, name);
    // The explicit length keeps NUL characters inside the JSON string.
    if (value && value->IsString()) return std::string(value->GetString(), value->GetStringLength());
    eng::logError("Config: %s has %s \"%s\"; using \"\"", record.c_str(), value ? "a non-string" : "no", name);
    return std::string();
}

std::string readOptionalString(const rapidjson::Value& object, const char* name, const std::string& record) {
    const rapidjson::Value* value = member(object, name);
    if (!value) return std::string();
    if (value->IsString()) return std::string(value->GetString(), value->GetStringLength());
    eng::logError("Config: %s has a non-string \"%s\"; using \"\"", record.c_str(), name);
    return std::string();
}

std::string recordName(const char* fileName, rapidjson::SizeType index) {
    return std::string(fileName) + "[" + std::to_string(index) + "]";
}

}  // namespace JsonField
