#pragma once
// The six patients by id, built from the root of "Config/Role.json", with
// the unlocks the player has earned applied from the user-defaults store.
#include <map>
#include <memory>

#include <rapidjson/document.h>

#include "Entity/Role.h"
#include "engine/base/Ref.h"

class RoleList : public eng::Ref {
public:
    static const int ROLE_COUNT = 6;

    explicit RoleList(const rapidjson::Value& root);
    ~RoleList() override;

    // The bool key set when patient `index` has been treated to the end
    // ("boy_IsOpen" ... "woman_IsOpen"); null outside 0-5.
    static const char* getUnlockKey(int index);

    void initRoleList(const rapidjson::Value& root);
    // Unlocks patient `id` when the patient before it has been finished.
    // Never locks a patient again.
    void reloadIsLock(int id);
    Role* getRoleByID(int id) const;
    void releaseRoleList();

    const std::map<int, std::unique_ptr<Role>>& getRoles() const { return m_mapRoles; }

private:
    std::map<int, std::unique_ptr<Role>> m_mapRoles;
};
