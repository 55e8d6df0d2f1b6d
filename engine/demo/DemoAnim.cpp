// The animation part of the showcase: a waving nurse puppet (an armature
// drawn from a sprite sheet) that cheers every few waves, and a fountain of
// sparkles from a particle file. The pictures are made by
// Resources/demo/anim/make_demo_assets.py.
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/demo/Demo.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"

namespace eng {

namespace {

void addPuppet(Node* scene, const Size& win) {
    if (!ArmatureDataManager::getInstance()->addArmatureFileInfo("demo/anim/demo_puppet.json")) return;
    Armature* puppet = Armature::create("demo_puppet");
    if (!puppet) return;
    puppet->setPosition(win.width * 0.8f, win.height * 0.36f);
    puppet->setScale(1.6f);
    scene->addChild(puppet, 4);
    // Three waves, then a happy hop, then waving again.
    auto waves = std::make_shared<int>(0);
    puppet->getAnimation()->setMovementEventCallFunc(
        [waves](Armature* a, MovementEventType type, const std::string& movement) {
            if (type == LOOP_COMPLETE && movement == "wave" && ++*waves % 3 == 0) a->getAnimation()->play("happy");
            if (type == COMPLETE && movement == "happy") a->getAnimation()->play("wave");
        });
    puppet->getAnimation()->play("wave");
}

void addSparkles(Node* scene, const Size& win) {
    ParticleSystem* sparkles = ParticleSystem::create("demo/anim/demo_stars.plist");
    if (!sparkles) return;
    sparkles->setPosition(win.width * 0.8f, win.height * 0.5f);
    scene->addChild(sparkles, 3);
}

}  // namespace

void addAnimDemo(Node* scene) {
    if (!scene) return;
    const Size win = Director::getInstance()->getWinSize();
    addPuppet(scene, win);
    addSparkles(scene, win);
}

}  // namespace eng
