#pragma once
// The run-time state of one run of the game: the loaded tables, the chosen
// patient and vehicle, which tools are used up in the current treatment, the
// decoration choices, the flags screens leave for each other, and the
// unlocking of the next patient.
#include <string>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace eng {
class Armature;
}
class AniList;
class ItemList;
class MonsterList;
class Role;
class RoleList;

enum EItemUseType {
    ITEM_USE_NONE = 0,
    ITEM_USE_USING = 1,
    ITEM_USE_DONE = 2,
};

// One accelerometer sample.
struct PlayerAcceleration {
    double x = 0, y = 0, z = 0, timestamp = 0;
};

// The nine band-aid pictures and the nine adornments of the drawing phase.
extern const char* const g_strBandAid[9];
extern const char* const g_strAdronImg[9];

class Player : public eng::Ref {
public:
    static const int ITEM_COUNT = 25;
    static const int ROLE_LAST = 5;

    Player();
    ~Player() override;

    // Builds the tool, animation and patient tables (applying the stored
    // unlocks) and an empty symptom table.
    bool init();

    ItemList* getItemList() const { return m_pItemList; }
    AniList* getAniList() const { return m_pAniList; }
    RoleList* getRoleList() const { return m_pRoleList; }
    MonsterList* getMonsterList() const { return m_pMonsterList; }

    // The chosen patient's record, or null.
    Role* getCurrRole() const;
    int getCurrRoleIndex() const { return m_nCurrRole; }
    void setCurrRoleIndex(int index) { m_nCurrRole = index; }

    // Tools that must be used to the end for the treatment to be complete.
    void setItemNum(int count) { m_nItemNum = count; }
    int getItemNum() const { return m_nItemNum; }
    void initUseArr(EItemUseType use);
    // ITEM_USE_NONE for an index outside 0-24.
    EItemUseType getItemUse(int index) const;
    // Ignored outside 0-24. Marking a tool done posts "onNoteButtonCallback"
    // once the done tools reach the tool count.
    void setItemUse(int index, EItemUseType use);
    bool getAllItemUse() const;
    void releaseMonsterList();

    // The armature of an animation id (its file registered first), or null.
    eng::Armature* getAnimationArmature(int aniId) const;
    // The movement to play for an animation id, or null.
    const char* getAnimationName(int aniId) const;

    int getBandAidIndex() const { return m_nBandAidIndex; }
    void setBandAidIndex(int index) { m_nBandAidIndex = index; }
    int getAdornIndex() const { return m_nAdornIndex; }
    void setAdornIndex(int index) { m_nAdornIndex = index; }
    int getPictureIndex() const { return m_nPictureIndex; }
    void setPictureIndex(int index) { m_nPictureIndex = index; }
    int getBrushIndex() const { return m_nBrushIndex; }
    void setBrushIndex(int index) { m_nBrushIndex = index; }
    // The picture of the chosen band-aid / adornment (the first one for an
    // index outside 0-8).
    const char* getBandAidImg() const;
    const char* getAdornImg() const;
    // Where the chosen adornment sits on the patient; an index outside 0-8
    // goes back to 0 first.
    eng::Vec2 getAdornPos();

    int getTipItem() const { return m_nTipItem; }
    void setTipItem(int item) { m_nTipItem = item; }

    int getUnlockRole() const { return m_nUnlockRole; }
    void setUnlockRole(int index) { m_nUnlockRole = index; }
    int getUnlockCar() const { return m_nUnlockCar; }
    void setUnlockCar(int index) { m_nUnlockCar = index; }
    int getCurrCar() const { return m_nCurrCar; }
    void setCurrCar(int index) { m_nCurrCar = index; }

    void getDrawColor(double& r, double& g, double& b) const { r = m_dDrawR; g = m_dDrawG; b = m_dDrawB; }
    void setDrawColor(double r, double g, double b) { m_dDrawR = r; m_dDrawG = g; m_dDrawB = b; }

    bool isCar4UnlockedByVideo() const { return m_bCar4Video; }
    void setCar4UnlockedByVideo(bool on) { m_bCar4Video = on; }
    bool isCar5UnlockedByVideo() const { return m_bCar5Video; }
    void setCar5UnlockedByVideo(bool on) { m_bCar5Video = on; }
    bool isHomePromptAd() const { return m_bHomePromptAd; }
    void setHomePromptAd(bool on) { m_bHomePromptAd = on; }
    bool isBackKeyPrompt() const { return m_bBackKeyPrompt; }
    void setBackKeyPrompt(bool on) { m_bBackKeyPrompt = on; }

    // Marks the current patient finished and opens the next one.
    void openLockNextRole();
    void SetUnlockRoleAniStatus(bool played);
    void SetUnlockCarNumStatus(int count);

    // Shake detection (started by the first sample, stopped by stopAcc).
    void useAcc(const PlayerAcceleration& sample);
    void stopAcc();
    bool isShake(const PlayerAcceleration& sample) const;
    bool isShakeDetectionOn() const { return m_dShakeStart != -1.0; }

    void onTimer(float) {}

private:
    int m_nItemNum = 0;
    ItemList* m_pItemList = nullptr;
    AniList* m_pAniList = nullptr;
    RoleList* m_pRoleList = nullptr;
    int m_nBandAidIndex = 0;
    int m_nAdornIndex = 0;
    int m_nPictureIndex = 0;
    int m_nBrushIndex = 0;
    int m_nTipItem = -1;
    MonsterList* m_pMonsterList = nullptr;
    int m_nCurrRole = 0;
    int m_nUnlockRole = -1;
    int m_nUnlockCar = -1;
    int m_nCurrCar = 0;
    double m_dDrawR = 1.0, m_dDrawG = 0.0, m_dDrawB = 0.0;
    bool m_bCar4Video = false;
    bool m_bCar5Video = false;
    bool m_bHomePromptAd = true;
    bool m_bBackKeyPrompt = true;
    PlayerAcceleration m_shakeReference;
    double m_dShakeStart = -1.0;
    EItemUseType m_aItemUse[ITEM_COUNT];

    void releaseTables();
};
