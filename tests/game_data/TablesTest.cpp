// The tool, spot, patient and animation tables built from JSON text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataFixture.h"
#include "Entity/AniList.h"
#include "Entity/ItemList.h"
#include "Entity/MonsterList.h"
#include "Entity/RoleList.h"
#include "engine/files/UserDefault.h"

namespace {

// All parses in a test share one document, so a reference returned by an earlier parse shows the
// newest text.
class TablesTest : public datatest::DataTest {
protected:
    rapidjson::Document doc_;
    // Hands back the member document itself, not a copy. A syntax error prints the text and fails
    // the test without stopping it.
    const rapidjson::Value& parse(const std::string& text) {
        doc_.Parse(text.c_str());
        EXPECT_FALSE(doc_.HasParseError()) << text;
        return doc_;
    }
};

// One tool record without the array brackets; the tests add them because the table is built from
// an array of records. Points, rectangles and number lists are strings in braces, and the key
// spellings must stay as they are, since a member that is not found would be logged.
const char* const kTool =
    R"({"ID": 3, "scene": -1, "TriggerTpye": 0, "MonsterTpye": 3, "Image": "tool_yaogao.png",
        "Tips": "NA", "ProgressTips": "progress_yaogao.png", "TipsPos": "{320,820}",
        "Trigger": "{0,0,48,48}", "MoveRange": "{30,60,580,840}", "SoundID": "{3,-1,4}",
        "AniID": "{}", "ConfigPos": "{40,40}", "ProcessId": 4, "RoleAniType": 3})";

TEST_F(TablesTest, ToolRecordReadsEveryMember) {
    ItemList tools(parse(std::string("[") + kTool + "]"));
    const Item* tool = tools.getItemByID(3);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->getImage(), "tool_yaogao.png");
    // "{30,60,580,840}" reads as x, y, width, height, so the third number is the width.
    EXPECT_EQ(tool->getMoveRange().size.width, 580);
    EXPECT_EQ(tool->getConfigPos(), eng::Vec2(40, 40));
    EXPECT_EQ(tool->getSoundIDs(), (std::vector<int>{3, -1, 4}));
    // The 4 stands only in the last position of "{3,-1,4}", so this pins which entry the trigger
    // phase reads.
    EXPECT_EQ(tool->getSoundID(ITEM_SOUND_TRIGGER), 4);
    EXPECT_EQ(tool->getProcessId(), 4);
    EXPECT_EQ(tool->getRoleAniType(), 3);
    // An absent or mistyped member would leave a log line, so an empty log shows that the whole
    // record was understood.
    EXPECT_TRUE(logLines().empty());
}

TEST_F(TablesTest, OutOfRangePhasesLogTheAssertionLine) {
    ItemList tools(parse(std::string("[") + kTool + "]"));
    const Item* tool = tools.getItemByID(3);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->getAniID(ITEM_ANI_TOUCH), 0);  // "{}": no animations
    EXPECT_EQ(logged("Classes/Entity/Item function:getAniID line:40"), 1u);
    // The list has three entries, so 3 is the first index past the end and -1 the first before the
    // start. Since -1 is also a value inside "{3,-1,4}", the result alone does not reveal a bad
    // index; the log count below does.
    EXPECT_EQ(tool->getSoundID(EItemSoundType(3)), -1);
    EXPECT_EQ(tool->getSoundID(EItemSoundType(-1)), -1);
    EXPECT_EQ(logged("Classes/Entity/Item function:getSoundID line:47"), 2u);
}

