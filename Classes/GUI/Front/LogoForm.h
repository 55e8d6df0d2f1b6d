#pragma once
// The splash: a white card with the studio picture for 3 s over the loading
// animation, while the player state is created; then the home screen.
#include "GUI/Form.h"

class LogoForm : public Form {
public:
    LogoForm();
    bool init() override;

private:
    void goHome(float dt);
};
