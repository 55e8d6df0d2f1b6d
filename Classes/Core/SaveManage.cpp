/*
 * Stores settings in the engine's user defaults under the keys SaveMapping supplies. The getters
 * and setters first turn the identifier into a key with keyOf. Setters flush after the write, so a
 * value does not wait for a later save, at the cost of a flush per call.
 */
#include "Core/SaveManage.h"

#include <string>

#include "engine/files/UserDefault.h"

namespace {
// An identifier outside the table has no key: reads give the default and
// writes are dropped rather than landing under "".
bool keyOf(SAVE_ID id, std::string& key) {
    // The mapping answers an unknown identifier with "", which is what the test below detects.
    key = SaveMapping::getSaveKey(id);
    return !key.empty();
}
}  // namespace

int SaveManage::getIntSave(SAVE_ID id, int defaultValue) {
    std::string key;
    return keyOf(id, key) ? eng::UserDefault::getInstance()->getIntegerForKey(key, defaultValue) : defaultValue;
}

float SaveManage::getFloatSave(SAVE_ID id, float defaultValue) {
    std::string key;
    return keyOf(id, key) ? eng::UserDefault::getInstance()->getFloatForKey(key, defaultValue) : defaultValue;
}

bool SaveManage::getBoolSave(SAVE_ID id, bool defaultValue) {
    std::string key;
    return keyOf(id, key) ? eng::UserDefault::getInstance()->getBoolForKey(key, defaultValue) : defaultValue;
}

void SaveManage::setIntSave(SAVE_ID id, int value) {
    std::string key;
    if (!keyOf(id, key)) return;
    eng::UserDefault::getInstance()->setIntegerForKey(key, value);
    eng::UserDefault::getInstance()->flush();
}

void SaveManage::setFloatSave(SAVE_ID id, float value) {
    std::string key;
    if (!keyOf(id, key)) return;
    eng::UserDefault::getInstance()->setFloatForKey(key, value);
    eng::UserDefault::getInstance()->flush();
}

void SaveManage::setBoolSave(SAVE_ID id, bool value) {
    std::string key;
    if (!keyOf(id, key)) return;
    eng::UserDefault::getInstance()->setBoolForKey(key, value);
    eng::UserDefault::getInstance()->flush();
}

void SaveManage::resetSelectionOnQuit() {
    // Only SAVE_SEL_ROLE is reset; SAVE_CURR_ROLE keeps its 5. With nothing saved the default 0
    // leaves both alone.
    if (getIntSave(SAVE_CURR_ROLE, 0) == 5) setIntSave(SAVE_SEL_ROLE, 0);
}
