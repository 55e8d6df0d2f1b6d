/*
 * Gives a window its registration, its back key and its common timing behaviour. The constructor
 * registers the form with UIManager and attaches a keyboard listener; the destructor undoes both.
 * A released back key goes to handleBackKey, which chooses by the current scene; in the game scene
 * it may open a yes/no box whose answer returns through onHomeBtnCallBack. Animations and delays
 * run as actions on a node, so stopping that node's actions also drops the calls still pending on
 * it.
 */
#include "GUI/Form.h"

#include "Core/Tavrin.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/MessageBox.h"
#include "GUI/UIManager.h"
#include "Platform/QivJni.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/WidgetLookup.h"

using eng::ui::Widget;

namespace {
const int kReddotActionTag = 1000;
}

Form::Form(WINDOW_ID id) : m_eWindowId(id) {
    UIManager::instance()->createForm(m_eWindowId, this);
    m_pKeyboardListener = eng::EventListenerKeyboard::create();
    // The form holds its own reference until the destructor releases it, so the pointer is still
    // valid there for removeEventListener.
    m_pKeyboardListener->retain();
    m_pKeyboardListener->onKeyPressed = [this](eng::KeyCode code, eng::Event* event) { onKeyPressed(code, event); };
    m_pKeyboardListener->onKeyReleased = [this](eng::KeyCode code, eng::Event* event) {
        onKeyReleased(code, event);
    };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_pKeyboardListener,
                                                                                              this);
}

Form::~Form() {
    UIManager::instance()->releaseForm(m_eWindowId);
    eng::Director::getInstance()->getEventDispatcher()->removeEventListener(m_pKeyboardListener);
    m_pKeyboardListener->release();
}

void Form::onEnter() { eng::Layer::onEnter(); }
void Form::onExit() { eng::Layer::onExit(); }
bool Form::init() { return eng::Layer::init(); }
void Form::onKeyPressed(eng::KeyCode, eng::Event*) {}
eng::RenderTexture* Form::getPictureRender() { return nullptr; }
void Form::closeForm(eng::Ref*) {}

Widget* Form::loadLayout(const std::string& fileName) {
    // The qualified name is needed: a plain loadLayout would find this method again and recurse.
    Widget* root = eng::ui::loadLayout(fileName);
    if (!root) eng::logError("Form: cannot load the layout %s", fileName.c_str());
    return root;
}

void Form::onKeyReleased(eng::KeyCode code, eng::Event* event) {
    if (code != eng::KeyCode::Back) return;
    // Every form in the scene hears the key, front-most first; the first
    // one acts and keeps it from the others, so one press is one action.
    if (event) event->stopPropagation();
    handleBackKey();
}

// The selection scenes step back one at a time, from car to role and from role to home. A scene
// not listed ignores the key, although onKeyReleased has already kept it from the other forms.
void Form::handleBackKey() {
    Tavrin* game = Tavrin::instance();
    switch (game->getCurrentSceneId()) {
        case SCENE_LOGO:
        case SCENE_HOME: QivJni::instance()->ExitAD(); break;
        case SCENE_SELECT_ROLE: game->onStatusChanged(SCENE_HOME); break;
        case SCENE_SELECT_CAR: game->onStatusChanged(SCENE_SELECT_ROLE); break;
        case SCENE_GAME: onBackKeyInTreatment(); break;
        default: break;
    }
}

void Form::onHomeBtnCallBack(MBCLICK_TYPE type, void*) {
    if (type == MB_CLICK_YES) Tavrin::instance()->onStatusChanged(SCENE_HOME);
}

void Form::showFormAction(Widget* root, const std::string&, const std::string& centerName, float scale) {
    Widget* center = eng::ui::seekWidgetByName(root, centerName);
    if (!center) return;
    // Starts from nothing, overshoots to 1.05 in 0.1 s and settles at the requested scale in
    // another 0.1 s.
    center->setScale(0.0f);
    center->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.05f), eng::ScaleTo::create(0.1f, scale)));
}

