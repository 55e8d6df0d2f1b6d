#include "Core/Tavrin.h"

Tavrin::Tavrin() = default;
Tavrin::~Tavrin() = default;

void Tavrin::onGameInit() { onStartGame(); }
void Tavrin::onStartGame() { onStatusChanged(SCENE_LOGO); }
void Tavrin::onStatusChanged(ESceneID id) { m_eCurrSceneId = id; }
void Tavrin::removeUnusedTextures() {}
