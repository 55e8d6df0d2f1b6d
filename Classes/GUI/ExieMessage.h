#pragma once
// The exit prompt the home screen opens when the host asks for the game's
// own exit dialog: "yes" ends the app, "no" closes the prompt.
#include "GUI/Form.h"

class ExieMessage : public Form {
public:
    ExieMessage();
    bool init() override;
    void closeForm(eng::Ref* sender) override;

private:
    void onYes();
    void onNo(eng::ui::Widget* button);
    void close();
};
