/*
 * Creates the forms of the windows. Most operations go through showForm, which returns null when a
 * form with that id is alive or init fails; message boxes take their own path, without the check,
 * and are attached to the running scene here.
 */
#include "GUI/UIFactory.h"

#include "GUI/ExieMessage.h"
#include "GUI/Front/HomeForm.h"
#include "GUI/Front/LogoForm.h"
#include "GUI/LoadMessage.h"
#include "GUI/MessageBox.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

UIFactory::UIFactory() = default;
UIFactory::~UIFactory() = default;

// The id must be the one LogoForm passes to Form, or the check would look in another window's
// slot.
Form* UIFactory::showLogoForm() { return showForm<LogoForm>(WINDOW_LOGO); }
Form* UIFactory::showHomeForm() { return showForm<HomeForm>(WINDOW_HOME); }

// The selection screens' forms join the factory as they are built; until
// then their scenes open empty.
Form* UIFactory::showSelectRoleForm() { return nullptr; }
Form* UIFactory::showSelectCarForm() { return nullptr; }

Form* UIFactory::showExitForm() { return showForm<ExieMessage>(WINDOW_EXIT); }
Form* UIFactory::showLoadMessageForm() { return showForm<LoadMessage>(WINDOW_LOAD_MESSAGE); }

Form* UIFactory::showMessgeBox(MessageBoxArg& arg) {
    // Copied because the argument only borrows the handler, while the box needs it until the
    // answer.
    const AlertHandler handler = arg.alertHandler ? *arg.alertHandler : AlertHandler();
    DialogBase* box = nullptr;
    if (arg.type != MT_YES)
        box = new Dialog_YesNo(arg.text, handler);
    else
        box = new Dialog_Yes(arg.text, handler);
    if (!box->init()) {
        box->release();
        return nullptr;
    }
    box->autorelease();
    if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene()) scene->addChild(box, 200);
    return box;
}
