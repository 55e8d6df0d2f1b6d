#pragma once
// Owns the one Player of the run.
#include "Core/Singleton.h"

class Player;

class EntityMgr : public qiv::Singleton<EntityMgr, qiv::RefSingletonBase> {
public:
    EntityMgr() = default;
    ~EntityMgr() override;

    // Creates and initialises the player the first time; returns it.
    Player* createPlayer();
    void clearPlayer();
    // Null until createPlayer().
    Player* getPlayer() const { return m_pPlayer; }

private:
    Player* m_pPlayer = nullptr;
};
