/*
 * Builds and runs the message boxes and offers the free functions that open them. showMessageBox
 * packs text, handler and type into a MessageBoxArg, and UIFactory creates the matching dialog
 * from it. DialogBase loads the shared layout, and the subclasses wire its buttons. Dialog_Yes
 * calls the handler at once and then closes, while Dialog_YesNo closes first and calls the handler
 * from the closing callback.
 */
#include "GUI/MessageBox.h"

#include "Core/GameGlobals.h"
#include "Core/SoundManage.h"
#include "Core/Tavrin.h"
#include "Entity/ConfigDataCenter.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/UIFactory.h"
#include "Platform/QivJni.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLookup.h"

using eng::ui::TouchEventType;
using eng::ui::Widget;

namespace {

void playButtonSound() { SoundManage::instance()->playSound(SOUND_BUTTON, false, false); }

// Calls `onEnded` when a touch on the button ends on it.
void onTap(Widget* button, const std::function<void(Widget*)>& onEnded) {
    // Widgets are looked up by name and may be missing from the layout, so a null button is simply
    // left unwired.
    if (!button) return;
    button->setTouchEnabled(true);
    button->addTouchEventListener([button, onEnded](eng::Ref*, TouchEventType type) {
        if (type == TouchEventType::ENDED) onEnded(button);
    });
}

}  // namespace

// --- DialogBase --------------------------------------------------------------

DialogBase::DialogBase(const std::string& text, const AlertHandler& handler)
    : Form(WINDOW_MESSAGE_BOX), m_strText(text), m_alertHandler(handler), m_keepTarget(handler.target) {}

DialogBase::~DialogBase() = default;

void DialogBase::onExit() {
    // m_alertHandler keeps its raw target pointer, but the box no longer holds the object: from
    // here on the pointer is valid only as long as someone else owns the target.
    m_keepTarget.reset();
    Form::onExit();
}

bool DialogBase::init() {
    if (!Form::init()) return false;
    m_pLayout = loadLayout("UI_MessageBox.json");
    if (!m_pLayout) return true;  // a box without widgets; logged by the loader
    m_pRootWidget = m_pLayout;
    addChild(m_pLayout);
    if (auto* label = dynamic_cast<eng::ui::Text*>(eng::ui::seekWidgetByName(m_pLayout, "Label_text")))
        label->setString(m_strText);
    m_pBackground = eng::ui::seekWidgetByName(m_pLayout, "Image_messagebg");
    // Only the horizontal position is adapted: with a width scale of 1.5, a panel at 320 moves to
    // 480.
    if (m_pBackground) m_pBackground->setPositionX(m_pBackground->getPositionX() * SCREEN_SCALE_W);
    return true;
}

void DialogBase::closeThen(const Callback& afterClosing) {
    // Without a panel there is nothing to animate, so the callback runs immediately, before
    // closeThen returns.
    if (!m_pBackground) {
        afterClosing();
        return;
    }
    BulgeNodeReverse(m_pBackground, 0.0f, 1.0f, afterClosing);
}

void DialogBase::HideMsgComplete() { removeFromParent(); }

// --- Dialog_Yes ----------------------------------------------------------------

bool Dialog_Yes::init() {
    if (!DialogBase::init()) return false;
    Widget* yes = eng::ui::seekWidgetByName(m_pLayout, "Button_yes");
    // The second button is hidden below, so this one moves to the middle: x becomes 200 on a panel
    // 400 wide.
    if (yes && m_pBackground) yes->setPositionX(m_pBackground->getContentSize().width / 2);
    onTap(yes, [this](Widget* button) {
        playButtonSound();
        // Touch goes off before the handler is called, so a second tap during the closing bulge
        // cannot answer again.
        button->setTouchEnabled(false);
        m_alertHandler.call(MB_CLICK_YES);
        closeThen([this] { HideMsgComplete(); });
    });
    hideSubWidgetByName(m_pLayout, "Button_no");
    BulgeNode(m_pBackground, 0.0f, 1.0f, nullptr);
    return true;
}

// --- Dialog_YesNo ----------------------------------------------------------------

