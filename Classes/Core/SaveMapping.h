#pragma once
// The settings the game keeps across runs, by identifier, and their keys in
// the user-defaults store.

enum SAVE_ID {
    SAVE_IS_SOUND_ON = 1,  // bool, default true: the sound switch
    SAVE_CURR_ROLE = 2,    // int: the patient chosen last
    SAVE_SEL_ROLE = 3,     // int: the patient chosen last (reset to 0 on quitting after the last one)
};

class SaveMapping {
public:
    // The key of the identifier; "" (with a log line) for a value outside the table.
    static const char* getSaveKey(SAVE_ID id);
};
