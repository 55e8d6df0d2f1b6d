#pragma once
// The symptom spots of the current patient, grouped by sub-scene and kind,
// each list in file order. The table shrinks as spots are treated; a list
// that becomes empty is removed, and so is a scene left without lists.
#include <map>
#include <memory>
#include <vector>

#include <rapidjson/document.h>

#include "Entity/Monster.h"
#include "engine/base/Ref.h"

typedef std::vector<std::unique_ptr<Monster>> MonsterVec;
typedef std::map<EGameMonsterType, MonsterVec> MonsterTypeMap;

class MonsterList : public eng::Ref {
public:
    MonsterList() = default;
    ~MonsterList() override;

    // Reads the symptom file of the player's current patient.
    void initMonsterList();
    // Appends the elements of a symptom file; does not clear the table first.
    void initMonsterList(const rapidjson::Value& root);

    MonsterTypeMap* getMonsterType(EGameMonsterScene scene);
    MonsterVec* getMonsters(EGameMonsterScene scene, EGameMonsterType type);
    Monster* getMonster(EGameMonsterScene scene, EGameMonsterType type, int id);

    // Deletes every record with that id from its list; returns what is left
    // of the list, or null when the list (or the whole scene) is gone.
    MonsterVec* removeMonster(EGameMonsterScene scene, EGameMonsterType type, int id);
    // The same for the record's own scene, type and id; deletes the record.
    MonsterVec* removeMonster(Monster* monster);

    void releaseMonsterList();

    const std::map<EGameMonsterScene, MonsterTypeMap>& getScenes() const { return m_mapScenes; }

private:
    std::map<EGameMonsterScene, MonsterTypeMap> m_mapScenes;
};