TEST_F(TablesTest, FirstRecordOfAnIdWinsInEveryTable) {
    // The two records share an ID and differ only in the image, which shows which of them the
    // table kept.
    ItemList tools(parse(R"([{"ID": 1, "Image": "first.png"}, {"ID": 1, "Image": "second.png"}])"));
    ASSERT_NE(tools.getItemByID(1), nullptr);
    EXPECT_EQ(tools.getItemByID(1)->getImage(), "first.png");

    AniList anis(parse(R"([{"ID": 7, "FilePath": "a.json", "FileName": "A", "AniName": "first"},
                           {"ID": 7, "FilePath": "b.json", "FileName": "B", "AniName": "second"}])"));
    ASSERT_NE(anis.getAniByID(7), nullptr);
    EXPECT_EQ(anis.getAniByID(7)->getAniName(), "first");
    EXPECT_EQ(anis.getAniByID(8), nullptr);

    // The first record has no ID. If that were read as 0, it would come first and win over the
    // real patient 0, and the image below would be "no id.png".
    RoleList roles(parse(R"([{"Lock": 0, "completeImg": "no id.png"}, {"ID": 0, "Lock": 0, "completeImg": "first.png"},
                             {"ID": 0, "completeImg": "x.png"}])"));
    ASSERT_NE(roles.getRoleByID(0), nullptr);
    EXPECT_EQ(roles.getRoleByID(0)->getCompleteImg(), "first.png");
}

TEST_F(TablesTest, BrokenMembersAreLoggedAndNeutral) {
    // Three elements: a record with members of the wrong type, a bare number, and a record with
    // nothing but its ID. None of them may stop the rest from loading.
    ItemList tools(parse(R"([{"ID": 2, "scene": "minus one", "SoundID": 5, "Trigger": "{1,2,3,4}"}, 17, {"ID": 0}])"));
    const Item* tool = tools.getItemByID(2);
    ASSERT_NE(tool, nullptr);
    // A text where a number belongs gives 0, not the -1 that other records use for the scene.
    EXPECT_EQ(tool->getScene(), 0);
    EXPECT_TRUE(tool->getSoundIDs().empty());
    EXPECT_EQ(tool->getTrigger().size.height, 4);
    EXPECT_EQ(tool->getImage(), "");
    // The [0] in the message is the position in the array, not the ID, which is 2 here.
    EXPECT_GE(logged("Config/Item.json[0] has a non-integer \"scene\""), 1u);
    EXPECT_GE(logged("Config/Item.json[0] has no \"Image\""), 1u);
    // A stray value is skipped, so it cannot take the place of the real tool 0 after it.
    EXPECT_EQ(logged("ItemList: Config/Item.json[1] is not a tool record with an \"ID\"; skipped"), 1u);
    ASSERT_NE(tools.getItemByID(0), nullptr);
    // Three elements minus the skipped 17.
    EXPECT_EQ(tools.getItems().size(), 2u);

    MonsterList spots;
    // This spot leaves out its position, visibility and step count, so the checks below see the
    // fallbacks, and two of those are deliberately not zero.
    spots.initMonsterList(parse(R"([{"SceneID": -1, "Type": 4, "ID": 0, "Picture": "p.png"}])"));
    const Monster* spot = spots.getMonster(-1, 4, 0);
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->getPos(), eng::Vec2(0, 0));
    EXPECT_TRUE(spot->isVisible());        // a spot that cannot be seen could never be treated
    EXPECT_EQ(spot->getDoneNum(), 1);      // nor one that needs no steps at all
    EXPECT_GE(logged("has no \"DoneNum\"; using 1"), 1u);
}

