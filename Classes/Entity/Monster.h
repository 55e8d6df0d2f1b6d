#pragma once
// One symptom spot of the current patient's "Config/MonsterN.json".
#include <string>

#include <rapidjson/document.h>

#include "Entity/Item.h"
#include "engine/base/Math.h"

class Monster {
public:
    Monster(const rapidjson::Value& element, const std::string& record);
    virtual ~Monster() = default;

    EGameMonsterScene getSceneID() const { return m_nScene; }
    EGameMonsterType getType() const { return m_nType; }
    int getID() const { return m_nID; }
    // A spot without a picture is named "null".
    const std::string& getPicture() const { return m_strPicture; }
    const eng::Vec2& getPos() const { return m_pos; }
    bool isVisible() const { return m_bVisible; }
    // Treatment steps needed; -1 = unlimited.
    int getDoneNum() const { return m_nDoneNum; }
    // For the tray tools: the picture's place on the tray, 0 left, 1 centre, 2 right.
    int getFlag() const { return m_nFlag; }
    int getRotation() const { return m_nRotation; }
    int getAniID() const { return m_nAniID; }
    int getZorder() const { return m_nZorder; }

private:
    EGameMonsterScene m_nScene;
    EGameMonsterType m_nType;
    int m_nID;
    std::string m_strPicture;
    eng::Vec2 m_pos;
    bool m_bVisible;
    int m_nDoneNum;
    int m_nFlag;
    int m_nRotation;
    int m_nAniID;
    int m_nZorder;
};
