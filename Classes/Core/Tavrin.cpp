#include "Core/Tavrin.h"

#include "Core/SaveManage.h"
#include "Core/Scenes.h"
#include "Core/SoundManage.h"
#include "Entity/ConfigDataCenter.h"
#include "Entity/EntityMgr.h"
#include "Entity/JsonReader.h"
#include "GUI/Game/GameScene.h"
#include "GUI/UIFactory.h"
#include "GUI/UIManager.h"
#include "Platform/QivJni.h"
#include "engine/anim/SpriteFrameCache.h"
#include "engine/base/Scheduler.h"
#include "engine/files/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace {

const char* const kClearKey = "SCHEDULE_CLEAR";

template <class S>
void destroySingleton() {
    S::destroyInstance();
}

}  // namespace

Tavrin::Tavrin() = default;

Tavrin::~Tavrin() {
    eng::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    // The services go in a fixed order: the ones that use others first.
    destroySingleton<EntityMgr>();
    destroySingleton<ConfigDataCenter>();
    // Quitting right after choosing the last patient starts the next run
    // from the first one.
    SaveManage::instance()->resetSelectionOnQuit();
    destroySingleton<SoundManage>();
    destroySingleton<SaveManage>();
    destroySingleton<QivJni>();
    destroySingleton<UIFactory>();
    destroySingleton<JsonReader>();
    destroySingleton<UIManager>();
}

void Tavrin::onGameInit() {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->addSearchPath("UI");
    files->addSearchPath("Ani");
    files->addSearchPath("Config");
    onStartGame();
}

void Tavrin::onStartGame() { onStatusChanged(SCENE_LOGO); }

void Tavrin::onStatusChanged(ESceneID id) {
    m_eCurrSceneId = id;
    eng::Scene* scene = nullptr;
    switch (id) {
        case SCENE_LOGO: scene = LogoScene::create(); break;
        case SCENE_HOME: scene = HomeScene::create(); break;
        case SCENE_SELECT_ROLE: scene = SelectRoleScene::create(); break;
        case SCENE_SELECT_CAR: scene = SelectCarScene::create(); break;
        case SCENE_GAME: scene = GameScene::create(); break;
        default: return;  // stored, and otherwise ignored
    }
    if (!scene) return;  // a scene that failed to build leaves the screen as it is
    eng::Director* director = eng::Director::getInstance();
    if (id == SCENE_LOGO)
        director->runWithScene(scene);
    else
        director->replaceScene(scene);
    m_pCurrScene = scene;
}

void Tavrin::removeUnusedTextures() {
    eng::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    // Textures go a little later, once the frames that held them are gone;
    // a second call while one is pending re-arms the same callback.
    eng::Director::getInstance()->getScheduler()->schedule(
        [](float) { eng::Director::getInstance()->getTextureCache()->removeUnusedTextures(); }, this, 0.02f, 0,
        0.0f, false, kClearKey);
}
