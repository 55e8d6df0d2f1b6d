#pragma once
// The form registry: one slot per window id holding the form alive under
// it. Forms enter and leave it themselves; the registry never owns them.
#include "Core/Singleton.h"
#include "GUI/WindowID.h"

class Form;

class UIManager : public qiv::Singleton<UIManager, qiv::RefSingletonBase> {
public:
    UIManager();
    ~UIManager() override;

    // Stores `form` in the slot of `id` and returns it; WINDOW_NONE (or an
    // id outside the table) stores nothing and returns null.
    Form* createForm(WINDOW_ID id, Form* form);
    Form* findForm(WINDOW_ID id) const;
    void releaseForm(WINDOW_ID id);

private:
    static bool isValid(WINDOW_ID id) { return id >= 0 && id < WINDOW_COUNT; }
    Form* m_forms[WINDOW_COUNT];
};
