/*
 * Creates the treatment scene, which adds nothing to eng::Scene yet.
 */
#include "GUI/Game/GameScene.h"

GameScene* GameScene::create() { return eng::createAndInit(new GameScene()); }

bool GameScene::init() { return eng::Scene::init(); }
