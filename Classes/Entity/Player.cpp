/*
 * Holds the game's run-time state and ties the config tables to the saved progress. init() must
 * run before the tables are of use; until then their pointers are null, and the methods here that
 * read them check for that. Treatment progress is an array of tool states whose completion is
 * announced by a notification. Finishing a patient is written to UserDefault under keys from
 * RoleList, which reads them back when it is rebuilt.
 */
#include "Entity/Player.h"

#include <cmath>

#include "Entity/AniList.h"
#include "Entity/ConfigDataCenter.h"
#include "Entity/ItemList.h"
#include "Entity/MonsterList.h"
#include "Entity/RoleList.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/files/UserDefault.h"

const char* const g_strBandAid[9] = {
    "Ani/chuangketie_01.png", "Ani/chuangketie_02.png", "Ani/chuangketie_03.png",
    "Ani/chuangketie_04.png", "Ani/chuangketie_05.png", "Ani/chuangketie_06.png",
    "Ani/chuangketie_07.png", "Ani/chuangketie_08.png", "Ani/chuangketie_09.png",
};
const char* const g_strAdronImg[9] = {
    "Ani/prop_adorn_01.png", "Ani/prop_adorn_02.png", "Ani/prop_adorn_03.png",
    "Ani/prop_adorn_04.png", "Ani/prop_adorn_05.png", "Ani/prop_adorn_06.png",
    "Ani/prop_adorn_07.png", "Ani/prop_adorn_08.png", "Ani/prop_adorn_09.png",
};

namespace {
// Offsets from the patient's anchor at which each adornment sits.
const eng::Vec2 kAdornPos[9] = {
    {25, 50}, {-25, 50}, {-190, 147}, {-190, 147}, {142, 79}, {0, 220}, {-164, -204}, {-15, 15}, {-218, 50},
};

// Crash reports group the assertion line by its place, which stays fixed.
const char* const kAssertSource = "Classes/Entity/Player";
const int kGetAnimationArmatureLine = 113;

// The shake threshold is a float in the accelerometer's units.
const double kShakeThreshold = double(0.9f);

// The 9 is the length of g_strBandAid, g_strAdronImg and kAdornPos; all three must change together
// with it.
bool validPictureIndex(int index) { return index >= 0 && index < 9; }

template <class T>
void releaseRef(T*& p) {
    // Nulling the pointer lets releaseTables() run again, from init() or the destructor, without a
    // second release of the same object.
    if (p) p->release();
    p = nullptr;
}
}  // namespace

Player::Player() {
    // The array has no initializer of its own, so without this loop getItemUse() would read
    // indeterminate values.
    for (EItemUseType& use : m_aItemUse) use = ITEM_USE_NONE;
}

Player::~Player() { releaseTables(); }

void Player::releaseTables() {
    releaseRef(m_pItemList);
    releaseRef(m_pAniList);
    releaseRef(m_pRoleList);
    releaseRef(m_pMonsterList);
}

bool Player::init() {
    // Repeated init() calls drop the old tables first. The tool states, the chosen patient and the
    // other choices are left as they were.
    releaseTables();
    ConfigDataCenter* config = ConfigDataCenter::instance();
    m_pItemList = new ItemList(config->item());
    m_pAniList = new AniList(config->animation());
    m_pRoleList = new RoleList(config->role());
    // Left empty because its contents depend on the patient chosen later;
    // MonsterList::initMonsterList() loads them.
    m_pMonsterList = new MonsterList();
    return true;
}

Role* Player::getCurrRole() const { return m_pRoleList ? m_pRoleList->getRoleByID(m_nCurrRole) : nullptr; }

void Player::initUseArr(EItemUseType use) {
    for (EItemUseType& entry : m_aItemUse) entry = use;
}

EItemUseType Player::getItemUse(int index) const {
    if (index < 0 || index >= ITEM_COUNT) return ITEM_USE_NONE;
    return m_aItemUse[index];
}

void Player::setItemUse(int index, EItemUseType use) {
    if (index < 0 || index >= ITEM_COUNT) return;
    m_aItemUse[index] = use;
    // The state is stored first so that the count includes it. With a tool count of 3 and two
    // tools done, marking a third gives 3 >= 3 and posts; marking one more posts again.
    if (use == ITEM_USE_DONE && getAllItemUse()) {
        eng::NotificationCenter::getInstance()->postNotification("onNoteButtonCallback");
    }
}

