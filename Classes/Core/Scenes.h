#pragma once
// The four front scenes: thin shells that ask the form factory for their
// first form. The treatment scene lives with the treatment game.
#include "engine/scene/Scene.h"

class LogoScene : public eng::Scene {
public:
    static LogoScene* create();
    bool init() override;
};

class HomeScene : public eng::Scene {
public:
    static HomeScene* create();
    bool init() override;
    ~HomeScene() override;
};

class SelectRoleScene : public eng::Scene {
public:
    static SelectRoleScene* create();
    bool init() override;
    ~SelectRoleScene() override;
};

class SelectCarScene : public eng::Scene {
public:
    static SelectCarScene* create();
    bool init() override;
    ~SelectCarScene() override;
};
