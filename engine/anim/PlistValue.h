#pragma once
// A parsed XML property list: dictionaries, arrays, strings, numbers and
// flags. Sprite sheets, frame-animation lists and particle emitters are
// stored in this form.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class PlistValue {
public:
    enum class Type { None, Dict, Array, String, Real, Integer, Bool };

    PlistValue() = default;

    Type getType() const { return type_; }
    bool isDict() const { return type_ == Type::Dict; }
    bool isArray() const { return type_ == Type::Array; }
    bool isString() const { return type_ == Type::String; }
    bool isNumber() const { return type_ == Type::Real || type_ == Type::Integer; }
    bool isBool() const { return type_ == Type::Bool; }

    // Dictionary member, or null when absent or this is no dictionary.
    const PlistValue* find(const std::string& key) const;
    const std::map<std::string, PlistValue>& asDict() const { return dict_; }
    const std::vector<PlistValue>& asArray() const { return array_; }
    const std::string& asString() const { return string_; }
    double asNumber() const { return number_; }
    bool asBool() const { return flag_; }

    static PlistValue makeDict() { return PlistValue(Type::Dict); }
    static PlistValue makeArray() { return PlistValue(Type::Array); }
    static PlistValue makeString(std::string s);
    static PlistValue makeNumber(double v, bool integer);
    static PlistValue makeBool(bool b);
    std::map<std::string, PlistValue>& dict() { return dict_; }
    std::vector<PlistValue>& array() { return array_; }

private:
    explicit PlistValue(Type t) : type_(t) {}

    Type type_ = Type::None;
    std::map<std::string, PlistValue> dict_;
    std::vector<PlistValue> array_;
    std::string string_;
    double number_ = 0;
    bool flag_ = false;
};

// Parses plist XML text. The result is the top value inside <plist> (or the
// document's first element when there is no <plist> wrapper). On failure the
// result is a None value and `error` says why.
PlistValue parsePlist(const std::string& xml, std::string* error = nullptr);

// Typed reads from a dictionary with a fallback: a member of the wrong type
// gives the fallback and sets *wrongType when given.
double plistNumber(const PlistValue& dict, const std::string& key, double fallback, bool* wrongType = nullptr);
std::string plistString(const PlistValue& dict, const std::string& key, const std::string& fallback,
                        bool* wrongType = nullptr);
bool plistBool(const PlistValue& dict, const std::string& key, bool fallback, bool* wrongType = nullptr);

}  // namespace eng
