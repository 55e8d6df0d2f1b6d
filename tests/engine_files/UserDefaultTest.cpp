/*
 * Checks the settings store against a JSON file in a temporary directory: typed values, number
 * limits, damaged files and interrupted writes. Tests reach the file again and again by opening a
 * new store on the same path. A store writes its pending changes when it is destroyed, so the
 * moment at which one goes away matters as much as an explicit flush. The probe on the atomic
 * writer lets a test count the steps of a write or stop it partway.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/files/AtomicFile.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "engine_files/LogCapture.h"
#include "engine_files/TempDir.h"

namespace {

using eng::UserDefault;

struct SettingsFixture : ::testing::Test {
    TempDir dir;
    std::string path;

    void SetUp() override { path = dir / "UserDefault.json"; }
    void TearDown() override {
        // The probe goes first: it refers to locals of the test body that are gone by now, and
        // destroying the singleton may still write.
        eng::setAtomicWriteProbe(nullptr);
        UserDefault::destroyInstance();
        eng::FileUtils::destroyInstance();
    }
    // Each call loads the file anew into a separate store that the caller owns.
    std::unique_ptr<UserDefault> open() const { return std::make_unique<UserDefault>(path); }
};

TEST_F(SettingsFixture, ValuesSurviveAReload) {
    {
        // Lives in a block of its own, so the values below can only come from the file.
        auto store = open();
        store->setBoolForKey("IS_SOUND_ON", false);
        store->setIntegerForKey("CURR_ROLE", 5);
        // Written as a subtraction because 2147483648 does not fit an int, so the lowest value has
        // no literal of its own.
        store->setIntegerForKey("negative", -2147483647 - 1);
        store->setFloatForKey("half", 0.5f);
        store->setFloatForKey("whole", 1.0f);  // must stay a float, not turn into an int
        store->setDoubleForKey("precise", 0.1);
        store->setStringForKey("name", "Tom \"the\" \\ patient \xe5\xb0\x8f");
        store->setStringForKey("empty", "");
        store->setIntegerForKey("gone", 1);
        store->deleteValueForKey("gone");
        EXPECT_TRUE(store->flush());
        EXPECT_FALSE(store->hasUnflushedChanges());
    }
    auto store = open();
    // The default is the opposite of the stored value, so a lost key would show.
    EXPECT_FALSE(store->getBoolForKey("IS_SOUND_ON", true));
    EXPECT_EQ(store->getIntegerForKey("CURR_ROLE"), 5);
    EXPECT_EQ(store->getIntegerForKey("negative"), -2147483647 - 1);
    EXPECT_FLOAT_EQ(store->getFloatForKey("half"), 0.5f);
    EXPECT_FLOAT_EQ(store->getFloatForKey("whole"), 1.0f);
    EXPECT_DOUBLE_EQ(store->getDoubleForKey("precise"), 0.1);
    EXPECT_EQ(store->getStringForKey("name"), "Tom \"the\" \\ patient \xe5\xb0\x8f");
    EXPECT_TRUE(store->hasKey("empty"));
    EXPECT_FALSE(store->hasKey("gone"));
    // Loading a file does not count as a change.
    EXPECT_FALSE(store->hasUnflushedChanges());
}

TEST_F(SettingsFixture, ReadsGiveTheDefaultForAbsentKeysAndOtherKinds) {
    auto store = open();
    store->setBoolForKey("flag", true);
    store->setIntegerForKey("count", 3);
    store->setFloatForKey("ratio", 2.75f);
    store->setStringForKey("text", "7");
    EXPECT_TRUE(store->getBoolForKey("absent", true));
    EXPECT_EQ(store->getIntegerForKey("absent", 9), 9);
    EXPECT_EQ(store->getStringForKey("absent", "d"), "d");
    // Other kinds give the default...
    EXPECT_EQ(store->getIntegerForKey("flag", -1), -1);
    // The text "7" is not parsed as a number.
    EXPECT_EQ(store->getIntegerForKey("text", -1), -1);
    EXPECT_FALSE(store->getBoolForKey("count", false));
    EXPECT_EQ(store->getStringForKey("count", "d"), "d");
    // ...but numbers convert.
    EXPECT_EQ(store->getIntegerForKey("ratio"), 2);
    EXPECT_FLOAT_EQ(store->getFloatForKey("count"), 3.0f);
}

TEST_F(SettingsFixture, WholeNumbersBeyondAnIntReadAsTheDefault) {
    struct Case {
        const char* number;
        int expected;
    };
    // Numbers outside the int range must not wrap: 4294967297 cut to 32 bits would read as 1, and
    // 18446744073709551615 as -1. Both have to give the default, -7.
    const Case cases[] = {
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", -7},
        {"4294967297", -7},
        {"-2147483649", -7},
        {"9223372036854775807", -7},
        {"18446744073709551615", -7},
        {"3e9", -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // Written by hand, since setIntegerForKey() takes an int and could not store these
        // numbers.
        dir.write("UserDefault.json", std::string("{\"coins\": ") + c.number + "}");
        auto store = open();
        EXPECT_EQ(store->getIntegerForKey("coins", -7), c.expected);
        // The same number still reads well as a double, so only the int reader turns it down.
        EXPECT_DOUBLE_EQ(store->getDoubleForKey("coins"), std::stod(c.number));
    }
}

TEST_F(SettingsFixture, NonFiniteFloatsAreRefused) {
    auto store = open();
    store->setFloatForKey("volume", 0.25f);
    LogCapture log;
    store->setFloatForKey("volume", std::numeric_limits<float>::quiet_NaN());
    store->setDoubleForKey("volume", std::numeric_limits<double>::infinity());
    // One line for each refused value; the 0.25 stored before stays.
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_FLOAT_EQ(store->getFloatForKey("volume"), 0.25f);
}

TEST_F(SettingsFixture, UnflushedValuesAreWrittenWhenTheStoreGoes) {
    // The temporary store is destroyed at the end of this statement, and that writes the value for
    // the next line to read.
    open()->setIntegerForKey("UnlockCarNum", 3);
    EXPECT_EQ(open()->getIntegerForKey("UnlockCarNum"), 3);
}

TEST_F(SettingsFixture, SingletonLivesInTheWritableFolder) {
    // Must come before the first getInstance(), which takes its file path from this folder.
    eng::FileUtils::getInstance()->setWritablePath(dir / "user");
    UserDefault* store = UserDefault::getInstance();
    EXPECT_EQ(store->getFilePath(), dir / "user/UserDefault.json");
    store->setBoolForKey("RoleUnlockAniIsPlay", true);
    UserDefault::destroyInstance();
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("RoleUnlockAniIsPlay"));
}

TEST_F(SettingsFixture, AFlushWithNothingNewWritesNothing) {
    auto store = open();
    store->setIntegerForKey("k", 1);
    ASSERT_TRUE(store->flush());
    int writes = 0;
    eng::setAtomicWriteProbe([&](eng::AtomicWriteStep step, size_t) {
        // Adds one for each write that starts; returning true lets the write go on.
        writes += step == eng::AtomicWriteStep::OpenTemp;
        return true;
    });
    store->setIntegerForKey("k", 1);  // same value
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(writes, 0);
}

TEST_F(SettingsFixture, BrokenFileIsKeptAsideAndTheStoreStartsEmpty) {
    const std::string broken[] = {
        "{\"IS_SOUND_ON\": tru",           // cut short
        "not json at all",
        "",                                // emptied
        "[true, 1]",                       // not an object
        "\"just a string\"",
        "{\"CURR_ROLE\": [1, 2]}",         // wrong kinds of values
        "{\"CURR_ROLE\": {\"x\": 1}}",
        "{\"CURR_ROLE\": null}",
        "{\"a\": 1} trailing",
        "\x89PNG\r\n\x1a\n\x00\x00garbage",
        // Nested far deeper than any call stack could follow.
        "{\"CURR_ROLE\": " + std::string(500000, '[') + std::string(500000, ']') + "}",
    };
    for (const std::string& text : broken) {
        // Cut to 40 characters because the nested row is about a million long.
        SCOPED_TRACE(text.substr(0, 40));
        dir.write("UserDefault.json", text);
        LogCapture log;
        auto store = open();
        EXPECT_FALSE(store->hasKey("CURR_ROLE"));
        EXPECT_FALSE(store->hasKey("IS_SOUND_ON"));
        EXPECT_EQ(log.count("UserDefault.json"), 1u);
        // The copy from the row before is still there, so from the second row on this also shows
        // that a newer broken file replaces it.
        EXPECT_EQ(TempDir::read(path + ".bad"), text);
        EXPECT_FALSE(TempDir::exists(path));

        // The next flush starts a fresh file and leaves the copy alone.
        store->setIntegerForKey("CURR_ROLE", 2);
        EXPECT_TRUE(store->flush());
        // Reads through a second store while the first is still open, so the value must already be
        // on disk.
        EXPECT_EQ(open()->getIntegerForKey("CURR_ROLE"), 2);
        EXPECT_EQ(TempDir::read(path + ".bad"), text);
        store.reset();
        std::remove(path.c_str());
    }
}

TEST_F(SettingsFixture, LeftoverTemporaryFileIsRemovedAndTheFileKept) {
    dir.write("UserDefault.json", "{\"CURR_ROLE\": 4}");
    // What a write cut short leaves behind. The main file is whole, so it is used and not set
    // aside as broken.
    dir.write("UserDefault.json.tmp", "{\"CURR_R");
    auto store = open();
    EXPECT_EQ(store->getIntegerForKey("CURR_ROLE"), 4);
    EXPECT_FALSE(TempDir::exists(path + ".tmp"));
    EXPECT_FALSE(TempDir::exists(path + ".bad"));
}

TEST_F(SettingsFixture, FailedFlushKeepsTheValuesAndTriesAgain) {
    dir.write("blocker", "a file where the folder should be");
    // The parent of this path is a regular file, so the store cannot create its file there.
    UserDefault store(dir / "blocker/UserDefault.json");
    store.setIntegerForKey("CURR_ROLE", 1);
    {
        LogCapture log;
        EXPECT_FALSE(store.flush());
        EXPECT_GE(log.lines.size(), 1u);
    }
    EXPECT_TRUE(store.hasUnflushedChanges());
    EXPECT_EQ(store.getIntegerForKey("CURR_ROLE"), 1);
    // With the obstacle gone, the second flush can create the folder and write the value that was
    // kept.
    std::remove((dir / "blocker").c_str());
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(UserDefault(dir / "blocker/UserDefault.json").getIntegerForKey("CURR_ROLE"), 1);
}

// A write cut short at every step and after every byte: a reload then sees
// either all the old values or all the new ones.
TEST_F(SettingsFixture, WriteInterruptedAnywhereLeavesOldOrNewValues) {
    {
        auto store = open();
        store->setIntegerForKey("CURR_ROLE", 1);
        store->setBoolForKey("IS_SOUND_ON", true);
        ASSERT_TRUE(store->flush());
    }
    // Returns 0 for the old values and 1 for the new. Each branch also checks the other keys, so a
    // mix of both sets fails; a lost role reads as -1 and fails as well.
    auto check = [this](const UserDefault& s) {
        const int role = s.getIntegerForKey("CURR_ROLE", -1);
        if (role == 1) {
            EXPECT_TRUE(s.getBoolForKey("IS_SOUND_ON", false));
            EXPECT_FALSE(s.hasKey("name"));
            return 0;
        }
        EXPECT_EQ(role, 2);
        EXPECT_FALSE(s.getBoolForKey("IS_SOUND_ON", true));
        EXPECT_EQ(s.getStringForKey("name"), "a longer value so the new file is bigger");
        EXPECT_FALSE(TempDir::exists(path + ".bad"));
        return 1;
    };

    LogCapture quiet;  // each reload reports the leftover temporary file
    int sawOld = 0, sawNew = 0, points = 0;
    // `stopAt` is the number of probe calls let through. It grows by one each round until a flush
    // gets through completely.
    for (int stopAt = 0;; ++stopAt) {
        SCOPED_TRACE(stopAt);
        int calls = 0;
        // With `stopAt` 3, calls 0, 1 and 2 pass and the fourth stops the write.
        eng::setAtomicWriteProbe([&](eng::AtomicWriteStep, size_t) { return calls++ < stopAt; });
        UserDefault writer(path);
        writer.setIntegerForKey("CURR_ROLE", 2);
        writer.setBoolForKey("IS_SOUND_ON", false);
        writer.setStringForKey("name", "a longer value so the new file is bigger");
        const bool finished = writer.flush();
        // Lifted before the reload, because the flush that restores the old values has to succeed.
        eng::setAtomicWriteProbe(nullptr);

        UserDefault reloaded(path);
        (check(reloaded) ? sawNew : sawOld)++;
        if (finished) break;
        ++points;
        // Put the old values back for the next round, as a fresh run would
        // find them; `writer` must not flush its new values on the way out.
        reloaded.setIntegerForKey("CURR_ROLE", 1);
        reloaded.setBoolForKey("IS_SOUND_ON", true);
        reloaded.deleteValueForKey("name");
        ASSERT_TRUE(reloaded.flush());
        // `writer` is declared before `reloaded` and so is destroyed after it: whatever it writes
        // then is the last word on the file.
        writer.deleteValueForKey("name");
        writer.setIntegerForKey("CURR_ROLE", 1);
        writer.setBoolForKey("IS_SOUND_ON", true);
    }
    // Every byte of the new file was a stopping point, plus the steps.
    EXPECT_GT(points, 60);
    // Both outcomes have to occur, or the loop has tested just one side of the replacement.
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0);  // a stop after the rename already shows the new values
}

TEST_F(SettingsFixture, SettingsFileIsPlainJson) {
    auto store = open();
    store->setBoolForKey("IS_SOUND_ON", true);
    store->setIntegerForKey("CURR_ROLE", 2);
    store->setFloatForKey("volume", 1.0f);
    store->flush();
    // Keys come out sorted by name, not in the order they were set, and 1.0 keeps its fraction so
    // that it loads as a float again.
    EXPECT_EQ(TempDir::read(path), "{\n  \"CURR_ROLE\": 2,\n  \"IS_SOUND_ON\": true,\n  \"volume\": 1.0\n}\n");
}

}  // namespace
