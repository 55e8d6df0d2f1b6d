// The player state: tool use and its notification, the unlock chain through
// the six patients, decorations, shake detection and the armature helpers.
#include <gtest/gtest.h>

#include <string>

#include "DataFixture.h"
#include "Entity/EntityMgr.h"
#include "Entity/MonsterList.h"
#include "Entity/Player.h"
#include "Entity/RoleList.h"
#include "engine/anim/Armature.h"
#include "engine/events/NotificationCenter.h"
#include "engine/files/UserDefault.h"

namespace {

// Supplies the small role, item and animation tables that a player needs and counts the note
// notifications. The tables have to be written before the first createPlayer(), because loaded
// files stay cached.
class PlayerTest : public datatest::DataTest {
protected:
    void SetUp() override {
        datatest::DataTest::SetUp();
        // Only role 0 starts unlocked, so every later patient has to be opened by the unlock
        // chain.
        writeAsset("Config/Role.json", R"([{"ID": 0, "Lock": 0}, {"ID": 1, "Lock": 1}, {"ID": 2, "Lock": 1},
                                            {"ID": 3, "Lock": 1}, {"ID": 4, "Lock": 1}, {"ID": 5, "Lock": 1}])");
        writeAsset("Config/Item.json", "[]");
        // Both rows name the same file, but only the armature of row 16 exists in it. Row 17
        // therefore gets past the table lookup and fails at the armature.
        writeAsset("Config/Ani.json", R"([{"ID": 16, "FilePath": "Ani/Test.json", "FileName": "TestArmature", "AniName": "Ani_idle"},
                                           {"ID": 17, "FilePath": "Ani/Test.json", "FileName": "NoSuchArmature", "AniName": "x"}])");
        writeAsset("Ani/Test.json", R"({"armatures": [{"name": "TestArmature", "bones": [{"name": "b"}],
                                        "movements": [{"name": "Ani_idle", "duration": 4, "loop": true}]}]})");
        // Registered under this, the key by which TearDown removes it again.
        eng::NotificationCenter::getInstance()->addObserver(this, [this](eng::Ref*) { ++notes_; },
                                                            "onNoteButtonCallback");
    }
    void TearDown() override {
        // Has to come before the base TearDown, which destroys the notification center. The
        // callback also writes to notes_, so it must not outlive the fixture.
        eng::NotificationCenter::getInstance()->removeAllObservers(this);
        datatest::DataTest::TearDown();
    }
    // The player of a fresh run: settings and tables loaded again.
    Player* newRun() {
        // Deleting EntityMgr takes the old player with it, so pointers from the run before are
        // dead and callers must continue with the returned one.
        EntityMgr::destroyInstance();
        restartSettings();
        return EntityMgr::instance()->createPlayer();
    }
    int notes_ = 0;
};

TEST_F(PlayerTest, FreshPlayerDefaults) {
    Player* player = EntityMgr::instance()->createPlayer();
    // A second call hands back the existing player instead of replacing it.
    EXPECT_EQ(EntityMgr::instance()->createPlayer(), player);
    EXPECT_EQ(player->getTipItem(), -1);
    EXPECT_EQ(player->getUnlockRole(), -1);
    EXPECT_EQ(player->getUnlockCar(), -1);
    double r, g, b;
    player->getDrawColor(r, g, b);
    EXPECT_EQ(r, 1.0);
    EXPECT_EQ(g + b, 0.0);
    EXPECT_TRUE(player->isHomePromptAd());
    EXPECT_TRUE(player->isBackKeyPrompt());
    ASSERT_NE(player->getCurrRole(), nullptr);
    EXPECT_EQ(player->getCurrRole()->getID(), 0);
    ASSERT_NE(player->getMonsterList(), nullptr);
    EXPECT_TRUE(player->getMonsterList()->getScenes().empty());
    EntityMgr::instance()->clearPlayer();
    EXPECT_EQ(EntityMgr::instance()->getPlayer(), nullptr);
}

