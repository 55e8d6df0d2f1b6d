#pragma once
// The base of every window: registered under its window id for its whole
// life, listening to the back key, with the small behaviours all windows
// share (opening and closing animations, delayed calls, red dots) and the
// shared motions of panels and buttons.
#include <functional>
#include <string>

#include "GUI/MessageBoxTypes.h"
#include "GUI/WindowID.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/Layer.h"

namespace eng {
class Event;
class EventListenerKeyboard;
class FiniteTimeAction;
class RenderTexture;
namespace ui {
class Widget;
}
}  // namespace eng

class Form : public eng::Layer {
public:
    using Callback = std::function<void()>;
    using WidgetCallback = std::function<void(eng::ui::Widget*)>;

    // Step time of delayShowNode.
    enum FORM_SHOW_SPEED : int {
        SHOW_SPEED_FAST = 0,
        SHOW_SPEED_NORMAL = 1,
        SHOW_SPEED_SLOW = 2,
    };

    explicit Form(WINDOW_ID id);
    ~Form() override;

    void onEnter() override;
    void onExit() override;
    bool init() override;
    virtual void onKeyPressed(eng::KeyCode code, eng::Event* event);
    // The back key, for the whole game.
    virtual void onKeyReleased(eng::KeyCode code, eng::Event* event);
    // The form's picture for the photo; null for forms that have none.
    virtual eng::RenderTexture* getPictureRender();
    virtual void closeForm(eng::Ref* sender);

    WINDOW_ID getWindowId() const { return m_eWindowId; }
    eng::ui::Widget* getRootWidget() const { return m_pRootWidget; }

    // The answer of the "go home?" box.
    void onHomeBtnCallBack(MBCLICK_TYPE type, void* data);

    // --- opening, closing, delays ------------------------------------------
    void showFormAction(eng::ui::Widget* root, const std::string& panelName, const std::string& centerName,
                        float scale);
    void closeFormAction(eng::ui::Widget* root, bool removeForm, const std::string& panelName,
                         const std::string& centerName, const WidgetCallback& callback);
    // Calls `function` after `delay`; a widget node stays untouchable meanwhile.
    void delayExecute(eng::Node* node, float delay, const Callback& function);
    void delayEnableWidget(eng::ui::Widget* widget, float delay);
    void showSubWidgetByName(eng::ui::Widget* root, const std::string& name);
    void hideSubWidgetByName(eng::ui::Widget* root, const std::string& name);
    // Hides the widget's "Image_dot" and shows it again 5 s later.
    void delayShowReddot(eng::ui::Widget* widget);
    void showPlayPopAD(float delay, bool flag);

    // --- shared motions ------------------------------------------------------
    void BulgeNode(eng::Node* node, const eng::Vec2& from, const eng::Vec2& to, const Callback& callback);
    void BulgeNode(eng::Node* node, float from, float to, const Callback& callback);
    void BulgeNodeReverse(eng::Node* node, float to, float from, const Callback& callback);
    void BulgeNode_Bingliben(eng::Node* node, const eng::Vec2& p1, const eng::Vec2& p2, float s1, float s2,
                             const Callback& callback);
    void BulgeNodeReverse_Bingliben(eng::Node* node, const eng::Vec2& p1, const eng::Vec2& p2, float s1,
                                    float s2, const Callback& callback);
    void JeteNode3(eng::Node* node, float height, float time, bool forever, float delay);
    void JeteNode3Scale(eng::Node* node, float from, float to, float time, bool forever, float delay);
    void PulseNode(eng::Node* node, float s1, float s2, float time, bool forever, bool stopFirst);
    void FadeInNode(eng::Node* node, bool fromZero, float time);
    void FadeOutNode(eng::Node* node, float time, const Callback& callback);
    void MoveTo(eng::Node* node, const eng::Vec2& target, float delay);
    void MoveTo2(eng::Node* node, const eng::Vec2& target, float delay);
    void MoveTo3(eng::Node* node, const eng::Vec2& target, float delay);
    void NodeIn(eng::Node* node, const eng::Vec2& from, const eng::Vec2& to, float delay);
    void NodeOut(eng::Node* node, const eng::Vec2& to);
    void ButtonAction(eng::Node* node, const Callback& callback);
    void ButtonActionForever(eng::Node* node);
    void ButtonBreathAction(eng::Node* node);
    void delayShowNode(eng::Node* node, float delay, FORM_SHOW_SPEED speed, bool breath);
    // Built, not run: the elastic pop-in and pop-out steps.
    eng::FiniteTimeAction* genBounceShowAction();
    eng::FiniteTimeAction* genBounceDisappearAction();
    void NodeElasticAppear(eng::Node* node, const Callback& callback, float delay);
    void NodeElasticDisAppear(eng::Node* node, const Callback& callback, float delay);

    static float showSpeedStepTime(int speed);

protected:
    // Loads a layout file as the root widget; null (and a log line) when it
    // cannot be loaded.
    eng::ui::Widget* loadLayout(const std::string& fileName);

    WINDOW_ID m_eWindowId;
    eng::ui::Widget* m_pRootWidget = nullptr;

private:
    void handleBackKey();
    // In the treatment the back key asks before going home; a second press
    // dismisses the question.
    void onBackKeyInTreatment();
    eng::EventListenerKeyboard* m_pKeyboardListener = nullptr;
};

// The base of the composite in-game controls that are widgets.
#include "engine/ui/Widget.h"

class BaseControl : public eng::ui::Widget {
public:
    bool init() override { return eng::ui::Widget::init(); }
    void onEnter() override { eng::ui::Widget::onEnter(); }
    void onExit() override { eng::ui::Widget::onExit(); }
};
