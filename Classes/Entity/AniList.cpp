/*
 * Builds the animation table from a parsed JSON array and answers lookups by id. Bad or repeated
 * elements are logged and passed over, so the rest of the array still loads. The map owns the
 * records.
 */
#include "Entity/AniList.h"

#include "Entity/JsonField.h"
#include "engine/base/Log.h"

namespace {
const char* const kFile = "Config/Ani.json";
}

AniList::AniList(const rapidjson::Value& root) { initAniList(root); }

AniList::~AniList() { releaseItemList(); }

// Rebuilding destroys the old records first, so pointers obtained earlier from getAniByID must not
// be used afterwards.
void AniList::initAniList(const rapidjson::Value& root) {
    releaseItemList();
    if (!root.IsArray()) {
        eng::logError("AniList: %s is not an array of animations; no animations", kFile);
        return;
    }
    for (rapidjson::SizeType i = 0; i < root.Size(); ++i) {
        // A stray value or a record without an id would become record 0 and
        // could hide the real one.
        if (!root[i].IsObject() || !root[i].HasMember("ID") || !root[i]["ID"].IsInt()) {
            eng::logError("AniList: %s is not an animation record with an \"ID\"; skipped",
                          JsonField::recordName(kFile, i).c_str());
            continue;
        }
        auto ani = std::make_unique<Ani>(root[i], JsonField::recordName(kFile, i));
        const int id = ani->getID();
        // Tested before storing, because the assignment below would replace and destroy the first
        // record.
        if (m_mapAnis.count(id)) {
            eng::logError("AniList: %s repeats animation id %d; the first one stays",
                          JsonField::recordName(kFile, i).c_str(), id);
            continue;
        }
        m_mapAnis[id] = std::move(ani);
    }
}

// An unknown id gives null; otherwise the pointer is borrowed from the map.
Ani* AniList::getAniByID(int id) const {
    auto found = m_mapAnis.find(id);
    return found == m_mapAnis.end() ? nullptr : found->second.get();
}

void AniList::releaseItemList() { m_mapAnis.clear(); }