// The callback and the removal are steps of the centre widget's own sequence, so centerName must
// be found for either to happen. They follow 0.3 s of scaling: 0.1 s up to 1.05, then 0.2 s down
// to 0. The callback comes first, while the centre is still in the tree.
void Form::closeFormAction(Widget* root, bool removeForm, const std::string&, const std::string& centerName,
                           const WidgetCallback& callback) {
    Widget* center = eng::ui::seekWidgetByName(root, centerName);
    if (!center) return;
    center->setScale(0.8f);
    std::vector<eng::FiniteTimeAction*> steps{eng::ScaleTo::create(0.1f, 1.05f), eng::ScaleTo::create(0.2f, 0.0f)};
    if (callback) steps.push_back(eng::CallFunc::create([callback, center] { callback(center); }));
    steps.push_back(eng::CallFunc::create([this, removeForm, center] {
        // With removeForm false only the centre's parent is taken away and the form itself stays.
        if (removeForm) {
            removeFromParent();
        } else if (eng::Node* panel = center->getParent()) {
            panel->removeFromParent();
        }
    }));
    center->runAction(eng::Sequence::create(steps));
}

void Form::delayExecute(eng::Node* node, float delay, const Callback& function) {
    if (!node) {
        ENG_ASSERT_LINE();
        return;
    }
    if (auto* widget = dynamic_cast<Widget*>(node)) {
        widget->setTouchEnabled(false);
        // Touch comes back one step before the function runs, so the function can switch it off
        // again or remove the widget.
        node->runAction(eng::Sequence::create(eng::DelayTime::create(delay),
                                              eng::CallFunc::create([widget] { widget->setTouchEnabled(true); }),
                                              eng::CallFunc::create(function)));
        return;
    }
    node->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create(function)));
}

void Form::delayEnableWidget(Widget* widget, float delay) {
    if (!widget) return;
    widget->setTouchEnabled(false);
    widget->runAction(eng::Sequence::create(eng::DelayTime::create(delay),
                                            eng::CallFunc::create([widget] { widget->setTouchEnabled(true); })));
}

void Form::showSubWidgetByName(Widget* root, const std::string& name) {
    if (Widget* w = eng::ui::seekWidgetByName(root, name)) w->setVisible(true);
}

void Form::hideSubWidgetByName(Widget* root, const std::string& name) {
    if (Widget* w = eng::ui::seekWidgetByName(root, name)) w->setVisible(false);
}

void Form::delayShowReddot(Widget* widget) {
    if (!widget) return;
    // Stopping just the tagged wait restarts the 5 s and leaves the widget's other motions alone.
    // Calls at 0 s and 3 s bring the dot back once, at 8 s.
    widget->stopActionByTag(kReddotActionTag);
    hideSubWidgetByName(widget, "Image_dot");
    eng::Action* wait = eng::Sequence::create(eng::DelayTime::create(5.0f), eng::CallFunc::create([this, widget] {
                                                  showSubWidgetByName(widget, "Image_dot");
                                              }));
    wait->setTag(kReddotActionTag);
    widget->runAction(wait);
}

void Form::showPlayPopAD(float delay, bool flag) {
    QivJni::instance()->showPopADBegin(flag);
    eng::Scene* scene = Tavrin::instance()->getCurrentScene();
    if (!scene) return;
    // Runs on the scene and captures only the flag, so the end call does not depend on this form
    // still being open.
    scene->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create([flag] {
                                               QivJni::instance()->showPopADEnd(flag);
                                           })));
}

void Form::onBackKeyInTreatment() {
    Player* player = EntityMgr::instance()->getPlayer();
    // Off while the congratulation is up.
    if (!player || !player->isBackKeyPrompt()) return;
    // The first press finds no box and opens one; the second finds it by its window id and only
    // removes it, without going home.
    if (Form* box = UIManager::instance()->findForm(WINDOW_MESSAGE_BOX)) {
        box->removeFromParentAndCleanup(true);
        return;
    }
    player->setHomePromptAd(true);
    showMessageBoxID("Item2", AlertHandler(this, &Form::onHomeBtnCallBack, nullptr), MT_YESNO);
}
