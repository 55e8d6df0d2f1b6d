/*
 * Builds a tool record from one JSON element and looks up its animation and sound ids by phase.
 * Positions, rectangles and id lists arrive as strings and go through the Utils parsers. A lookup
 * checks the phase against the list's length, because a list may hold fewer ids than there are
 * phases.
 */
#include "Entity/Item.h"

#include "Core/Utils.h"
#include "Entity/JsonField.h"
#include "engine/base/Log.h"

using JsonField::readInt;
using JsonField::readString;

namespace {
// Crash reports group these assertion lines by their place, so the place
// stays fixed instead of following this file's layout.
const char* const kAssertSource = "Classes/Entity/Item";
const int kGetAniIdLine = 40;
const int kGetSoundIdLine = 47;

// The conversion to unsigned makes a negative index huge, so one comparison covers both ends: with
// two ids, 0 and 1 pass, 2 and -1 fail.
bool inRange(int index, const std::vector<int>& list) { return unsigned(index) < list.size(); }
}  // namespace

// Keys are matched as spelled, "TriggerTpye" and "MonsterTpye" included, so they must change
// together with the JSON.
Item::Item(const rapidjson::Value& e, const std::string& record)
    : m_nID(readInt(e, "ID", record)),
      m_nScene(readInt(e, "scene", record)),
      m_nTriggerType(readInt(e, "TriggerTpye", record)),
      m_nMonsterType(readInt(e, "MonsterTpye", record)),
      m_strImage(readString(e, "Image", record)),
      m_strTips(readString(e, "Tips", record)),
      m_strProgressTips(readString(e, "ProgressTips", record)),
      m_tipsPos(Utils::toPoint(readString(e, "TipsPos", record).c_str())),
      m_trigger(Utils::toRect(readString(e, "Trigger", record).c_str())),
      m_moveRange(Utils::toRect(readString(e, "MoveRange", record).c_str())),
      m_vSoundID(Utils::SplitStringToInt(readString(e, "SoundID", record), ",")),
      m_vAniID(Utils::SplitStringToInt(readString(e, "AniID", record), ",")),
      m_configPos(Utils::toPoint(readString(e, "ConfigPos", record).c_str())),
      m_nProcessId(readInt(e, "ProcessId", record)),
      m_nRoleAniType(readInt(e, "RoleAniType", record)) {}

int Item::getAniID(EItemAniType type) const {
    if (!inRange(int(type), m_vAniID)) {
        eng::logAssert(kAssertSource, "getAniID", kGetAniIdLine);
        return 0;
    }
    return m_vAniID[size_t(type)];
}

int Item::getSoundID(EItemSoundType type) const {
    if (!inRange(int(type), m_vSoundID)) {
        eng::logAssert(kAssertSource, "getSoundID", kGetSoundIdLine);
        // Not 0 as in getAniID, because 0 is a real sound, SOUND_MUSIC_MIAN.
        return -1;
    }
    return m_vSoundID[size_t(type)];
}
