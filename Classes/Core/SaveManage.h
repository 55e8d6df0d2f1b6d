#pragma once
// Reads and writes the game's persisted settings by SAVE_ID. Every write is
// flushed to disk at once.
#include "Core/SaveMapping.h"
#include "Core/Singleton.h"

class SaveManage : public qiv::Singleton<SaveManage, qiv::RefSingletonBase> {
public:
    SaveManage() = default;
    ~SaveManage() override = default;

    int getIntSave(SAVE_ID id, int defaultValue);
    float getFloatSave(SAVE_ID id, float defaultValue);
    bool getBoolSave(SAVE_ID id, bool defaultValue);

    void setIntSave(SAVE_ID id, int value);
    void setFloatSave(SAVE_ID id, float value);
    void setBoolSave(SAVE_ID id, bool value);

    // Run at shutdown: when the last patient (index 5) was the one chosen,
    // the next run starts its selection at patient 0 again.
    void resetSelectionOnQuit();
};
