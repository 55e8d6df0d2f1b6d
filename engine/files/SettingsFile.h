#pragma once
// The text form of the user-defaults store: one JSON object whose members
// are the keys, each a boolean, a number or a string.
//
//   {"IS_SOUND_ON": true, "CURR_ROLE": 2, "volume": 0.5, "name": "Tom"}
//
// Whole numbers are integers; numbers written with a fraction or exponent
// (floats are always written that way, 1.0 as "1.0") are floats.
#include <cstdint>
#include <map>
#include <string>

namespace eng {

struct SettingValue {
    enum class Type { Bool, Int, Float, String };
    Type type = Type::Int;
    bool boolValue = false;
    int64_t intValue = 0;
    double floatValue = 0;
    std::string stringValue;

    static SettingValue ofBool(bool v);
    static SettingValue ofInt(int64_t v);
    static SettingValue ofFloat(double v);
    static SettingValue ofString(std::string v);
    bool operator==(const SettingValue& o) const;
    bool operator!=(const SettingValue& o) const { return !(*this == o); }
};

using SettingsMap = std::map<std::string, SettingValue>;

// Fills `out` from the text. False, with the reason in `error`, when the
// text is not a JSON object or a member is not a boolean, number or string;
// `out` is then empty.
bool parseSettings(const std::string& text, SettingsMap& out, std::string& error);
std::string serializeSettings(const SettingsMap& values);

}  // namespace eng
