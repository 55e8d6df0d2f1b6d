/*
 * Declares the treatment scene, a plain eng::Scene with a factory.
 */
#pragma once
// The treatment scene.
#include "engine/scene/Scene.h"

class GameScene : public eng::Scene {
public:
    static GameScene* create();
    bool init() override;
};
