#pragma once
// Every medical tool by id, built from the root of "Config/Item.json".
#include <map>
#include <memory>

#include <rapidjson/document.h>

#include "Entity/Item.h"
#include "engine/base/Ref.h"

class ItemList : public eng::Ref {
public:
    explicit ItemList(const rapidjson::Value& root);
    ~ItemList() override;

    // Rebuilds the table; when two elements share an id the first one stays.
    // A root that is not an array leaves the table empty.
    void initItemList(const rapidjson::Value& root);
    Item* getItemByID(int id) const;
    void releaseItemList();

    const std::map<int, std::unique_ptr<Item>>& getItems() const { return m_mapItems; }

private:
    std::map<int, std::unique_ptr<Item>> m_mapItems;
};
