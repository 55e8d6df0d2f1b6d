#pragma once
// Reading the members of one configuration record. The files are content,
// and content has bugs: a member that is missing or of the wrong type is
// logged with the record it belongs to and reads as the given fallback.
#include <string>

#include <rapidjson/document.h>

namespace JsonField {

// `record` names the record in log lines, e.g. "Config/Item.json[3]".
int readInt(const rapidjson::Value& object, const char* member, const std::string& record, int fallback = 0);
std::string readString(const rapidjson::Value& object, const char* member, const std::string& record);
// A string member that may be absent without a log line (the list and point
// parsers give their own neutral value for an empty string).
std::string readOptionalString(const rapidjson::Value& object, const char* member, const std::string& record);

std::string recordName(const char* fileName, rapidjson::SizeType index);

}  // namespace JsonField
