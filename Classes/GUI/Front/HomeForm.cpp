/*
 * Runs the home screen: its layout buttons, title and logo animations, star particles, sound and
 * ads. init wires each button through setUpButton, which sends all touch phases to a handler that
 * picks the ones it needs. Start hides its button and plays an armature animation, whose
 * completion event leads to openLoadPrompt; if the animation cannot start, the prompt opens
 * directly. Share and rate wait 0.3 s on a keyed timer before calling the platform. A notification
 * observed from constructor to destructor brings up the exit prompt.
 */
#include "GUI/Front/HomeForm.h"

#include "Core/GameGlobals.h"
#include "Core/SoundManage.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/UIFactory.h"
#include "Platform/QivJni.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureAnimation.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/ui/Widget.h"

using eng::ui::TouchEventType;
using eng::ui::Widget;

namespace {

const char* const kGameOver = "GAME_OVER_RTIRE";
const char* const kStarPlist = "Particles/Pravix_logo_star.plist";
// Each key names a timer that is meant to fire once. schedule repeats, so the callback first
// unschedules its own key.
const char* const kAddParticleKey = "HomeForm::addParticle";
const char* const kShareKey = "HomeForm::onShareButtonCallback";
const char* const kRateKey = "HomeForm::onRateButtonCallback";

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }

// Reads the present position and writes it back scaled, so it must run once per widget: at a scale
// of 1.5, x 100 becomes 150, and a second call would make it 225. Null is accepted because a
// lookup may find nothing.
void scaleLayoutPosition(Widget* w) {
    if (w) w->setPosition(w->getPositionX() * SCREEN_SCALE_W, w->getPositionY() * SCREEN_SCALE_H);
}

}  // namespace

HomeForm::HomeForm() : Form(WINDOW_HOME) {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Ani/game.plist");
    // Must name the same notification as removeObserver in the destructor, or this form would stay
    // registered after it is gone.
    eng::NotificationCenter::getInstance()->addObserver(this, &HomeForm::ApplyGameover, kGameOver);
}

HomeForm::~HomeForm() {
    QivJni::instance()->hideOptAD();
    SoundManage::instance()->stopSound();
    eng::NotificationCenter::getInstance()->removeObserver(this, kGameOver);
}