bool Player::getAllItemUse() const {
    int used = 0;
    for (EItemUseType use : m_aItemUse) {
        if (use != ITEM_USE_NONE) ++used;
    }
    return used >= m_nItemNum;
}

void Player::releaseMonsterList() {
    if (m_pMonsterList) m_pMonsterList->releaseMonsterList();
}

eng::Armature* Player::getAnimationArmature(int aniId) const {
    Ani* ani = m_pAniList ? m_pAniList->getAniByID(aniId) : nullptr;
    if (!ani) return nullptr;
    // create() is given only the name, so the file has to be registered before it.
    eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(ani->getFilePath());
    eng::Armature* armature = eng::Armature::create(ani->getFileName());
    if (!armature) {
        eng::logAssert(kAssertSource, "getAnimationArmature", kGetAnimationArmatureLine);
        return nullptr;
    }
    return armature;
}

const char* Player::getAnimationName(int aniId) const {
    Ani* ani = m_pAniList ? m_pAniList->getAniByID(aniId) : nullptr;
    return ani ? ani->getAniName().c_str() : nullptr;
}

const char* Player::getBandAidImg() const {
    return g_strBandAid[validPictureIndex(m_nBandAidIndex) ? m_nBandAidIndex : 0];
}

const char* Player::getAdornImg() const {
    return g_strAdronImg[validPictureIndex(m_nAdornIndex) ? m_nAdornIndex : 0];
}

eng::Vec2 Player::getAdornPos() {
    // Unlike getAdornImg(), which only substitutes picture 0, this stores the correction: index 12
    // becomes 0, the result is {25, 50}, and getAdornIndex() then returns 0.
    if (!validPictureIndex(m_nAdornIndex)) m_nAdornIndex = 0;
    return kAdornPos[m_nAdornIndex];
}

void Player::openLockNextRole() {
    // The key belongs to the patient just finished, not to the one being opened. Finishing patient
    // 0 sets "boy_IsOpen", which RoleList::reloadIsLock(1) looks up on the next load.
    const char* key = RoleList::getUnlockKey(m_nCurrRole);
    if (!key) {
        eng::logError("Player: patient %d has no unlock key; nothing unlocked", m_nCurrRole);
        return;
    }
    eng::UserDefault* store = eng::UserDefault::getInstance();
    store->setBoolForKey(key, true);
    store->flush();
    // The last patient's key is still saved above, but there is no patient 6 to open.
    if (m_nCurrRole == ROLE_LAST) return;
    Role* next = m_pRoleList ? m_pRoleList->getRoleByID(m_nCurrRole + 1) : nullptr;
    // The isLock() test makes a replay harmless: when the next patient is already open,
    // m_nUnlockRole keeps its value and does not report a new unlock.
    if (store->getBoolForKey(key, false) && next && next->isLock()) {
        m_nUnlockRole = m_nCurrRole + 1;
        next->setLock(false);
    }
}

void Player::SetUnlockRoleAniStatus(bool played) {
    eng::UserDefault* store = eng::UserDefault::getInstance();
    store->setBoolForKey("RoleUnlockAniIsPlay", played);
    store->flush();
}

void Player::SetUnlockCarNumStatus(int count) {
    eng::UserDefault* store = eng::UserDefault::getInstance();
    store->setIntegerForKey("UnlockCarNum", count);
    store->flush();
}

void Player::useAcc(const PlayerAcceleration& sample) {
    // Only the first sample after stopAcc() becomes the reference; later ones are ignored, so
    // isShake() compares with that fixed sample and not with the previous one.
    if (isShakeDetectionOn()) return;
    m_shakeReference = sample;
    m_dShakeStart = sample.timestamp;
}

void Player::stopAcc() { m_dShakeStart = -1.0; }

bool Player::isShake(const PlayerAcceleration& sample) const {
    // Only the y axis counts, in either direction: a reference of 0.1 and a sample of 1.05 differ
    // by 0.95, which passes 0.9, while 0.8 does not.
    return isShakeDetectionOn() && std::fabs(m_shakeReference.y - sample.y) > kShakeThreshold;
}
