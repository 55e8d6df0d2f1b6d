/*
 * Files spot records into nested maps, scene first and type second, and hands out pointers into
 * them. The overload without arguments picks the patient and passes the JSON root to the one that
 * does the filing. Lookups create no entries, and removal prunes emptied levels, so a list that is
 * found holds at least one spot.
 */
#include "Entity/MonsterList.h"

#include <algorithm>

#include "Entity/ConfigDataCenter.h"
#include "Entity/EntityMgr.h"
#include "Entity/JsonField.h"
#include "Entity/Player.h"
#include "engine/base/Log.h"

MonsterList::~MonsterList() { releaseMonsterList(); }

void MonsterList::initMonsterList() {
    int role = 0;
    if (Player* player = EntityMgr::instance()->getPlayer()) {
        role = player->getCurrRoleIndex();
    } else {
        eng::logError("MonsterList: no player yet; reading the spots of patient 0");
    }
    // Calling monster() is part of evaluating the argument, so it finishes before the overload
    // asks for the last monster index.
    initMonsterList(ConfigDataCenter::instance()->monster(role));
}

void MonsterList::initMonsterList(const rapidjson::Value& root) {
    // Used only for log lines and record names. It comes from the config centre's last index, not
    // from root, so a root obtained some other way is logged under that file's name.
    const std::string file = ConfigDataCenter::monsterFileName(ConfigDataCenter::instance()->getLastMonsterIndex());
    if (!root.IsArray()) {
        eng::logError("MonsterList: %s is not an array of spots; no spots", file.c_str());
        return;
    }
    for (rapidjson::SizeType i = 0; i < root.Size(); ++i) {
        if (!root[i].IsObject()) {
            eng::logError("MonsterList: %s is not a spot record; skipped", JsonField::recordName(file.c_str(), i).c_str());
            continue;
        }
        auto monster = std::make_unique<Monster>(root[i], JsonField::recordName(file.c_str(), i));
        // Both lookups create the missing level, and the push_back that follows keeps the new list
        // from staying empty. A record without "SceneID" or "Type" is not skipped: Monster reads 0
        // for it and it lands under 0.
        MonsterVec& list = m_mapScenes[monster->getSceneID()][monster->getType()];
        list.push_back(std::move(monster));
    }
}

MonsterTypeMap* MonsterList::getMonsterType(EGameMonsterScene scene) {
    auto found = m_mapScenes.find(scene);
    return found == m_mapScenes.end() ? nullptr : &found->second;
}

MonsterVec* MonsterList::getMonsters(EGameMonsterScene scene, EGameMonsterType type) {
    MonsterTypeMap* types = getMonsterType(scene);
    if (!types) return nullptr;
    auto found = types->find(type);
    return found == types->end() ? nullptr : &found->second;
}

Monster* MonsterList::getMonster(EGameMonsterScene scene, EGameMonsterType type, int id) {
    MonsterVec* list = getMonsters(scene, type);
    if (!list) return nullptr;
    // Ids may repeat within a list; the earliest record in file order wins.
    for (auto& monster : *list) {
        if (monster->getID() == id) return monster.get();
    }
    return nullptr;
}

MonsterVec* MonsterList::removeMonster(EGameMonsterScene scene, EGameMonsterType type, int id) {
    auto sceneEntry = m_mapScenes.find(scene);
    if (sceneEntry == m_mapScenes.end()) return nullptr;
    MonsterTypeMap& types = sceneEntry->second;
    auto typeEntry = types.find(type);
    if (typeEntry == types.end()) return nullptr;

    MonsterVec& list = typeEntry->second;
    // remove_if keeps the order of the remaining spots, and erase destroys the matching ones: ids
    // 1, 2, 1 with id 1 leave just 2.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [id](const std::unique_ptr<Monster>& m) { return m->getID() == id; }),
               list.end());
    if (!list.empty()) return &list;
    // This ends the life of list, so pointers from getMonsters() to it dangle. The scene goes only
    // after its last type, which also invalidates pointers from getMonsterType().
    types.erase(typeEntry);
    if (types.empty()) m_mapScenes.erase(sceneEntry);
    return nullptr;
}

MonsterVec* MonsterList::removeMonster(Monster* monster) {
    if (!monster) return nullptr;
    // Copied first: the record itself is one of those deleted.
    const EGameMonsterScene scene = monster->getSceneID();
    const EGameMonsterType type = monster->getType();
    const int id = monster->getID();
    return removeMonster(scene, type, id);
}

void MonsterList::releaseMonsterList() { m_mapScenes.clear(); }
