/*
 * Converts between the settings map and its JSON text. Parsing checks the text as a whole, then
 * turns each member into a SettingValue whose type follows from how the value was written; one
 * unsuitable member fails the whole text. Writing goes by the stored type, so booleans, whole
 * numbers, finite floats and strings come back with the type they had.
 */
#include "engine/files/SettingsFile.h"

#include <cmath>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

namespace eng {

SettingValue SettingValue::ofBool(bool v) {
    SettingValue s;
    s.type = Type::Bool;
    s.boolValue = v;
    return s;
}

SettingValue SettingValue::ofInt(int64_t v) {
    SettingValue s;
    s.type = Type::Int;
    s.intValue = v;
    return s;
}

SettingValue SettingValue::ofFloat(double v) {
    SettingValue s;
    s.type = Type::Float;
    s.floatValue = v;
    return s;
}

SettingValue SettingValue::ofString(std::string v) {
    SettingValue s;
    s.type = Type::String;
    s.stringValue = std::move(v);
    return s;
}

// Only the field that `type` selects is compared. Values of different types are unequal even when
// the numbers agree, so the integer 1 differs from the float 1.0.
bool SettingValue::operator==(const SettingValue& o) const {
    if (type != o.type) return false;
    switch (type) {
        case Type::Bool: return boolValue == o.boolValue;
        case Type::Int: return intValue == o.intValue;
        case Type::Float: return floatValue == o.floatValue;
        case Type::String: return stringValue == o.stringValue;
    }
    return false;
}

bool parseSettings(const std::string& text, SettingsMap& out, std::string& error) {
    out.clear();
    rapidjson::Document doc;
    // The iterative parser keeps its nesting on the heap: a file of deeply
    // nested brackets is reported as bad instead of overflowing the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (doc.HasParseError()) {
        error = std::string(rapidjson::GetParseError_En(doc.GetParseError())) + " at offset " +
                std::to_string(doc.GetErrorOffset());
        return false;
    }
    if (!doc.IsObject()) {
        error = "the settings are not a JSON object";
        return false;
    }
    // Members are gathered here and swapped into `out` at the end, so a bad member halfway through
    // leaves `out` empty, not half filled.
    SettingsMap values;
    for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it) {
        // The length is passed along because a JSON string may contain a zero character. When a
        // key occurs twice, the later member wins.
        const std::string key(it->name.GetString(), it->name.GetStringLength());
        const rapidjson::Value& v = it->value;
        // The order matters: IsNumber() is also true for whole numbers, so IsInt64() has to be
        // asked first or 2 would become a float.
        if (v.IsBool()) {
            values[key] = SettingValue::ofBool(v.GetBool());
        } else if (v.IsInt64()) {
            values[key] = SettingValue::ofInt(v.GetInt64());
        } else if (v.IsNumber()) {
            // Whole numbers too large for int64_t end up here as well: 9223372036854775808 is kept
            // as a float.
            values[key] = SettingValue::ofFloat(v.GetDouble());
        } else if (v.IsString()) {
            values[key] = SettingValue::ofString(std::string(v.GetString(), v.GetStringLength()));
        } else {
            error = "the value of \"" + key + "\" is not a boolean, number or string";
            return false;
        }
    }
    out.swap(values);
    return true;
}

std::string serializeSettings(const SettingsMap& values) {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 2);
    writer.StartObject();
    // The map walks its keys in sorted order, so equal maps give the same text.
    for (const auto& [key, value] : values) {
        writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        switch (value.type) {
            case SettingValue::Type::Bool: writer.Bool(value.boolValue); break;
            case SettingValue::Type::Int: writer.Int64(value.intValue); break;
            // The store never holds a non-finite float; 0 keeps the file valid JSON.
            case SettingValue::Type::Float: writer.Double(std::isfinite(value.floatValue) ? value.floatValue : 0.0); break;
            case SettingValue::Type::String:
                writer.String(value.stringValue.data(), static_cast<rapidjson::SizeType>(value.stringValue.size()));
                break;
        }
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

}  // namespace eng
