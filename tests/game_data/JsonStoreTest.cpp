// The JSON cache and the configuration accessors.
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "Entity/ConfigDataCenter.h"
#include "Entity/ItemList.h"
#include "Entity/JsonReader.h"

namespace {

class JsonStoreTest : public datatest::DataTest {
protected:
    JsonReader* reader() const { return JsonReader::instance(); }
    ConfigDataCenter* config() const { return ConfigDataCenter::instance(); }
};

TEST_F(JsonStoreTest, EachFileIsReadOnceUntilPurged) {
    writeAsset("Config/Item.json", "[{\"ID\": 1}]");
    const rapidjson::Value& first = config()->item();
    const rapidjson::Value& second = config()->item();
    // Equal addresses show that the second call handed out the cached document instead of parsing
    // the file again.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(reader()->getFileReadCount(), 1);

    EXPECT_FALSE(reader()->purge("Config/Role.json"));  // never opened: nothing changes
    EXPECT_TRUE(reader()->isCached("Config/Item.json"));

    writeAsset("Config/Item.json", "[{\"ID\": 1}, {\"ID\": 2}]");
    EXPECT_EQ(config()->item().Size(), 1u);  // still the cached document
    config()->purgeItem();
    EXPECT_FALSE(reader()->isCached("Config/Item.json"));
    EXPECT_EQ(config()->item().Size(), 2u);
    // Purging reads nothing by itself. The first item() after it makes the second read, and
    // rewriting the file on disk had no effect until then.
    EXPECT_EQ(reader()->getFileReadCount(), 2);

    reader()->purgeAll();
    config()->item();
    EXPECT_EQ(reader()->getFileReadCount(), 3);
}

TEST_F(JsonStoreTest, MonsterFileByPatientIndexWithFallback) {
    // Each file holds its own number, so root[0] tells which one was opened: Monster3.json
    // contains [3].
    for (int i = 0; i <= 5; ++i) writeAsset("Config/Monster" + std::to_string(i) + ".json", "[" + std::to_string(i) + "]");
    struct Case {
        int index, file;
    };
    // Indices 0 to 5 have a file of their own; 6, just past the end, falls back to file 0 just as
    // 9 and -1 do.
    const Case cases[] = {{0, 0}, {3, 3}, {5, 5}, {9, 0}, {-1, 0}, {6, 0}};
    for (const Case& c : cases) {
        const rapidjson::Value& root = config()->monster(c.index);
        // Stops the test here if the file did not load, because indexing a value that is not an
        // array trips an assertion in rapidjson.
        ASSERT_TRUE(root.IsArray()) << c.index;
        EXPECT_EQ(root[0].GetInt(), c.file) << c.index;
    }
    // purgeMonster takes no index and drops the file of the last monster() call. The loop ended on
    // index 6, so 3 has to be asked for again, while Monster0 stays cached from the loop.
    config()->monster(3);
    config()->purgeMonster();
    EXPECT_FALSE(reader()->isCached("Config/Monster3.json"));
    EXPECT_TRUE(reader()->isCached("Config/Monster0.json"));
    config()->monster(9);
    config()->purgeMonster();  // the fallback file of the last index
    EXPECT_FALSE(reader()->isCached("Config/Monster0.json"));
}

TEST_F(JsonStoreTest, MalformedOrMissingFileIsNeverCached) {
    // The text ends inside the array, so parsing fails.
    writeAsset("Config/Item.json", "[{\"ID\": 1,");
    EXPECT_EQ(reader()->open("Config/Item.json"), nullptr);
    EXPECT_FALSE(reader()->isCached("Config/Item.json"));
    EXPECT_GE(logged("JsonReader: \"Config/Item.json\" is not valid JSON"), 1u);

    // The failure was not cached, so item() tries the broken file again and yields a value that is
    // not an array. ItemList must cope with that and still answer lookups with null.
    ItemList tools(config()->item());  // the table built on it stays empty
    EXPECT_TRUE(tools.getItems().empty());
    EXPECT_EQ(tools.getItemByID(1), nullptr);
    EXPECT_GE(logged("ItemList: Config/Item.json is not an array"), 1u);

    // This file was never written; the accessor still returns a usable reference, to a null value.
    EXPECT_TRUE(config()->messageBox().IsNull());  // missing file
    EXPECT_FALSE(reader()->isCached("Config/messageBox.json"));

    writeAsset("Config/Item.json", "[{\"ID\": 1}]");  // fixed: the next open parses it
    ASSERT_NE(reader()->open("Config/Item.json"), nullptr);
    EXPECT_TRUE(reader()->isCached("Config/Item.json"));
}

TEST_F(JsonStoreTest, DeletingTheConfigCenterEmptiesTheCache) {
    writeAsset("Config/Role.json", "[]");
    config()->role();
    ConfigDataCenter::destroyInstance();
    // The reader is a separate singleton that is still alive here, so the empty cache comes from
    // deleting the config center.
    EXPECT_FALSE(JsonReader::instance()->isCached("Config/Role.json"));
}

}  // namespace
