/*
 * Checks how names become full paths, how files are read and written, and where the player's
 * folders end up. The fixture builds a small asset tree in a temporary directory, points the
 * shared FileUtils instance at it and adds the search paths; its tests then compare results with
 * paths below that tree. The folder tests do without the fixture and steer the instance through
 * environment variables or a user directory. As the instance is shared by the whole process, each
 * test has to end by destroying it, or its paths would carry over.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/files/FileUtils.h"
#include "engine_files/LogCapture.h"
#include "engine_files/TempDir.h"

namespace {

using eng::FileUtils;

// An asset root with the game's three search paths and files placed so
// that the order of look-up decides which one is found.
struct AssetRootFixture : ::testing::Test {
    TempDir root;
    FileUtils* files = nullptr;

    void SetUp() override {
        // Files that exist twice hold the name of their place as text, so a read shows which copy
        // was found: "dup.txt" is in the root and in UI, "both.json" in UI and Config.
        root.write("top.txt", "top");
        root.write("dup.txt", "root");
        root.write("UI/dup.txt", "ui");
        root.write("UI/both.json", "ui");
        root.write("Config/both.json", "config");
        root.write("Config/Item.json", "{}");
        root.write("Ani/deep/sheet.plist", "ani");
        root.write("UI/UI_home.json", "home");
        files = FileUtils::getInstance();
        files->setResourceRoot(root.path + "/");  // a trailing slash is fine
        // The order of this list is the order of look-up.
        for (const char* p : {"UI", "Ani", "Config"}) files->addSearchPath(p);
    }
    void TearDown() override { FileUtils::destroyInstance(); }
};

TEST_F(AssetRootFixture, ResolvesThroughTheRootThenEachSearchPathInOrder) {
    struct Case {
        const char* name;
        const char* found;  // below the root; "" when not found
    };
    const Case cases[] = {
        {"top.txt", "top.txt"},
        {"dup.txt", "dup.txt"},          // the name as given comes first
        {"both.json", "UI/both.json"},   // "UI" was added before "Config"
        {"Item.json", "Config/Item.json"},
        {"deep/sheet.plist", "Ani/deep/sheet.plist"},
        {"UI/UI_home.json", "UI/UI_home.json"},
        {"Config/Item.json", "Config/Item.json"},
        {"missing.json", ""},
        {"UI", ""},  // folders are not files
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty `found` must give an empty path; joining it to the root would give the root
        // with a slash instead.
        const std::string expected = *c.found ? root / c.found : "";
        EXPECT_EQ(files->fullPathForFilename(c.name), expected);
        // Both calls have to agree: a relative name resolves to a path exactly when the file
        // exists.
        EXPECT_EQ(files->isFileExist(c.name), *c.found != '\0');
    }
}

TEST_F(AssetRootFixture, SearchPathListKeepsOrderAndTakesEachPathOnce) {
    // Neither call changes the list: "UI/" is the same path as "UI", and "Config" is already
    // there.
    files->addSearchPath("UI/");
    files->addSearchPath("Config");
    EXPECT_EQ(files->getSearchPaths(), (std::vector<std::string>{"UI", "Ani", "Config"}));
    // The flag puts the new path at the front of the list instead of the end.
    files->addSearchPath("Extra", true);
    EXPECT_EQ(files->getSearchPaths().front(), "Extra");
    // Replaces the whole list. With Config ahead of UI, "both.json" now comes from Config.
    files->setSearchPaths({"Config", "UI"});
    EXPECT_EQ(files->fullPathForFilename("both.json"), root / "Config/both.json");
}

TEST_F(AssetRootFixture, AbsoluteNamesAndSearchPathsAreTakenAsTheyAre) {
    // An absolute name comes back unchanged even when nothing is there, so a non-empty result does
    // not prove that the file exists. isFileExist() does tell.
    EXPECT_EQ(files->fullPathForFilename("/no/such/file"), "/no/such/file");
    EXPECT_FALSE(files->isFileExist("/no/such/file"));
    EXPECT_EQ(files->fullPathForFilename(root / "UI/dup.txt"), root / "UI/dup.txt");

    TempDir elsewhere;
    elsewhere.write("outside.txt", "x");
    // An absolute search path is used as it is, not placed below the resource root.
    files->addSearchPath(elsewhere.path);
    EXPECT_EQ(files->fullPathForFilename("outside.txt"), elsewhere / "outside.txt");
}

TEST_F(AssetRootFixture, ReadsWholeFilesAsTextOrBytes) {
    // The length is given because the text holds a zero byte: without it the string would end
    // after "a" and lose four of its five bytes.
    const std::string binary("a\0b\xff\n", 5);
    root.write("UI/blob.bin", binary);
    EXPECT_EQ(files->getStringFromFile("both.json"), "ui");
    EXPECT_EQ(files->getStringFromFile("blob.bin"), binary);
    EXPECT_EQ(files->getDataFromFile("blob.bin"), std::vector<unsigned char>(binary.begin(), binary.end()));
    root.write("empty.txt", "");
    LogCapture log;
    EXPECT_EQ(files->getStringFromFile("empty.txt"), "");
    EXPECT_TRUE(log.lines.empty());  // empty is not missing
}

TEST_F(AssetRootFixture, MissingFileReadsAsEmptyWithOneLogLine) {
    // Runs once for each reader. A new capture in each round starts the line count at zero again.
    for (int asBytes = 0; asBytes < 2; ++asBytes) {
        LogCapture log;
        if (asBytes) {
            EXPECT_TRUE(files->getDataFromFile("Sound/none.ogg").empty());
        } else {
            EXPECT_EQ(files->getStringFromFile("Sound/none.ogg"), "");
        }
        // Has to stop the test on failure, since the next line reads the first entry.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("Sound/none.ogg"), std::string::npos);
    }
}

TEST_F(AssetRootFixture, RootFallsBackToTheRunOptionsWhenCleared) {
    files->setResourceRoot("");
    // The fallback depends on how the test was started, so its exact value is not compared.
    EXPECT_FALSE(files->getResourceRoot().empty());
    EXPECT_NE(files->getResourceRoot(), root.path);
}

// --- the player's folders ----------------------------------------------------

struct EnvVar {
    std::string name;
    std::string old;
    // Tells a variable that was unset from one that was set but empty; `old` is empty in both
    // cases.
    bool had;
    // Sets the variable for the current scope. An empty value leaves it set but empty, which the
    // "defaults" row below expects to count as unset.
    EnvVar(const char* n, const std::string& value) : name(n) {
        const char* v = std::getenv(n);
        had = v != nullptr;
        // Copied before setenv(), which may invalidate the pointer that getenv() returned.
        if (v) old = v;
        setenv(n, value.c_str(), 1);
    }
    ~EnvVar() {
        if (had) {
            setenv(name.c_str(), old.c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
};

TEST(PlayerFolders, ComeFromTheUserDirOrTheEnvironmentAndAreCreated) {
    TempDir home;
    // Stays in force for all rows, so the defaults land in the temporary directory and not in the
    // real home.
    EnvVar homeVar("HOME", home.path);
    struct Case {
        const char* what;
        const char* userDir;   // set with setWritablePath, "" for none
        const char* xdgData;   // "" = unset
        const char* xdgPictures;
        const char* writable;  // below home
        const char* pictures;
    };
    // The last row sets both XDG variables and a user directory: the user directory wins, and the
    // pictures move below it.
    const Case cases[] = {
        {"defaults under HOME", "", "", "", ".local/share/tavrin/", "Pictures/Tavrin/"},
        {"XDG folders", "", "data", "pics", "data/tavrin/", "pics/Tavrin/"},
        {"user dir holds both", "mine/dir", "data", "pics", "mine/dir/", "mine/dir/Pictures/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each row and put back at its end, so no row sees the variables of another.
        EnvVar data("XDG_DATA_HOME", *c.xdgData ? home / c.xdgData : "");
        EnvVar pictures("XDG_PICTURES_DIR", *c.xdgPictures ? home / c.xdgPictures : "");
        FileUtils* files = FileUtils::getInstance();
        if (*c.userDir) files->setWritablePath(home / c.userDir);
        EXPECT_EQ(files->getWritablePath(), home / c.writable);
        EXPECT_EQ(files->getPicturesPath(), home / c.pictures);
        // The test creates neither folder itself, so asking for the paths must have done it.
        EXPECT_TRUE(files->isDirectoryExist(home / c.writable));
        EXPECT_TRUE(files->isDirectoryExist(home / c.pictures));
        // The next row needs a new instance that starts without this row's paths.
        FileUtils::destroyInstance();
    }
}

TEST(PlayerFolders, WritesReplaceFilesWhole) {
    TempDir dir;
    FileUtils* files = FileUtils::getInstance();
    const std::string path = dir / "photo.png";
    EXPECT_TRUE(files->writeStringToFile("first", path));
    // Shorter than the first text on purpose: writing over it in place would leave "secst" instead
    // of "sec".
    EXPECT_TRUE(files->writeDataToFile({'s', 'e', 'c'}, path));
    EXPECT_EQ(TempDir::read(path), "sec");
    EXPECT_FALSE(TempDir::exists(path + ".tmp"));
    EXPECT_TRUE(files->removeFile(path));
    {
        LogCapture log;
        // Missing folders are not created for a write, so this fails. The next call fails because
        // the file is already removed, and the two together log two lines.
        EXPECT_FALSE(files->writeStringToFile("x", dir / "no/such/folder/file"));
        EXPECT_FALSE(files->removeFile(path));
        EXPECT_EQ(log.lines.size(), 2u);
    }
    FileUtils::destroyInstance();
}

}  // namespace
