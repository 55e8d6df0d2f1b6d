#pragma once
// Modal message boxes: one button (Dialog_Yes) or two (Dialog_YesNo), both
// built on DialogBase. The answer reaches the box's handler exactly once.
#include <map>
#include <string>

#include "GUI/Form.h"
#include "GUI/MessageBoxTypes.h"
#include "engine/base/Ref.h"

namespace eng::ui {
class Widget;
}

class DialogBase : public Form {
public:
    DialogBase(const std::string& text, const AlertHandler& handler);
    ~DialogBase() override;
    bool init() override;
    // Off the scene the box answers no more: it lets go of the target, so a
    // target that holds the box (its scene) is not kept alive by it.
    void onExit() override;

protected:
    // The background panel that opens and closes with a bulge.
    eng::ui::Widget* background() const { return m_pBackground; }
    void closeThen(const Callback& afterClosing);
    // The box removes itself from the running scene.
    void HideMsgComplete();

    std::string m_strText;
    eng::ui::Widget* m_pLayout = nullptr;
    AlertHandler m_alertHandler;
    eng::ui::Widget* m_pBackground = nullptr;
    // The handler's target lives as long as the box is on the scene: a form
    // that asked the question may close (a timer, a tap below the box)
    // before the answer comes.
    eng::RefPtr<eng::Ref> m_keepTarget;
};

class Dialog_Yes : public DialogBase {
public:
    using DialogBase::DialogBase;
    bool init() override;
};

class Dialog_YesNo : public DialogBase {
public:
    using DialogBase::DialogBase;
    bool init() override;

private:
    void yesButtonCallback();
    void noButtonCallback();
};

void showMessageBox(const std::string& text);
void showMessageBox(const std::string& text, const AlertHandler& handler, MT_TYPE type);
void showMessageBox(const std::string& text, const std::map<std::string, FontStyle>& styles,
                    const AlertHandler& handler, MT_TYPE type);
void showMessageBoxID(const std::string& id);
void showMessageBoxID(const std::string& id, const AlertHandler& handler, MT_TYPE type);
void showMessageBoxID(const std::string& id, const std::map<std::string, FontStyle>& styles,
                      const AlertHandler& handler, MT_TYPE type);
// The text of a message id from "Config/messageBox.json"; empty when unknown.
std::string getMessageStringID(const std::string& id);
std::string getMessageString(const std::string& id, const std::map<std::string, FontStyle>& styles);