bool HomeForm::init() {
    if (!Form::init()) return false;
    const eng::Size win = winSize();
    m_pRootWidget = loadLayout("UI_Home.json");
    // Everything below hangs on the root widget, so without a layout init fails before it starts
    // any sound, timer or ad.
    if (!m_pRootWidget) return false;
    addChild(m_pRootWidget, 2);

    if (auto* title = eng::SkeletonAnimation::create("Ani/zhujiemian.json", "zhujiemian.atlas", 1.0f)) {
        title->setAnimation(0, "animation", true);
        title->setPosition(win.width * 0.5f, win.height * 0.5f);
        title->setScale(SCREEN_SCALE_W, SCREEN_SCALE_H);
        // Behind the buttons of the layout.
        m_pRootWidget->addChild(title, -1);
    }

    SoundManage::instance()->playSound(SOUND_JIUHUCHEDISHENG_SMALL, true, true);

    // setUpButton also moves the button to its scaled position, so this has to come before the
    // start animation copies that position further down.
    m_pStartButton = setUpButton("Button_start", &HomeForm::onStartButtonClicked);
    if (m_pStartButton) {
        // A slow breath between 0.9 and full size, 2 s a round.
        m_pStartButton->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::ScaleTo::create(1.0f, 0.9f), eng::ScaleTo::create(1.0f, 1.0f))));
    }
    QivJni* jni = QivJni::instance();
    if (Widget* share = setUpButton("Button_share", &HomeForm::onShareButtonClicked))
        share->setVisible(jni->switch_control("share"));
    // One of the two music buttons is shown, depending on the stored sound state; the click
    // handlers swap them later.
    const bool soundOn = SoundManage::instance()->isSoundOn();
    m_pMusicOn = setUpButton("Button_music_on", &HomeForm::onMusicOnButtonClicked);
    if (m_pMusicOn) m_pMusicOn->setVisible(soundOn);
    m_pMusicOff = setUpButton("Button_music_off", &HomeForm::onMusicOffButtonClicked);
    if (m_pMusicOff) m_pMusicOff->setVisible(!soundOn);
    if (Widget* parents = setUpButton("Button_forparents", &HomeForm::onForparentsButtonClicked)) {
        parents->setVisible(true);
        parents->setTouchEnabled(true);
    }
    if (Widget* rate = setUpButton("Button_rate", &HomeForm::onRateButtonClicked))
        rate->setVisible(jni->switch_control("showMarket"));
    m_pDevButton = dynamic_cast<Widget*>(m_pRootWidget->getChildByName("Button_dev"));
    scaleLayoutPosition(m_pDevButton);
    if (m_pDevButton) m_pDevButton->setVisible(false);

    if (auto* logo = eng::SkeletonAnimation::create("Ani/logo.json", "logo.atlas", 1.0f)) {
        logo->setPosition(win.width * 0.5f, win.height * 0.8f);
        m_pRootWidget->addChild(logo);
        logo->addAnimation(0, "animation", true, 0.0f);
    }
    // Two stars appear at once and a second pair 0.2 s later through addParticle. On a screen 1000
    // wide they stand at x 250 and 750, then at 350 and 650.
    addStar(win.width * 0.25f, win.height * 0.78f);
    addStar(win.width * 0.75f, win.height * 0.79f);
    schedule([this](float dt) { addParticle(dt); }, 0.2f, kAddParticleKey);

    Player* player = EntityMgr::instance()->getPlayer();
    // May be null, without a player or without an armature; onStartButtonClicked then skips the
    // animation.
    m_pStartAnimation = player ? player->getAnimationArmature(300) : nullptr;
    if (m_pStartAnimation) {
        if (m_pStartButton) m_pStartAnimation->setPosition(m_pStartButton->getPosition());
        // The child order matters: the layout lies at 2, this animation above it at 10, the stars
        // at 11 and the load prompt at 100, over all of them.
        addChild(m_pStartAnimation, 10);
        m_pStartAnimation->setVisible(false);
        m_pStartAnimation->getAnimation()->setMovementEventCallFunc(
            [this](eng::Armature* a, eng::MovementEventType t, const std::string& m) {
                AnimationMovementEventListener(a, t, m);
            });
    }

    SoundManage::instance()->playMusic(SOUND_MUSIC_MIAN);
    jni->showBannerAD("main");
    jni->showPopAD("main");
    return true;
}

// Looks the button up by name in the root, and returns null with a log line when it is not there,
// so callers check before using it. The handler is a member pointer, which lets one lambda serve
// every button; it is called for each touch phase and must test the type itself.
Widget* HomeForm::setUpButton(const char* name, void (HomeForm::*handler)(eng::Ref*, TouchEventType)) {
    auto* button = dynamic_cast<Widget*>(m_pRootWidget->getChildByName(name));
    if (!button) {
        eng::logError("HomeForm: the layout has no %s", name);
        return nullptr;
    }
    button->setTouchEnabled(true);
    button->addTouchEventListener([this, handler](eng::Ref* sender, TouchEventType type) { (this->*handler)(sender, type); });
    scaleLayoutPosition(button);
    return button;
}

void HomeForm::addStar(float x, float y) {
    if (eng::ParticleSystem* star = eng::ParticleSystem::create(kStarPlist)) {
        star->setPosition(x, y);
        addChild(star, 11);
    }
}

void HomeForm::addParticle(float) {
    unschedule(kAddParticleKey);
    const eng::Size win = winSize();
    addStar(win.width * 0.35f, win.height * 0.85f);
    addStar(win.width * 0.65f, win.height * 0.84f);
}

void HomeForm::ApplyGameover(eng::Ref*) {
    eng::log("exit test");
    // This form is not a Widget, so delayExecute only waits here and does not switch off any
    // touch.
    delayExecute(this, 0.2f, [this] {
        if (Form* exit = UIFactory::instance()->showExitForm()) addChild(exit, 10);
    });
}

