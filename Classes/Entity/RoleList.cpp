/*
 * Builds the patient table from JSON and overlays the saved progress on each record's own lock.
 * Every patient is inserted first and then checked against the key of the patient with the
 * previous id. Ids therefore have to follow the order of the key table, because they serve both as
 * map keys and as positions in it.
 */
#include "Entity/RoleList.h"

#include "Entity/JsonField.h"
#include "engine/base/Log.h"
#include "engine/files/UserDefault.h"

namespace {
const char* const kFile = "Config/Role.json";
// Position is patient id. The strings are also the names under which progress is saved, so
// renaming or reordering them detaches existing saves.
const char* const kUnlockKeys[RoleList::ROLE_COUNT] = {
    "boy_IsOpen", "girl_IsOpen", "waiter_IsOpen", "negro_IsOpen", "man_IsOpen", "woman_IsOpen",
};
}  // namespace

RoleList::RoleList(const rapidjson::Value& root) { initRoleList(root); }

RoleList::~RoleList() { releaseRoleList(); }

const char* RoleList::getUnlockKey(int index) {
    if (index < 0 || index >= ROLE_COUNT) return nullptr;
    return kUnlockKeys[index];
}

void RoleList::initRoleList(const rapidjson::Value& root) {
    releaseRoleList();
    if (!root.IsArray()) {
        eng::logError("RoleList: %s is not an array of patients; no patients", kFile);
        return;
    }
    for (rapidjson::SizeType i = 0; i < root.Size(); ++i) {
        // A stray value or a record without an id would become record 0 and
        // could hide the real one.
        if (!root[i].IsObject() || !root[i].HasMember("ID") || !root[i]["ID"].IsInt()) {
            eng::logError("RoleList: %s is not a patient record with an \"ID\"; skipped",
                          JsonField::recordName(kFile, i).c_str());
            continue;
        }
        auto role = std::make_unique<Role>(root[i], JsonField::recordName(kFile, i));
        const int id = role->getID();
        // A repeat is dropped before it can replace the first record and the unlock already
        // applied to it.
        if (m_mapRoles.count(id)) {
            eng::logError("RoleList: %s repeats patient id %d; the first one stays",
                          JsonField::recordName(kFile, i).c_str(), id);
            continue;
        }
        m_mapRoles[id] = std::move(role);
        // Has to follow the insertion, since reloadIsLock() finds the patient through the table.
        reloadIsLock(id);
    }
}

void RoleList::reloadIsLock(int id) {
    // Patient 0 has no predecessor, so the lock read from the file stands.
    if (id == 0) return;
    Role* role = getRoleByID(id);
    // For id 2 this is key 1, "girl_IsOpen". An id such as 9 gives null, and the file's lock
    // stays.
    const char* previousKey = getUnlockKey(id - 1);
    if (!role || !previousKey) return;
    if (eng::UserDefault::getInstance()->getBoolForKey(previousKey, false)) role->setLock(false);
}

Role* RoleList::getRoleByID(int id) const {
    auto found = m_mapRoles.find(id);
    return found == m_mapRoles.end() ? nullptr : found->second.get();
}

void RoleList::releaseRoleList() { m_mapRoles.clear(); }