TEST_F(PlayerTest, AllToolsDonePostsTheNoteNotification) {
    Player* player = EntityMgr::instance()->createPlayer();
    player->initUseArr(ITEM_USE_NONE);
    // Sets how many finished tools are needed. Tools 0 to 9 make ten, so nothing is posted until
    // tool 10 is the eleventh.
    player->setItemNum(11);
    for (int tool = 0; tool < 10; ++tool) player->setItemUse(tool, ITEM_USE_DONE);
    EXPECT_EQ(notes_, 0);
    player->setItemUse(10, ITEM_USE_DONE);
    EXPECT_EQ(notes_, 1);
    // Twelve finished tools still meet the limit of 11, so the check is "at least", and observers
    // must cope with more than one notification.
    player->setItemUse(11, ITEM_USE_DONE);  // a twelfth tool posts again
    EXPECT_EQ(notes_, 2);
    player->setItemUse(12, ITEM_USE_USING);  // only "done" posts
    EXPECT_EQ(notes_, 2);

    // Writes outside the array are dropped, and reads outside it answer ITEM_USE_NONE, so an
    // invalid index looks like an unused tool.
    player->setItemUse(25, ITEM_USE_DONE);   // outside the array: ignored
    player->setItemUse(-1, ITEM_USE_DONE);
    EXPECT_EQ(notes_, 2);
    EXPECT_EQ(player->getItemUse(25), ITEM_USE_NONE);
    EXPECT_EQ(player->getItemUse(-1), ITEM_USE_NONE);
    EXPECT_EQ(player->getItemUse(10), ITEM_USE_DONE);

    // Filling the array again forgets the finished tools, so a new treatment starts from nothing.
    player->initUseArr(ITEM_USE_NONE);
    EXPECT_FALSE(player->getAllItemUse());
    EXPECT_EQ(player->getItemUse(10), ITEM_USE_NONE);
}

TEST_F(PlayerTest, UnlockChainThroughAllSixPatients) {
    const char* const keys[] = {"boy_IsOpen", "girl_IsOpen", "waiter_IsOpen", "negro_IsOpen", "man_IsOpen", "woman_IsOpen"};
    Player* player = newRun();
    for (int patient = 0; patient < 6; ++patient) {
        // Checked before the patient is treated: the round before must have opened this one, or
        // the rest of the chain would mean nothing.
        ASSERT_FALSE(player->getRoleList()->getRoleByID(patient)->isLock()) << patient;
        player->setCurrRoleIndex(patient);
        // Cleared so that a value read afterwards can only come from openLockNextRole().
        player->setUnlockRole(-1);
        player->SetUnlockRoleAniStatus(false);
        player->openLockNextRole();
        if (patient < 5) {
            EXPECT_EQ(player->getUnlockRole(), patient + 1);
            EXPECT_FALSE(player->getRoleList()->getRoleByID(patient + 1)->isLock());
        } else {
            EXPECT_EQ(player->getUnlockRole(), -1);  // nothing after the last patient
        }
        // What the store kept survives a restart, and the next run opens the same patients.
        player = newRun();
        // Each default is the opposite of the expected value, so a key missing from the file fails
        // the check instead of passing by chance.
        EXPECT_TRUE(eng::UserDefault::getInstance()->getBoolForKey(keys[patient], false)) << patient;
        EXPECT_FALSE(eng::UserDefault::getInstance()->getBoolForKey("RoleUnlockAniIsPlay", true));
        // Finishing a patient opens exactly one more. After patient 2, roles 0 to 3 are open and
        // role 4 is still locked. The second condition stops at role 5, since patient 5 has no
        // successor.
        for (int open = 0; open <= patient + 1 && open < 6; ++open) {
            EXPECT_FALSE(player->getRoleList()->getRoleByID(open)->isLock()) << open;
        }
        // In the last two rounds there is no role left that could still be locked.
        if (patient + 2 < 6) {
            EXPECT_TRUE(player->getRoleList()->getRoleByID(patient + 2)->isLock());
        }
    }
}

TEST_F(PlayerTest, FinishingAPatientAgainKeepsThePendingUnlock) {
    Player* player = EntityMgr::instance()->createPlayer();
    player->openLockNextRole();
    ASSERT_EQ(player->getUnlockRole(), 1);
    player->setUnlockRole(-1);  // the selection screen played the unlock
    player->openLockNextRole();
    // Role 1 is already open by now, so the second call reports nothing new and the unlock is not
    // announced twice.
    EXPECT_EQ(player->getUnlockRole(), -1);
}

