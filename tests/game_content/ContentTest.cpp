// The shipped configuration, loaded through the game's own tables: every
// patient can be treated to the end and every animation id resolves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Entity/AniList.h"
#include "Entity/ConfigDataCenter.h"
#include "Entity/EntityMgr.h"
#include "Entity/ItemList.h"
#include "Entity/JsonReader.h"
#include "Entity/MonsterList.h"
#include "Entity/Player.h"
#include "Entity/RoleList.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "engine/scene/Director.h"

namespace {

// This patient's role record lists nine tools; the four fracture tools 15 to 18 come on top, which
// makes 13.
const int kFracturePatient = 2;
// Animation ids the code plays by number.
const int kFixedAnimations[] = {16, 73, 74, 75, 76, 77, 78, 79, 80, 81, 300, 302, 303, 306, 307, 308};
// Tools that glide to the spot and work by themselves: one step per contact.
const std::set<int> kWorkByThemselves = {0, 1, 4, 10, 11, 12, 13, 16, 17, 18, 21};
// Tool -> the tool that must be done first.
const std::map<int, int> kPredecessor = {{9, 8}, {23, 22}, {16, 15}, {17, 16}, {18, 17}};

// The tables are loaded once and shared by all the tests through static members. The player's
// current role and spot list change with each call of spotsOf, so a test must not rely on what
// another one left there.
class ContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // mkdtemp writes the unique ending into this array, so it has to be a writable buffer and
        // not a string literal.
        char pattern[] = "/tmp/tavrin_content_XXXXXX";
        userDir_ = mkdtemp(pattern);
        eng::FileUtils::getInstance()->setResourceRoot("");  // the shipped assets
        eng::FileUtils::getInstance()->setWritablePath(userDir_);
        // Comes after the writable path is set, so the next instance is created when the path
        // already points to the new, empty directory.
        eng::UserDefault::destroyInstance();  // no unlocks stored
        eng::setLogQuiet(true);
        // The sink is in place before the player is created, so complaints made while the player
        // is being built are collected too.
        eng::setLogSink([](eng::LogPriority, const std::string& line) { lines_.push_back(line); });
        player_ = EntityMgr::instance()->createPlayer();
    }
    static void TearDownTestSuite() {
        EntityMgr::destroyInstance();
        ConfigDataCenter::destroyInstance();
        JsonReader::destroyInstance();
        eng::UserDefault::destroyInstance();
        // The path is cleared before the directory behind it is deleted below.
        eng::FileUtils::getInstance()->setWritablePath("");
        eng::Director::reset();
        eng::setLogSink(nullptr);
        eng::setLogQuiet(false);
        if (std::system(("rm -rf '" + userDir_ + "'").c_str()) != 0) ADD_FAILURE();
    }

    // The spots of one patient, as the treatment scene builds them.
    static MonsterList* spotsOf(int patient) {
        // The old list is released first, then the role is chosen, then the new list is filled for
        // that role. Don't keep a list or spot from an earlier call: the next call releases it.
        player_->releaseMonsterList();
        player_->setCurrRoleIndex(patient);
        player_->getMonsterList()->initMonsterList();
        return player_->getMonsterList();
    }
    // The later tests use the result without a null check and so depend on ids 0 to 24 all being
    // present.
    static const Item* tool(int id) { return player_->getItemList()->getItemByID(id); }

    static std::string userDir_;
    static std::vector<std::string> lines_;
    // Comes from EntityMgr and is not deleted here; the teardown destroys EntityMgr instead.
    static Player* player_;
};
std::string ContentTest::userDir_;
std::vector<std::string> ContentTest::lines_;
Player* ContentTest::player_ = nullptr;

TEST_F(ContentTest, EveryFileLoadsWithoutComplaint) {
    for (const char* file : {"Config/Item.json", "Config/Role.json", "Config/Ani.json", "Config/messageBox.json"})
        EXPECT_NE(JsonReader::instance()->open(file), nullptr) << file;
    // Building the spots of all six patients makes any complaint about their data reach the log
    // before it is checked below. The log is not cleared between tests, so lines from the suite's
    // setup count as well.
    for (int i = 0; i < 6; ++i) spotsOf(i);
    for (const std::string& line : lines_) ADD_FAILURE() << "logged while loading: " << line;
}

