#pragma once
// The title screen: an animated hospital, the game's logo with twinkling
// stars, a breathing start button, and the small buttons for sharing,
// rating, sound and the parents' corner.
#include "GUI/Form.h"
#include "engine/anim/ArmatureTypes.h"

namespace eng {
class Armature;
}

class HomeForm : public Form {
public:
    HomeForm();
    ~HomeForm() override;
    bool init() override;

    void addParticle(float dt);
    void ApplyGameover(eng::Ref* sender);

    void onStartButtonClicked(eng::Ref* sender, eng::ui::TouchEventType type);
    void onShareButtonClicked(eng::Ref* sender, eng::ui::TouchEventType type);
    void onRateButtonClicked(eng::Ref* sender, eng::ui::TouchEventType type);
    void onMusicOnButtonClicked(eng::Ref* sender, eng::ui::TouchEventType type);
    void onMusicOffButtonClicked(eng::Ref* sender, eng::ui::TouchEventType type);
    void onForparentsButtonClicked(eng::Ref* sender, eng::ui::TouchEventType type);
    void onShareButtonCallback(float dt);
    void onRateButtonCallback(float dt);
    void AnimationMovementEventListener(eng::Armature* armature, eng::MovementEventType type,
                                        const std::string& movement);

private:
    eng::ui::Widget* setUpButton(const char* name,
                                 void (HomeForm::*handler)(eng::Ref*, eng::ui::TouchEventType));
    void addStar(float x, float y);
    // Stops the siren and opens the load prompt over the home screen.
    void openLoadPrompt();

    eng::ui::Widget* m_pMusicOn = nullptr;
    eng::ui::Widget* m_pMusicOff = nullptr;
    eng::Armature* m_pStartAnimation = nullptr;
    eng::ui::Widget* m_pDevButton = nullptr;
    eng::ui::Widget* m_pStartButton = nullptr;
};
