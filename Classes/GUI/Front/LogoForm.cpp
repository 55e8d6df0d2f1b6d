/*
 * Builds the splash in one pass: the background at the bottom, the loading animation above it, and
 * a white card with the picture on top. The card's own action drives the way out: after 3 s it
 * removes itself and schedules goHome on the form, which asks Tavrin for the home scene. The
 * player is created during init, before that request is made.
 */
#include "GUI/Front/LogoForm.h"

#include "Core/GameGlobals.h"
#include "Core/Tavrin.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureAnimation.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/anim/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"

namespace {
const char* const kGoHomeKey = "LogoForm::goHome";
}

LogoForm::LogoForm() : Form(WINDOW_LOGO) { eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Ani/game.plist"); }

bool LogoForm::init() {
    if (!Form::init()) return false;
    const eng::Size win = eng::Director::getInstance()->getWinSize();

    if (auto* bg = eng::ui::ImageView::create("Ani/bg_640x960.jpg")) {
        bg->setPosition(win.width * 0.5f, win.height * 0.5f);
        bg->setScale(SCREEN_SCALE_W, SCREEN_SCALE_H);
        addChild(bg, 0);
    }

    // The armature data must be loaded first, because create looks "GameAnimation" up by name.
    eng::ArmatureDataManager::getInstance()->addArmatureFileInfo("Ani/GameAnimation.json");
    if (eng::Armature* loading = eng::Armature::create("GameAnimation")) {
        loading->setPosition(win.width * 0.5f, win.height * 0.28f);
        addChild(loading, 2);
        loading->getAnimation()->play("Ani_load", -1, -1);
    }

    Player* player = EntityMgr::instance()->createPlayer();

    eng::LayerColor* splash = eng::LayerColor::create(eng::Color4B::WHITE, win.width, win.height);
    if (eng::Sprite* picture = eng::Sprite::create("libao/ShapImage.png")) {
        picture->setPosition(win.width / 2, win.height / 2);
        splash->addChild(picture);
    }
    // Order 3 puts the card over the animation at 2 and the background at 0, so both stay covered
    // until it goes.
    addChild(splash, 3);
    splash->runAction(eng::Sequence::create(eng::DelayTime::create(3.0f), eng::CallFunc::create([this, splash] {
                                                splash->removeFromParentAndCleanup(true);
                                                // The home scene comes in the next frame.
                                                schedule([this](float dt) { goHome(dt); }, 0.0f, kGoHomeKey);
                                            })));

    // The two video vehicles open for one run of the app only.
    if (player) {
        // Clearing the flags here takes back, at each showing of the splash, what a video opened
        // before.
        player->setCar4UnlockedByVideo(false);
        player->setCar5UnlockedByVideo(false);
    }
    return true;
}

void LogoForm::goHome(float) {
    // An interval of 0 would fire every frame, so the timer is removed before the scene change is
    // requested.
    unschedule(kGoHomeKey);
    Tavrin::instance()->onStatusChanged(SCENE_HOME);
}
