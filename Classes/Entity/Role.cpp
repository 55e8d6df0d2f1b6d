#include "Entity/Role.h"

#include "Core/Utils.h"
#include "Entity/JsonField.h"
#include "engine/base/Log.h"

using JsonField::readInt;
using JsonField::readString;

namespace {
// Crash reports group the assertion line by its place, which stays fixed.
const char* const kAssertSource = "Classes/Entity/Role";
const int kGetAniIdLine = 33;
const unsigned kExpressionCount = 6;
}  // namespace

Role::Role(const rapidjson::Value& e, const std::string& record)
    : m_nID(readInt(e, "ID", record)),
      // A lock that cannot be read opens the patient: a patient opened early
      // is harmless, a first patient locked for good would end the game.
      m_bLock(readInt(e, "Lock", record, 0) != 0),
      m_vAni(Utils::SplitStringToInt(readString(e, "Ani", record), ",")),
      m_strClothesImg(readString(e, "clothesImg", record)),
      m_strUnderwearImg(readString(e, "underwearImg", record)),
      m_vItemID(Utils::SplitStringToInt(readString(e, "ItemID", record), ",")),
      m_strClothesYinImg(readString(e, "clothesYinImg", record)),
      m_strUnderwearYinImg(readString(e, "underwearYinImg", record)),
      m_strCompleteImg(readString(e, "completeImg", record)) {}

int Role::getAniID(int index) const {
    if (unsigned(index) >= kExpressionCount) {
        eng::logAssert(kAssertSource, "getAniID", kGetAniIdLine);
        return 0;
    }
    if (unsigned(index) >= m_vAni.size()) {
        eng::logError("Role: patient %d has no expression %d in Config/Role.json", m_nID, index);
        return 0;
    }
    return m_vAni[size_t(index)];
}
