/*
 * Gives settings their storage keys; changing a key text would leave values saved under the old
 * one unread.
 */
#include "Core/SaveMapping.h"

#include "engine/base/Log.h"

const char* SaveMapping::getSaveKey(SAVE_ID id) {
    switch (id) {
        case SAVE_IS_SOUND_ON: return "IS_SOUND_ON";
        case SAVE_CURR_ROLE: return "CURR_ROLE";
        case SAVE_SEL_ROLE: return "SEL_ROLE";
    }
    eng::logError("SaveMapping: no key for setting %d", int(id));
    return "";
}