TEST_F(ContentTest, TwentyFiveToolsWithUsableRecords) {
    // Exactly 25 records, together with finding each id from 0 to 24 below, means the ids have no
    // gaps and no duplicates.
    ASSERT_EQ(player_->getItemList()->getItems().size(), 25u);
    for (int id = 0; id < 25; ++id) {
        const Item* t = tool(id);
        ASSERT_NE(t, nullptr) << id;
        // The spot test relies on this match: it asks for the spots of type t when it wants those
        // of tool t.
        EXPECT_EQ(t->getMonsterTpye(), id) << "a tool treats the spots of its own type";
        EXPECT_EQ(t->getAniIDs().size(), 4u) << id;
        ASSERT_EQ(t->getSoundIDs().size(), 3u) << id;
        for (int sound : t->getSoundIDs()) EXPECT_TRUE(sound >= -1 && sound < 52) << id;
        EXPECT_GE(t->getProcessId(), -1) << id;
        EXPECT_LE(t->getProcessId(), 17) << id;
        EXPECT_TRUE(t->getRoleAniType() >= 0 && t->getRoleAniType() <= 5) << id;
        EXPECT_GT(t->getTrigger().size.width, 0) << id;
        const eng::Rect range = t->getMoveRange();
        EXPECT_TRUE(range.origin.x >= 0 && range.getMaxX() <= 640 && range.origin.y >= 0 && range.getMaxY() <= 960) << id;
        EXPECT_FALSE(t->getImage().empty()) << id;
        // Tool 18 is a fracture tool as well, but its scene is -1 and not 0. The scene is half of
        // the key under which the spots are looked up, so a wrong value here makes a tool's spots
        // impossible to find.
        EXPECT_EQ(t->getScene(), (id >= 15 && id <= 17) ? 0 : -1) << id;
    }
}

TEST_F(ContentTest, PatientsOpenInOrderAndListTheirToolsInStages) {
    std::set<int> usedSomewhere;
    for (int patient = 0; patient < 6; ++patient) {
        const Role* role = player_->getRoleList()->getRoleByID(patient);
        ASSERT_NE(role, nullptr) << patient;
        // Only patient 0 starts open. This holds because the setup begins with an empty user
        // store; stored unlocks could change the result.
        EXPECT_EQ(role->isLock(), patient != 0) << patient;
        EXPECT_EQ(role->getAniIDs().size(), 6u) << patient;
        const std::vector<int>& tools = role->getItemID();
        EXPECT_EQ(tools.size(), patient == kFracturePatient ? 9u : 11u) << patient;
        EXPECT_EQ(std::set<int>(tools.begin(), tools.end()).size(), tools.size()) << "a tool listed twice: " << patient;
        for (size_t i = 0; i < tools.size(); ++i) {
            const int t = tools[i];
            usedSomewhere.insert(t);
            EXPECT_TRUE(t >= 0 && t <= 24) << patient;
            EXPECT_FALSE(t >= 15 && t <= 18) << "the fracture tools live on the prop panel";
            // Comparing two conditions checks both directions: tool 14 must be the last entry of
            // patient 2, at index 8 of 9, and must not appear anywhere else in the lists.
            EXPECT_EQ(t == 14, patient == kFracturePatient && i == tools.size() - 1) << patient;
            auto before = kPredecessor.find(t);
            if (before != kPredecessor.end()) {
                auto at = std::find(tools.begin(), tools.end(), before->second);
                // With tool 8 at index 3 and tool 9 at index 5 the check passes, as 3 < 5; a
                // missing tool 8 fails it. Of the pairs in the table only 9 after 8 and 23 after
                // 22 matter here, since tools 16 to 18 are not allowed in these lists.
                EXPECT_TRUE(at != tools.end() && size_t(at - tools.begin()) < i)
                    << "patient " << patient << " lists tool " << t << " before its predecessor";
            }
        }
        if (patient >= 4) {
            EXPECT_NE(std::find(tools.begin(), tools.end(), 20), tools.end()) << "roles 4 and 5 wake with tool 20";
        }
        EXPECT_FALSE(role->getCompleteImg().empty());
        EXPECT_FALSE(role->getUnderwearImg().empty());
    }
    // The check above keeps these four out of every list, so they are added by hand. The lists
    // must supply the other 21 to reach 25.
    for (int t = 15; t <= 18; ++t) usedSomewhere.insert(t);
    EXPECT_EQ(usedSomewhere.size(), 25u) << "every tool is used by some patient";
}

TEST_F(ContentTest, EveryToolOfEveryPatientHasSpotsThatCanBeFinished) {
    for (int patient = 0; patient < 6; ++patient) {
        // A copy, because the fracture tools are appended to it and the role's own list must stay
        // as loaded.
        std::vector<int> tools = player_->getRoleList()->getRoleByID(patient)->getItemID();
        if (patient == kFracturePatient) tools.insert(tools.end(), {15, 16, 17, 18});
        MonsterList* spots = spotsOf(patient);
        // Counts every spot in every scene, whichever tool it belongs to, for comparison with the
        // spots the tools reach. If a patient has 31 spots and the tools reach 30, one spot could
        // never be treated.
        size_t spotCount = 0;
        for (const auto& scene : spots->getScenes())
            for (const auto& type : scene.second) spotCount += type.second.size();

        size_t treated = 0;
        for (int t : tools) {
            const MonsterVec* list = spots->getMonsters(tool(t)->getScene(), t);
            ASSERT_NE(list, nullptr) << "patient " << patient << ", tool " << t << " has no spot";
            treated += list->size();
            const int process = tool(t)->getProcessId();
            for (const auto& spot : *list) {
                const int done = spot->getDoneNum();
                // This case is tested first, so it also decides for tools in kWorkByThemselves:
                // with process -1 or 14 they need -1 and not 1.
                if (process == -1 || process == 14) {
                    EXPECT_EQ(done, -1) << "completes without counting: " << t;
                } else if (kWorkByThemselves.count(t)) {
                    EXPECT_EQ(done, 1) << "one step per contact: patient " << patient << ", tool " << t;
                } else {
                    EXPECT_GE(done, 1) << "patient " << patient << ", tool " << t;
                }
                EXPECT_NE(spot->getPicture(), "null") << "a spot without a picture ignores hits: " << t;
                if (t == 5 || t == 15) {
                    EXPECT_TRUE(spot->getFlag() >= 0 && spot->getFlag() <= 2) << t;
                }
            }
            // Tools 20 and 23 count hits on one spot against fixed totals of 3 and 4.
            if (t == 20 || t == 23) {
                ASSERT_EQ(list->size(), 1u) << t;
                EXPECT_EQ(list->front()->getDoneNum(), t == 20 ? 3 : 4);
            }
            // The flags lie between 0 and 2, so different places also mean at most three pieces.
            // Flags 0, 1, 2 give three places for three spots; 0, 1, 1 give only two and fail.
            if (t == 5 || t == 15) {
                std::set<int> places;
                for (const auto& spot : *list) places.insert(spot->getFlag());
                EXPECT_EQ(places.size(), list->size()) << "two pieces on one tray place: " << t;
            }
        }
        EXPECT_EQ(treated, spotCount) << "patient " << patient << " has spots no tool of theirs treats";
        EXPECT_EQ(tools.size(), patient == kFracturePatient ? 13u : 11u) << "the level's tool count";
    }
}

