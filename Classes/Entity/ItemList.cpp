/*
 * Builds a table of Item objects keyed by id from a parsed JSON array, logging and skipping bad
 * elements one by one so that the rest still load, and answers lookups with pointers to objects
 * the table keeps owning.
 */
#include "Entity/ItemList.h"

#include "Entity/JsonField.h"
#include "engine/base/Log.h"

namespace {
const char* const kFile = "Config/Item.json";
}

ItemList::ItemList(const rapidjson::Value& root) { initItemList(root); }

ItemList::~ItemList() { releaseItemList(); }

void ItemList::initItemList(const rapidjson::Value& root) {
    // Item pointers handed out earlier by getItemByID() dangle from here on, even when the new
    // root turns out not to be an array.
    releaseItemList();
    if (!root.IsArray()) {
        eng::logError("ItemList: %s is not an array of tools; no tools", kFile);
        return;
    }
    for (rapidjson::SizeType i = 0; i < root.Size(); ++i) {
        // A stray value or a record without an id would become record 0 and
        // could hide the real one.
        if (!root[i].IsObject() || !root[i].HasMember("ID") || !root[i]["ID"].IsInt()) {
            eng::logError("ItemList: %s is not a tool record with an \"ID\"; skipped",
                          JsonField::recordName(kFile, i).c_str());
            continue;
        }
        auto item = std::make_unique<Item>(root[i], JsonField::recordName(kFile, i));
        // Taken before the move below, which leaves item null.
        const int id = item->getID();
        // Tested first because the assignment below would replace the earlier record: ids 4, 7, 4
        // keep elements 0 and 1.
        if (m_mapItems.count(id)) {
            eng::logError("ItemList: %s repeats tool id %d; the first one stays", JsonField::recordName(kFile, i).c_str(), id);
            continue;
        }
        m_mapItems[id] = std::move(item);
    }
}

Item* ItemList::getItemByID(int id) const {
    auto found = m_mapItems.find(id);
    return found == m_mapItems.end() ? nullptr : found->second.get();
}

void ItemList::releaseItemList() { m_mapItems.clear(); }
