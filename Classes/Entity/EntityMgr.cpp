/*
 * Creates and initialises the player on first request, and releases it on clearing or destruction.
 */
#include "Entity/EntityMgr.h"

#include "Entity/Player.h"

EntityMgr::~EntityMgr() { clearPlayer(); }

Player* EntityMgr::createPlayer() {
    if (!m_pPlayer) {
        m_pPlayer = new Player();
        m_pPlayer->init();
    }
    return m_pPlayer;
}

void EntityMgr::clearPlayer() {
    if (m_pPlayer) m_pPlayer->release();
    m_pPlayer = nullptr;
}
