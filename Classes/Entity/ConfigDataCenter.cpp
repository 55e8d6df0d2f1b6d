/*
 * Ties each configuration table to its file name and fetches the parsed root through JsonReader,
 * which is also told which file to purge. The only state kept here is the last patient index,
 * which links monster() to purgeMonster().
 */
#include "Entity/ConfigDataCenter.h"

#include "Entity/JsonReader.h"

namespace {
const char* const kItemFile = "Config/Item.json";
const char* const kRoleFile = "Config/Role.json";
const char* const kAniFile = "Config/Ani.json";
const char* const kMessageBoxFile = "Config/messageBox.json";
const char* const kGatherFile = "Config/gather.json";
const char* const kTextFile = "text.json";

// What a file that failed to load reads as: neither array nor object.
const rapidjson::Value& nullValue() {
    // Static, so the returned reference stays valid after the call.
    static const rapidjson::Value value;
    return value;
}
}  // namespace

// Uses the JsonReader singleton, so this object has to be destroyed before it; otherwise
// instance() would create a new reader during shutdown.
ConfigDataCenter::~ConfigDataCenter() { JsonReader::instance()->purgeAll(); }

// The result refers to the reader's own document, not to a copy, so fetch it again after a purge.
const rapidjson::Value& ConfigDataCenter::rootOf(const char* fileName) {
    const rapidjson::Document* document = JsonReader::instance()->open(fileName);
    if (!document) return nullValue();
    return *document;
}

std::string ConfigDataCenter::monsterFileName(int index) {
    // 5 gives Config/Monster5.json, while 6 and -1 both give Config/Monster0.json.
    if (index < 0 || index > 5) index = 0;
    return "Config/Monster" + std::to_string(index) + ".json";
}

const rapidjson::Value& ConfigDataCenter::item() { return rootOf(kItemFile); }
const rapidjson::Value& ConfigDataCenter::monster(int index) {
    // Stored unclamped; purgeMonster() repeats the same fallback, so after monster(9) it purges
    // Monster0. After monster(1) and monster(2), only Monster2 is purged.
    m_nMonsterIndex = index;
    return rootOf(monsterFileName(index).c_str());
}
const rapidjson::Value& ConfigDataCenter::role() { return rootOf(kRoleFile); }
const rapidjson::Value& ConfigDataCenter::animation() { return rootOf(kAniFile); }
const rapidjson::Value& ConfigDataCenter::messageBox() { return rootOf(kMessageBoxFile); }
const rapidjson::Value& ConfigDataCenter::gather() { return rootOf(kGatherFile); }
const rapidjson::Value& ConfigDataCenter::text() { return rootOf(kTextFile); }

void ConfigDataCenter::purgeItem() { JsonReader::instance()->purge(kItemFile); }
void ConfigDataCenter::purgeMonster() { JsonReader::instance()->purge(monsterFileName(m_nMonsterIndex)); }
void ConfigDataCenter::purgeRole() { JsonReader::instance()->purge(kRoleFile); }
void ConfigDataCenter::purgeAnimation() { JsonReader::instance()->purge(kAniFile); }
void ConfigDataCenter::purgeMessageBox() { JsonReader::instance()->purge(kMessageBoxFile); }
void ConfigDataCenter::purgeGather() { JsonReader::instance()->purge(kGatherFile); }
void ConfigDataCenter::purgeText() { JsonReader::instance()->purge(kTextFile); }
