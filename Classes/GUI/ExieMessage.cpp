/*
 * Builds the exit prompt from a layout and finds its two buttons by name. Touching a button plays
 * the squash motion; releasing it decides. Yes ends the director after 0.2 s, while no goes
 * through Form's closing animation, whose last step removes the form. The root widget stored in
 * init is what that animation later searches for Img_Center.
 */
#include "GUI/ExieMessage.h"

#include "Core/GTools.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/ui/WidgetLookup.h"

using eng::ui::TouchEventType;
using eng::ui::Widget;

ExieMessage::ExieMessage() : Form(WINDOW_EXIT) {}

bool ExieMessage::init() {
    if (!Form::init()) return false;
    eng::log("exit game is over");
    m_pRootWidget = loadLayout("exitmessage.json");
    if (!m_pRootWidget) return true;
    addChild(m_pRootWidget);
    GTools::getInstance()->layoutCenter(eng::ui::seekWidgetByName(m_pRootWidget, "Img_Center"));

    for (const char* name : {"Button_yes", "Button_no"}) {
        Widget* button = eng::ui::seekWidgetByName(m_pRootWidget, name);
        if (!button) continue;
        const bool yes = std::string(name) == "Button_yes";
        button->setTouchEnabled(true);
        button->addTouchEventListener([this, button, yes](eng::Ref*, TouchEventType type) {
            if (type == TouchEventType::BEGAN) {
                if (yes) button->setRotation(0);
                ButtonAction(button, nullptr);
            } else if (type == TouchEventType::ENDED) {
                yes ? onYes() : onNo(button);
            }
        });
        delayShowNode(button, 0.1f, SHOW_SPEED_NORMAL, false);
    }
    showFormAction(m_pRootWidget, "Form_Game", "Img_Center", 1.0f);
    return true;
}

void ExieMessage::onYes() {
    delayExecute(this, 0.2f, [] {
        eng::Director::getInstance()->end();
        eng::log("exit game is over  yes");
    });
}

void ExieMessage::onNo(Widget* button) {
    // Keeps the button off for 0.5 s, which spans the 0.2 s wait below plus the 0.3 s closing
    // animation, so a second tap does not start another close.
    delayEnableWidget(button, 0.5f);
    delayExecute(this, 0.2f, [this] { close(); });
}

void ExieMessage::closeForm(eng::Ref*) {
    eng::log("exit game is over  no");
    close();
}

void ExieMessage::close() { closeFormAction(m_pRootWidget, true, "Form_Game", "Img_Center", nullptr); }
