#pragma once
// The one place that knows the configuration files: one accessor per file
// returning its parsed root value, one purge per file. A file that cannot be
// read or parsed gives a null value, on which every table builds nothing.
#include <string>

#include <rapidjson/document.h>

#include "Core/Singleton.h"

class ConfigDataCenter : public qiv::Singleton<ConfigDataCenter, qiv::SingletonBase> {
public:
    ConfigDataCenter() = default;
    // Empties the JSON cache.
    ~ConfigDataCenter() override;

    const rapidjson::Value& item();
    // The symptom file of patient 0-5; any other index falls back to patient 0's.
    const rapidjson::Value& monster(int index);
    const rapidjson::Value& role();
    const rapidjson::Value& animation();
    const rapidjson::Value& messageBox();
    const rapidjson::Value& gather();
    const rapidjson::Value& text();

    void purgeItem();
    // Purges the symptom file of the index last given to monster().
    void purgeMonster();
    void purgeRole();
    void purgeAnimation();
    void purgeMessageBox();
    void purgeGather();
    void purgeText();

    static std::string monsterFileName(int index);
    int getLastMonsterIndex() const { return m_nMonsterIndex; }

private:
    const rapidjson::Value& rootOf(const char* fileName);

    int m_nMonsterIndex = 0;
};
