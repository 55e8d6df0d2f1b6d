#pragma once
// The load prompt after the home screen's start animation; its button
// appears after 3 s and leads on to the patient selection.
#include "GUI/Form.h"

class LoadMessage : public Form {
public:
    LoadMessage();
    bool init() override;

private:
    void gotobtn();
    void onCloseButtonClicked(eng::Ref* sender, eng::ui::TouchEventType type);
    void gotoSelectScene();

    eng::ui::Widget* m_pBox = nullptr;
    eng::ui::Widget* m_pButton = nullptr;
};
