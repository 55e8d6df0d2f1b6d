/*
 * Keeps one unowned form pointer per window id; an invalid id stores nothing and finds null.
 */
#include "GUI/UIManager.h"

UIManager::UIManager() {
    for (Form*& slot : m_forms) slot = nullptr;
}

UIManager::~UIManager() = default;

Form* UIManager::createForm(WINDOW_ID id, Form* form) {
    if (!isValid(id)) return nullptr;
    // A later form with the same id replaces the earlier entry.
    m_forms[id] = form;
    return form;
}

Form* UIManager::findForm(WINDOW_ID id) const { return isValid(id) ? m_forms[id] : nullptr; }

void UIManager::releaseForm(WINDOW_ID id) {
    if (isValid(id)) m_forms[id] = nullptr;
}