// Scene -1 has spots a, b and d of type 5 with c of type 3 in between, and scene 2 has only e. IDs
// start again at 0 in each group, so a spot is identified by scene, type and ID together.
const char* const kSpots = R"([
    {"SceneID": -1, "Type": 5, "ID": 0, "Picture": "a.png", "Pos": "{1,2}", "Visible": 1, "DoneNum": 1, "Flag": 0, "Rotation": 0, "AniID": 0, "Zorder": 6},
    {"SceneID": -1, "Type": 5, "ID": 1, "Picture": "b.png", "Pos": "{3,4}", "Visible": 0, "DoneNum": 1, "Flag": 1, "Rotation": 0, "AniID": 0, "Zorder": 6},
    {"SceneID": -1, "Type": 3, "ID": 0, "Picture": "c.png", "Pos": "{5,6}", "Visible": 1, "DoneNum": 5, "Flag": 0, "Rotation": 0, "AniID": 0, "Zorder": 5},
    {"SceneID": -1, "Type": 5, "ID": 2, "Picture": "d.png", "Pos": "{7,8}", "Visible": 1, "DoneNum": 1, "Flag": 2, "Rotation": 15, "AniID": 0, "Zorder": 6},
    {"SceneID": 2, "Type": 5, "ID": 0, "Picture": "e.png", "Pos": "{9,9}", "Visible": 1, "DoneNum": -1, "Flag": 0, "Rotation": 0, "AniID": 260, "Zorder": 4}
])";

// Turns a spot list into picture names, so a failed comparison prints something readable. A null
// list comes out empty like a list without spots; tests that care about the difference compare
// with nullptr themselves.
std::vector<std::string> pictures(const MonsterVec* list) {
    std::vector<std::string> out;
    if (list)
        for (const auto& m : *list) out.push_back(m->getPicture());
    return out;
}

TEST_F(TablesTest, SpotsAreGroupedInFileOrder) {
    MonsterList spots;
    spots.initMonsterList(parse(kSpots));
    EXPECT_EQ(pictures(spots.getMonsters(-1, 5)), (std::vector<std::string>{"a.png", "b.png", "d.png"}));
    EXPECT_EQ(pictures(spots.getMonsters(-1, 3)), (std::vector<std::string>{"c.png"}));
    ASSERT_NE(spots.getMonster(-1, 5, 1), nullptr);
    EXPECT_FALSE(spots.getMonster(-1, 5, 1)->isVisible());
    EXPECT_EQ(spots.getMonster(-1, 5, 2)->getFlag(), 2);
    // A step count of -1 that is present in the file is kept; only an absent one is replaced by 1.
    EXPECT_EQ(spots.getMonster(2, 5, 0)->getDoneNum(), -1);
    EXPECT_EQ(spots.getMonster(-1, 5, 9), nullptr);
    // An unknown scene gives null, not an empty list.
    EXPECT_EQ(spots.getMonsters(0, 5), nullptr);

    spots.initMonsterList(parse(kSpots));  // appends: callers release before re-reading
    // Three spots from each reading make six: unlike the tool, animation and patient tables, the
    // spot lists do not drop repeated IDs.
    EXPECT_EQ(spots.getMonsters(-1, 5)->size(), 6u);
    spots.releaseMonsterList();
    EXPECT_TRUE(spots.getScenes().empty());
}

TEST_F(TablesTest, RemovingSpotsShrinksListsAndScenes) {
    MonsterList spots;
    spots.initMonsterList(parse(kSpots));

    // Removal takes either the spot or its scene, type and ID. It returns the list that is left,
    // or null once that list is gone, so callers must use the result instead of a list pointer
    // they held before.
    MonsterVec* left = spots.removeMonster(spots.getMonster(-1, 5, 1));
    EXPECT_EQ(pictures(left), (std::vector<std::string>{"a.png", "d.png"}));

    // The only spot of scene 2, type 5: the list and the scene go.
    EXPECT_EQ(spots.removeMonster(2, 5, 0), nullptr);
    // With its last list gone, the scene has no entry either, so the lookup gives null and not an
    // empty map.
    EXPECT_EQ(spots.getMonsterType(2), nullptr);
    EXPECT_EQ(spots.removeMonster(2, 5, 0), nullptr);  // gone already

    // The last list of a scene that has others only removes the list.
    EXPECT_EQ(spots.removeMonster(-1, 3, 0), nullptr);
    ASSERT_NE(spots.getMonsterType(-1), nullptr);
    EXPECT_EQ(spots.getMonsterType(-1)->count(3), 0u);

    // Compares the pointers, so it must be the very same list and not an equal copy.
    EXPECT_EQ(spots.removeMonster(-1, 5, 42), spots.getMonsters(-1, 5));  // unknown id: list unchanged
    // Spot b went earlier, so a and d remain. Removing ID 0 leaves d, and removing ID 2 then
    // empties the last list of the last scene.
    spots.removeMonster(-1, 5, 0);
    EXPECT_EQ(spots.removeMonster(-1, 5, 2), nullptr);
    EXPECT_TRUE(spots.getScenes().empty());
}

