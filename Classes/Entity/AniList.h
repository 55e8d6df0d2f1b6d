#pragma once
// Every animation id of the configuration, built from "Config/Ani.json".
#include <map>
#include <memory>

#include <rapidjson/document.h>

#include "Entity/Ani.h"
#include "engine/base/Ref.h"

class AniList : public eng::Ref {
public:
    explicit AniList(const rapidjson::Value& root);
    ~AniList() override;

    // Rebuilds the table; a repeated id keeps the first record.
    void initAniList(const rapidjson::Value& root);
    Ani* getAniByID(int id) const;
    void releaseItemList();

    const std::map<int, std::unique_ptr<Ani>>& getAnis() const { return m_mapAnis; }

private:
    std::map<int, std::unique_ptr<Ani>> m_mapAnis;
};
