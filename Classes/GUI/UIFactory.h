#pragma once
// The form factory: one show operation per window. Each refuses to build a
// second form of a kind that is alive, builds and initialises the form and
// hands it back autoreleased; the caller attaches it.
#include "Core/Singleton.h"
#include "GUI/UIManager.h"

class Form;
struct MessageBoxArg;

class UIFactory : public qiv::Singleton<UIFactory, qiv::RefSingletonBase> {
public:
    UIFactory();
    ~UIFactory() override;

    Form* showLogoForm();
    Form* showHomeForm();
    Form* showSelectRoleForm();
    Form* showSelectCarForm();
    Form* showExitForm();
    Form* showLoadMessageForm();
    // Builds a one- or two-button box and adds it to the running scene at
    // z-order 200; several boxes may be open at once.
    Form* showMessgeBox(MessageBoxArg& arg);

    // The shared show pattern, for every window.
    template <class F, class... Args>
    static F* showForm(WINDOW_ID id, Args&&... args) {
        if (UIManager::instance()->findForm(id)) return nullptr;
        F* form = new F(static_cast<Args&&>(args)...);
        if (form->init()) {
            form->autorelease();
            return form;
        }
        form->release();
        return nullptr;
    }
};