TEST_F(ContentTest, EveryAnimationIdResolvesOnTheRightArmature) {
    const AniList* anis = player_->getAniList();
    // Each id keeps only the last place that asked for it, so a failure names one user of the
    // animation even when there are several.
    std::map<int, std::string> needed;  // id -> where it is used
    auto need = [&](int id, const std::string& where) {
        // Id 0 counts as no animation and is not looked up.
        if (id != 0) needed[id] = where;
    };
    for (int id : kFixedAnimations) need(id, "code");
    for (int t = 0; t < 25; ++t)
        for (int a : tool(t)->getAniIDs()) need(a, "tool " + std::to_string(t));
    for (int patient = 0; patient < 6; ++patient) {
        for (int a : player_->getRoleList()->getRoleByID(patient)->getAniIDs()) need(a, "patient " + std::to_string(patient));
        // Only ids and text are kept from the spots, so the list may be replaced when the next
        // patient's turn comes.
        for (const auto& scene : spotsOf(patient)->getScenes())
            for (const auto& type : scene.second)
                for (const auto& spot : type.second) need(spot->getAniID(), "a spot of patient " + std::to_string(patient));
    }
    for (const auto& use : needed) {
        const Ani* ani = anis->getAniByID(use.first);
        // Has to stop the test, because the lambda below uses the record it finds without a null
        // check.
        ASSERT_NE(ani, nullptr) << "animation " << use.first << " used by " << use.second;
        EXPECT_FALSE(ani->getFilePath().empty() || ani->getFileName().empty() || ani->getAniName().empty()) << use.first;
    }
    // The phases of a tool and the expressions of a patient are movements of one armature.
    auto armature = [&](int id) { return anis->getAniByID(id)->getFileName(); };
    for (int t = 0; t < 25; ++t) {
        const std::vector<int>& ids = tool(t)->getAniIDs();
        // Every id is compared with the first one, which is enough to show that they all share one
        // armature.
        for (int a : ids) EXPECT_EQ(armature(a), armature(ids[0])) << "tool " << t << ", animation " << a;
    }
    // These ids are played by number and appear in the code's fixed list, so nothing in the tool's
    // own record ties them to the armature of tool 23.
    for (int a = 73; a <= 77; ++a) EXPECT_EQ(armature(a), armature(tool(23)->getAniID(ITEM_ANI_TOUCH))) << a;
    for (int patient = 0; patient < 6; ++patient) {
        const std::vector<int>& ids = player_->getRoleList()->getRoleByID(patient)->getAniIDs();
        for (int a : ids) EXPECT_EQ(armature(a), armature(ids[0])) << "patient " << patient;
    }
    // The same movement and file that the front asset tests play, so this ties the number 300 to
    // the home screen's start animation.
    EXPECT_EQ(anis->getAniByID(300)->getAniName(), "Ani_start");
    EXPECT_EQ(anis->getAniByID(300)->getFilePath(), "Ani/GameAnimation.json");
}

TEST_F(ContentTest, MessagesForThePhotoAndTheWayHome) {
    const rapidjson::Value& messages = ConfigDataCenter::instance()->messageBox();
    ASSERT_TRUE(messages.IsObject());
    for (const char* id : {"Item1", "Item2", "Item3"}) {
        // Must stop the test: rapidjson requires the member to exist before it is indexed, and the
        // value to be a string before its length is read.
        ASSERT_TRUE(messages.HasMember(id) && messages[id].IsString()) << id;
        // The length is in bytes of the stored text, not in characters, so text outside ASCII
        // passes with fewer than six characters.
        EXPECT_GT(messages[id].GetStringLength(), 5u) << id;
    }
}

}  // namespace
