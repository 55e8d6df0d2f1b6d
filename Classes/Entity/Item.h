#pragma once
// One medical tool of "Config/Item.json".
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "engine/base/Math.h"

// Index into a tool's animation ids.
enum EItemAniType {
    ITEM_ANI_TOUCH = 0,    // picked up
    ITEM_ANI_TRIGGER = 1,  // reached a spot
    ITEM_ANI_HIT = 2,      // working on a spot
    ITEM_ANI_RELEASE = 3,  // let go
};

// Index into a tool's sound ids.
enum EItemSoundType {
    ITEM_SOUND_TOUCH = 0,
    ITEM_SOUND_HIT = 1,
    ITEM_SOUND_TRIGGER = 2,
};

// The sub-scene of a spot (-1 on the patient, 0 on the fracture picture) and
// its kind (the id of the tool that treats it).
typedef int EGameMonsterScene;
typedef int EGameMonsterType;

class Item {
public:
    // `record` names the element in log lines.
    Item(const rapidjson::Value& element, const std::string& record);
    virtual ~Item() = default;

    int getID() const { return m_nID; }
    EGameMonsterScene getScene() const { return m_nScene; }
    int getTriggerTpye() const { return m_nTriggerType; }
    EGameMonsterType getMonsterTpye() const { return m_nMonsterType; }
    const std::string& getImage() const { return m_strImage; }
    const std::string& getTips() const { return m_strTips; }
    const std::string& getProgressTips() const { return m_strProgressTips; }
    const eng::Vec2& getTipsPos() const { return m_tipsPos; }
    const eng::Rect& getTrigger() const { return m_trigger; }
    const eng::Rect& getMoveRange() const { return m_moveRange; }
    const std::vector<int>& getSoundIDs() const { return m_vSoundID; }
    const std::vector<int>& getAniIDs() const { return m_vAniID; }
    const eng::Vec2& getConfigPos() const { return m_configPos; }
    int getProcessId() const { return m_nProcessId; }
    int getRoleAniType() const { return m_nRoleAniType; }

    // The animation id of a phase; 0 (none) and an assertion line when the
    // tool has no entry there.
    int getAniID(EItemAniType type) const;
    // The sound id of a phase; -1 (none) and an assertion line when the tool
    // has no entry there.
    int getSoundID(EItemSoundType type) const;

private:
    int m_nID;
    EGameMonsterScene m_nScene;
    int m_nTriggerType;
    EGameMonsterType m_nMonsterType;
    std::string m_strImage;
    std::string m_strTips;
    std::string m_strProgressTips;
    eng::Vec2 m_tipsPos;
    eng::Rect m_trigger;
    eng::Rect m_moveRange;
    std::vector<int> m_vSoundID;
    std::vector<int> m_vAniID;
    eng::Vec2 m_configPos;
    int m_nProcessId;
    int m_nRoleAniType;
};