bool Dialog_YesNo::init() {
    if (!DialogBase::init()) return false;
    // The first tap on either button answers; the box ignores the rest.
    auto answer = [this](Widget* button, bool yes) {
        playButtonSound();
        button->setTouchEnabled(false);
        for (const char* name : {"Button_yes", "Button_no"})
            if (Widget* other = eng::ui::seekWidgetByName(m_pLayout, name)) other->setTouchEnabled(false);
        // The answer is carried in the callback by value, since the lambda that received it has
        // returned by the time the closing bulge ends.
        closeThen([this, yes] { yes ? yesButtonCallback() : noButtonCallback(); });
    };
    // Each listener stores its own copy of answer, because the local one is gone when init
    // returns.
    onTap(eng::ui::seekWidgetByName(m_pLayout, "Button_yes"), [answer](Widget* b) { answer(b, true); });
    onTap(eng::ui::seekWidgetByName(m_pLayout, "Button_no"), [answer](Widget* b) { answer(b, false); });
    BulgeNode(m_pBackground, 0.0f, 1.0f, nullptr);

    Player* player = EntityMgr::instance()->getPlayer();
    if (player && player->isHomePromptAd()) {
        showPlayPopAD(0.5f, false);
        QivJni* jni = QivJni::instance();
        // The native ad must be loaded, and it is shown beside a pop-up only if the host allows
        // both together. The host is asked that only when the pop-up status is set, as the other
        // case already settles the condition.
        if (jni->HaveNativeAd() && (!jni->getPopAdShowStatus() || jni->IsNativeWithPop())) {
            jni->ShowNativeAd();
            if (m_pBackground) {
                const float visibleH = eng::Director::getInstance()->getVisibleSize().height;
                // Lifts the panel to leave the lower part of the screen to the ad. With a visible
                // height of 960 and a panel 400 high, y is 480 + 200 - 29 = 651; for a panel
                // anchored at its centre the lower edge is then at 451, 29 below the middle of the
                // screen.
                m_pBackground->setPositionY(visibleH * 0.5f + m_pBackground->getContentSize().height * 0.5f - 29);
            }
        }
    }
    return true;
}

void Dialog_YesNo::yesButtonCallback() {
    // Keep the box alive while the handler runs: going home replaces the
    // scene that holds it.
    eng::RefPtr<Form> self(this);
    m_alertHandler.call(MB_CLICK_YES);
    removeFromParent();
}

void Dialog_YesNo::noButtonCallback() {
    // Holds the box for the same reason as in yesButtonCallback, and also until removeFromParent
    // has returned.
    eng::RefPtr<Form> self(this);
    m_alertHandler.call(MB_CLICK_NO);
    removeFromParent();
}

// --- free functions ------------------------------------------------------------------

std::string getMessageStringID(const std::string& id) {
    const rapidjson::Value& table = ConfigDataCenter::instance()->messageBox();
    // FindMember may only be used on an object and GetString only on a string, so both types are
    // checked first; a failed check gives the same empty text as an unknown id.
    if (!table.IsObject()) return "";
    auto it = table.FindMember(id.c_str());
    if (it == table.MemberEnd() || !it->value.IsString()) return "";
    return it->value.GetString();
}

std::string getMessageString(const std::string& id, const std::map<std::string, FontStyle>&) {
    // Placeholder styles are carried into the box but do not change the text yet.
    return getMessageStringID(id);
}

void showMessageBox(const std::string& text, const std::map<std::string, FontStyle>& styles,
                    const AlertHandler& handler, MT_TYPE type) {
    // The argument only points at the handler. That is enough because the factory copies it before
    // it returns, so even a temporary handler from a caller lasts long enough.
    MessageBoxArg arg(&handler);
    arg.text = text;
    arg.type = type;
    arg.styles = styles;
    UIFactory::instance()->showMessgeBox(arg);
}

void showMessageBox(const std::string& text, const AlertHandler& handler, MT_TYPE type) {
    showMessageBox(text, {}, handler, type);
}

// The empty handler has neither a function nor a target, so the tap just closes the box.
void showMessageBox(const std::string& text) { showMessageBox(text, AlertHandler(), MT_YES); }

void showMessageBoxID(const std::string& id) { showMessageBox(getMessageStringID(id)); }

void showMessageBoxID(const std::string& id, const AlertHandler& handler, MT_TYPE type) {
    showMessageBox(getMessageStringID(id), handler, type);
}

void showMessageBoxID(const std::string& id, const std::map<std::string, FontStyle>& styles,
                      const AlertHandler& handler, MT_TYPE type) {
    showMessageBox(getMessageString(id, styles), styles, handler, type);
}
