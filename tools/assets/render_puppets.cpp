// Renders every patient's armature through the engine, headless, the way the
// treatment screen builds the puppet: shadow below, body armature, clothes on
// top. One picture per patient: the six expressions across, underwear above
// and dressed below, each caught mid-movement. Used to review the puppets.
//
//   render_puppets OUT_DIR [RESOURCES_DIR]
#include <cstdio>
#include <string>

#include "ReviewShot.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/anim/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/HeadlessGLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

struct Patient {
    const char* key;
    const char* armature;
};
const Patient kPatients[] = {
    {"boy", "BoyAnimation"},     {"girl", "GirlAnimation"}, {"waiter", "WaiterAnimation"},
    {"negro", "NegroAnimation"}, {"man", "ManAnimation"},   {"woman", "WomanAnimation"},
};

// The expressions in their index order, and when to catch each one.
struct Pose {
    const char* movement;
    float at;
};
const Pose kPoses[] = {
    {"Ani_idle", 0.75f}, {"Ani_blink", 0.15f}, {"Ani_happy", 0.25f},
    {"Ani_worry", 0.25f}, {"Ani_sad", 0.9f},   {"Ani_faint", 1.0f},
};

constexpr float kCellW = 480, kCellH = 760;
constexpr int kColumns = 6, kRows = 2;

eng::Sprite* frameSprite(const std::string& name) {
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        eng::logError("render_puppets: no frame %s", name.c_str());
        return nullptr;
    }
    return eng::Sprite::createWithSpriteFrame(frame);
}

// One puppet as the treatment screen builds it; null when a part is missing.
eng::Node* makePuppet(const Patient& p, const Pose& pose, bool dressed) {
    eng::Node* puppet = eng::Node::create();
    const std::string key = p.key;
    eng::Sprite* shadow = frameSprite(key + (dressed ? "_clothes_yin.png" : "_underwear_yin.png"));
    eng::Sprite* wear = frameSprite(key + (dressed ? "_clothes.png" : "_underwear.png"));
    eng::Armature* body = eng::Armature::create(p.armature);
    if (!shadow || !wear || !body) return nullptr;
    puppet->addChild(shadow, -1);
    puppet->addChild(body, 0);
    puppet->addChild(wear, 1);
    body->getAnimation()->play(pose.movement);
    // Advance this armature alone to the moment the pose shows best.
    for (float t = 0; t < pose.at; t += 1.0f / 60) body->update(1.0f / 60);
    return puppet;
}

bool renderPatient(const Patient& p, const std::string& outDir) {
    const std::string file = std::string("Ani/") + p.armature + ".json";
    if (!eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(file)) return false;
    if (!eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string("Ani/") + p.key + "_clothes.plist"))
        return false;

    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create(eng::Color4B(214, 236, 228, 255), kCellW * kColumns, kCellH * kRows));
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            eng::Node* puppet = makePuppet(p, kPoses[col], row == 0);
            if (!puppet) return false;
            puppet->setPosition(eng::Vec2(kCellW * (col + 0.5f), kCellH * (row + 0.5f)));
            scene->addChild(puppet);
        }
    }
    return review::showAndSave(scene, outDir + "/puppet_" + p.key + ".png", "render_puppets");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: render_puppets OUT_DIR [RESOURCES_DIR]\n");
        return 2;
    }
    if (argc > 2) eng::FileUtils::getInstance()->setResourceRoot(argv[2]);
    // Half size: each 480 x 760 puppet cell becomes 240 x 380 pixels.
    eng::HeadlessGLView* view = eng::HeadlessGLView::create(static_cast<int>(kCellW * kColumns / 2),
                                                            static_cast<int>(kCellH * kRows / 2));
    if (!view) return 1;
    view->setDesignResolutionSize(kCellW * kColumns, kCellH * kRows, eng::ResolutionPolicy::EXACT_FIT);
    eng::Director::getInstance()->setOpenGLView(view);
    int failures = 0;
    for (const Patient& p : kPatients) {
        if (!renderPatient(p, argv[1])) {
            eng::logError("render_puppets: %s failed", p.key);
            ++failures;
        }
    }
    eng::Director::reset();
    return failures ? 1 : 0;
}