TEST_F(PlayerTest, CountersAreFlushed) {
    Player* player = EntityMgr::instance()->createPlayer();
    player->SetUnlockCarNumStatus(3);
    player->SetUnlockRoleAniStatus(true);
    // Dropping the store in memory forces the reads below to go to the file, so they pass only if
    // the setters flushed.
    restartSettings();
    EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("UnlockCarNum", 0), 3);
    EXPECT_TRUE(eng::UserDefault::getInstance()->getBoolForKey("RoleUnlockAniIsPlay", false));
}

TEST_F(PlayerTest, DecorationPicturesAndAdornmentPositions) {
    Player* player = EntityMgr::instance()->createPlayer();
    struct Case {
        int index;
        float x, y;
        int indexAfter;
    };
    // Indices 0 to 8 are kept, and anything outside becomes 0 rather than wrapping around: 12 ends
    // at 0, not at 12 mod 9 = 3.
    const Case cases[] = {{0, 25, 50, 0}, {4, 142, 79, 4}, {8, -218, 50, 8}, {12, 25, 50, 0}, {-1, 25, 50, 0}};
    for (const Case& c : cases) {
        player->setAdornIndex(c.index);
        EXPECT_EQ(player->getAdornPos(), eng::Vec2(c.x, c.y)) << c.index;
        EXPECT_EQ(player->getAdornIndex(), c.indexAfter) << c.index;
    }
    player->setBandAidIndex(8);
    // The index counts from 0 and the picture names from 1, so index 8 is picture 09.
    EXPECT_STREQ(player->getBandAidImg(), "Ani/chuangketie_09.png");
    player->setAdornIndex(2);
    EXPECT_STREQ(player->getAdornImg(), "Ani/prop_adorn_03.png");
    player->setBandAidIndex(40);  // never reads past the table
    EXPECT_STREQ(player->getBandAidImg(), "Ani/chuangketie_01.png");
}

TEST_F(PlayerTest, ShakeDetection) {
    Player* player = EntityMgr::instance()->createPlayer();
    // The samples differ from rest in the second value only: 1.2 - 0.1 = 1.1 is above the limit of
    // 0.9, while 0.95 - 0.1 = 0.85 is not.
    PlayerAcceleration rest{0, 0.1, 0, 10}, shaken{0, 1.2, 0, 11}, small{0, 0.95, 0, 12};
    EXPECT_FALSE(player->isShake(shaken));  // off until the first sample
    player->useAcc(rest);
    EXPECT_TRUE(player->isShake(shaken));
    EXPECT_FALSE(player->isShake(small));   // 0.85 is not above 0.9
    player->useAcc(shaken);                 // the reference stays the first sample
    // Had the second useAcc() replaced the reference, the difference would be 0 and no shake would
    // be seen.
    EXPECT_TRUE(player->isShake(shaken));
    player->stopAcc();
    // Stopping switches detection off again, as before the first sample.
    EXPECT_FALSE(player->isShake(shaken));
}

TEST_F(PlayerTest, ArmatureOfAnAnimationId) {
    Player* player = EntityMgr::instance()->createPlayer();
    // The identifier leads through the animation table to a file and an armature name, and the
    // armature is then built from that file.
    eng::Armature* armature = player->getAnimationArmature(16);
    ASSERT_NE(armature, nullptr);
    EXPECT_STREQ(player->getAnimationName(16), "Ani_idle");

    EXPECT_EQ(player->getAnimationArmature(99), nullptr);  // not in the table: nothing, silently
    EXPECT_EQ(player->getAnimationName(99), nullptr);
    EXPECT_EQ(logged("function:getAnimationArmature"), 0u);

    EXPECT_EQ(player->getAnimationArmature(17), nullptr);  // the file lacks the armature
    // The message is matched word for word, including the number in it, so changing that text in
    // Player breaks this check. Exactly one such line may appear.
    EXPECT_EQ(logged("Classes/Entity/Player function:getAnimationArmature line:113"), 1u);
}

}  // namespace
