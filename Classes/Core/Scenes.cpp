#include "Core/Scenes.h"

#include "Core/Tavrin.h"
#include "GUI/Form.h"
#include "GUI/UIFactory.h"
#include "engine/anim/AnimationCache.h"
#include "engine/anim/ArmatureDataManager.h"

namespace {

// Initialises the engine scene and adds the scene's first form, when the
// factory gives one (a form that cannot load stays out; the scene is empty).
bool initWithForm(eng::Scene* scene, Form* (UIFactory::*show)()) {
    Form* form = (UIFactory::instance()->*show)();
    if (form) scene->addChild(form);
    return true;
}

}  // namespace

LogoScene* LogoScene::create() { return eng::createAndInit(new LogoScene()); }
bool LogoScene::init() { return eng::Scene::init() && initWithForm(this, &UIFactory::showLogoForm); }

HomeScene* HomeScene::create() { return eng::createAndInit(new HomeScene()); }
bool HomeScene::init() { return eng::Scene::init() && initWithForm(this, &UIFactory::showHomeForm); }
HomeScene::~HomeScene() { Tavrin::instance()->removeUnusedTextures(); }

SelectRoleScene* SelectRoleScene::create() { return eng::createAndInit(new SelectRoleScene()); }
bool SelectRoleScene::init() {
    return eng::Scene::init() && initWithForm(this, &UIFactory::showSelectRoleForm);
}
SelectRoleScene::~SelectRoleScene() { Tavrin::instance()->removeUnusedTextures(); }

SelectCarScene* SelectCarScene::create() { return eng::createAndInit(new SelectCarScene()); }
bool SelectCarScene::init() {
    return eng::Scene::init() && initWithForm(this, &UIFactory::showSelectCarForm);
}
SelectCarScene::~SelectCarScene() {
    // The departure animation's frames and armature go with the scene.
    eng::AnimationCache::getInstance()->removeAnimation("Ani/GameAnimation.json");
    eng::ArmatureDataManager::getInstance()->removeArmatureFileInfo("Ani/GameAnimation.json");
    Tavrin::instance()->removeUnusedTextures();
}