TEST_F(TablesTest, PatientRecordAndExpressionIndex) {
    RoleList roles(parse(R"([{"ID": 1, "Lock": 1, "Ani": "{210,211,212,213,214,215}", "ItemID": "{12,0,11}",
                             "clothesImg": "girl_clothes.png", "underwearImg": "u.png", "clothesYinImg": "cy.png",
                             "underwearYinImg": "uy.png", "completeImg": "complete_girl.png"}])"));
    const Role* girl = roles.getRoleByID(1);
    ASSERT_NE(girl, nullptr);
    EXPECT_TRUE(girl->isLock());
    EXPECT_EQ(girl->getItemID(), (std::vector<int>{12, 0, 11}));
    // Six animations make 0 to 5 the valid indexes; 5 gives the last one, 215.
    EXPECT_EQ(girl->getAniID(5), 215);
    EXPECT_EQ(girl->getClothesImg(), "girl_clothes.png");
    EXPECT_TRUE(logLines().empty());
    for (int bad : {6, -1}) {
        // Cleared in each round, so that the count of 1 belongs to this index alone.
        clearLog();
        EXPECT_EQ(girl->getAniID(bad), 0) << bad;
        EXPECT_EQ(logged("Classes/Entity/Role function:getAniID line:33"), 1u) << bad;
    }
}

TEST_F(TablesTest, StoredUnlocksOpenTheNextPatientAtLoad) {
    const char* six = R"([{"ID": 0, "Lock": 1}, {"ID": 1, "Lock": 1}, {"ID": 2, "Lock": 1},
                          {"ID": 3, "Lock": 1}, {"ID": 4, "Lock": 1}, {"ID": 5, "Lock": 1}])";
    {
        // Built before any unlock is stored, and gone before the settings change, so it shows the
        // locks of the file by themselves.
        RoleList roles(parse(six));
        for (int i = 0; i < 6; ++i) EXPECT_TRUE(roles.getRoleByID(i)->isLock()) << i;  // the file's locks
    }
    // This key belongs to patient 0 in the sense that it opens the one after it, patient 1.
    eng::UserDefault::getInstance()->setBoolForKey("boy_IsOpen", true);
    eng::UserDefault::getInstance()->setBoolForKey("woman_IsOpen", true);  // there is no patient 6
    // A new list is needed because the stored unlocks are applied while the table is built.
    RoleList roles(parse(six));
    EXPECT_TRUE(roles.getRoleByID(0)->isLock());
    EXPECT_FALSE(roles.getRoleByID(1)->isLock());
    EXPECT_TRUE(roles.getRoleByID(2)->isLock());
    roles.getRoleByID(1)->setLock(false);
    // The stored value now says locked while patient 1 is open in memory; reloading may open a
    // patient but must not close one.
    eng::UserDefault::getInstance()->setBoolForKey("boy_IsOpen", false);
    roles.reloadIsLock(1);
    EXPECT_FALSE(roles.getRoleByID(1)->isLock());  // never locked again
    EXPECT_STREQ(RoleList::getUnlockKey(3), "negro_IsOpen");
    // An ID without a key gives null, so callers have to check before they use it as a settings
    // key.
    EXPECT_EQ(RoleList::getUnlockKey(6), nullptr);
}

}  // namespace
