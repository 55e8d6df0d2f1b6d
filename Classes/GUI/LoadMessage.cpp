/*
 * Shows a box that bulges open with its button hidden, reveals the button after 3 s and moves on
 * to the role selection when it is tapped. init starts the opening and the timer, gotobtn shows
 * the button, and the end of a tap starts a 0.1 s delay before gotoSelectScene. If the layout or
 * the box is missing, init still returns true, but no timer is started.
 */
#include "GUI/LoadMessage.h"

#include "Core/GameGlobals.h"
#include "Core/SoundManage.h"
#include "Core/Tavrin.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

using eng::ui::TouchEventType;
using eng::ui::Widget;

LoadMessage::LoadMessage() : Form(WINDOW_LOAD_MESSAGE) {}

bool LoadMessage::init() {
    if (!Form::init()) return false;
    m_pRootWidget = loadLayout("UI_LoadMessage.json");
    if (!m_pRootWidget) return true;
    addChild(m_pRootWidget);
    m_pBox = dynamic_cast<Widget*>(m_pRootWidget->getChildByName("Image_massage_box"));
    if (!m_pBox) return true;
    // Only the height is adapted: at a scale of 1.2 a box at 480 moves to 576.
    m_pBox->setPositionY(m_pBox->getPositionY() * SCREEN_SCALE_H);
    m_pButton = dynamic_cast<Widget*>(m_pBox->getChildByName("Button_yes"));
    if (m_pButton) {
        m_pButton->setTouchEnabled(true);
        m_pButton->addTouchEventListener(
            [this](eng::Ref* sender, TouchEventType type) { onCloseButtonClicked(sender, type); });
        m_pButton->setVisible(false);
    }
    BulgeNode(m_pBox, 0.0f, 1.0f, nullptr);
    runAction(eng::Sequence::create(eng::DelayTime::create(3.0f), eng::CallFunc::create([this] { gotobtn(); })));
    return true;
}

void LoadMessage::gotobtn() {
    // The timer runs even when the layout has no button, hence the check.
    if (!m_pButton) return;
    m_pButton->setVisible(true);
    BulgeNode(m_pButton, 0.0f, 1.0f, nullptr);
}

void LoadMessage::onCloseButtonClicked(eng::Ref*, TouchEventType type) {
    if (type == TouchEventType::BEGAN) {
        SoundManage::instance()->playSound(SOUND_BUTTON, false, false);
    } else if (type == TouchEventType::ENDED) {
        runAction(eng::Sequence::create(eng::DelayTime::create(0.1f),
                                        eng::CallFunc::create([this] { gotoSelectScene(); })));
    }
}

void LoadMessage::gotoSelectScene() { Tavrin::instance()->onStatusChanged(SCENE_SELECT_ROLE); }
