#pragma once
// The game controller: knows which scene is on screen and switches scenes.
#include "Core/SceneID.h"
#include "Core/Singleton.h"

namespace eng {
class Scene;
}

class Tavrin : public qiv::Singleton<Tavrin, qiv::SingletonBase> {
public:
    Tavrin();
    ~Tavrin() override;

    // Adds the search paths "UI", "Ani" and "Config", then starts the game.
    void onGameInit();
    void onStartGame();
    void onStatusChanged(ESceneID id);
    // Drops unused sprite frames now and unused textures 0.02 s later.
    void removeUnusedTextures();

    ESceneID getCurrentSceneId() const { return m_eCurrSceneId; }
    eng::Scene* getCurrentScene() const { return m_pCurrScene; }

private:
    ESceneID m_eCurrSceneId = SCENE_NONE;
    eng::Scene* m_pCurrScene = nullptr;
};
