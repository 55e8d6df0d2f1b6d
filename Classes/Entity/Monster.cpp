#include "Entity/Monster.h"

#include "Core/Utils.h"
#include "Entity/JsonField.h"

using JsonField::readInt;
using JsonField::readString;

// A broken "Visible" or "DoneNum" falls back to a spot that can be seen and
// is finished by one step: a hidden or never-ending spot would leave the
// treatment impossible to finish.
Monster::Monster(const rapidjson::Value& e, const std::string& record)
    : m_nScene(readInt(e, "SceneID", record)),
      m_nType(readInt(e, "Type", record)),
      m_nID(readInt(e, "ID", record)),
      m_strPicture(readString(e, "Picture", record)),
      m_pos(Utils::toPoint(readString(e, "Pos", record).c_str())),
      m_bVisible(readInt(e, "Visible", record, 1) != 0),
      m_nDoneNum(readInt(e, "DoneNum", record, 1)),
      m_nFlag(readInt(e, "Flag", record)),
      m_nRotation(readInt(e, "Rotation", record)),
      m_nAniID(readInt(e, "AniID", record)),
      m_nZorder(readInt(e, "Zorder", record)) {}