void HomeForm::onStartButtonClicked(eng::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    // A release that arrives while the animation is already playing is ignored, so it is not
    // started twice.
    if (m_pStartAnimation && m_pStartAnimation->getAnimation()->isPlaying()) return;
    auto* button = dynamic_cast<Widget*>(sender);
    if (button) {
        button->setTouchEnabled(false);
        button->setVisible(false);
    }
    // Stays false both when there is no armature and when play did not take effect; either way the
    // prompt opens at once.
    bool started = false;
    if (m_pStartAnimation) {
        m_pStartAnimation->setVisible(true);
        Player* player = EntityMgr::instance()->getPlayer();
        const char* movement = player ? player->getAnimationName(300) : nullptr;
        m_pStartAnimation->getAnimation()->play(movement ? movement : "Ani_start", -1, -1);
        started = m_pStartAnimation->getAnimation()->isPlaying();
    }
    SoundManage::instance()->playSound(SOUND_BUTTON, false, false);
    // The button is gone now: without its animation the child would be left
    // on a screen with no way on.
    if (!started) {
        eng::logError("HomeForm: the start animation cannot play; the load prompt opens at once");
        openLoadPrompt();
    }
}

void HomeForm::AnimationMovementEventListener(eng::Armature*, eng::MovementEventType type,
                                              const std::string& movement) {
    // Other events, such as the start of the movement, are ignored, so the prompt waits until
    // Ani_start has run to its end.
    if (type != eng::COMPLETE || movement != "Ani_start") return;
    openLoadPrompt();
}

// Reached from the end of the start animation or directly from the start button. The sound is
// stopped first, so it does not go on under the prompt.
void HomeForm::openLoadPrompt() {
    SoundManage::instance()->stopSound();
    if (Form* load = UIFactory::instance()->showLoadMessageForm()) addChild(load, 100);
}

// The touch plays the squash and the release does the work. A cancelled touch needs no branch,
// because ButtonAction returns to scale 1 by itself.
void HomeForm::onShareButtonClicked(eng::Ref* sender, TouchEventType type) {
    auto* button = dynamic_cast<Widget*>(sender);
    if (type == TouchEventType::BEGAN) {
        ButtonAction(button, nullptr);
    } else if (type == TouchEventType::ENDED) {
        if (button) button->setScale(1.0f);
        SoundManage::instance()->playSound(SOUND_BUTTON, false, false);
        // Leaves 0.3 s for the click sound and the button motion before the platform call.
        schedule([this](float dt) { onShareButtonCallback(dt); }, 0.3f, kShareKey);
    }
}

void HomeForm::onShareButtonCallback(float) {
    unschedule(kShareKey);
    QivJni::instance()->share();
}

// Works like the share button but leaves the scale to the last step of ButtonAction.
void HomeForm::onRateButtonClicked(eng::Ref* sender, TouchEventType type) {
    if (type == TouchEventType::BEGAN) {
        ButtonAction(dynamic_cast<Widget*>(sender), nullptr);
    } else if (type == TouchEventType::ENDED) {
        SoundManage::instance()->playSound(SOUND_BUTTON, false, false);
        schedule([this](float dt) { onRateButtonCallback(dt); }, 0.3f, kRateKey);
    }
}

void HomeForm::onRateButtonCallback(float) {
    unschedule(kRateKey);
    QivJni::instance()->comment();
}

// This button is shown while sound is on, so releasing it turns sound off and puts the other
// button in its place.
void HomeForm::onMusicOnButtonClicked(eng::Ref* sender, TouchEventType type) {
    auto* button = dynamic_cast<Widget*>(sender);
    if (type == TouchEventType::BEGAN) {
        ButtonAction(button, nullptr);
    } else if (type == TouchEventType::ENDED) {
        if (button) button->setScale(1.0f);
        if (m_pMusicOn) m_pMusicOn->setVisible(false);
        if (m_pMusicOff) m_pMusicOff->setVisible(true);
        SoundManage::instance()->setSoundOn(false);
    }
}

// The mirror of the handler above: it is shown while sound is off and turns it on again.
void HomeForm::onMusicOffButtonClicked(eng::Ref* sender, TouchEventType type) {
    auto* button = dynamic_cast<Widget*>(sender);
    if (type == TouchEventType::BEGAN) {
        ButtonAction(button, nullptr);
    } else if (type == TouchEventType::ENDED) {
        if (button) button->setScale(1.0f);
        if (m_pMusicOff) m_pMusicOff->setVisible(false);
        if (m_pMusicOn) m_pMusicOn->setVisible(true);
        SoundManage::instance()->setSoundOn(true);
    }
}

void HomeForm::onForparentsButtonClicked(eng::Ref*, TouchEventType type) {
    // There is no press motion here, so all phases but the release are dropped.
    if (type != TouchEventType::ENDED) return;
    SoundManage::instance()->playSound(SOUND_BUTTON, false, false);
    QivJni::instance()->showParentsMail();
}
