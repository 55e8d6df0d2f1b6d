// Every asset the game names exists and loads through the engine. Goes red
// when someone names a picture, sheet, armature, sound or shader that nobody
// made (names not made yet are listed in pending_assets.txt).
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "AssetIndex.h"
#include "Core/SoundMapping.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/anim/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/HeadlessGLView.h"
#include "engine/render/GLProgram.h"
#include "engine/scene/Director.h"

namespace {

using assets::NamedAsset;

// Checks the asset tree in two ways: names gathered from JSON and source text are looked up in a
// Resolver, and sheets, armatures and shaders are loaded through the engine itself. SetUp points
// the shared FileUtils at the asset root before a test body runs, and TearDown drops the armature,
// frame and director singletons, so what one test loaded cannot satisfy a lookup in the next.
// Helpers hand out paths relative to the root, so direct reads put root() in front while engine
// calls take the relative path. Failures that would make later checks meaningless use ASSERT,
// which ends the whole test; the others are collected.
class AssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::FileUtils::getInstance()->setResourceRoot(assets::resourceRoot());
        // The same three folders the Resolver searches, so a name that resolves there is looked
        // for in the same places by the engine.
        for (const char* path : {"UI", "Ani", "Config"}) eng::FileUtils::getInstance()->addSearchPath(path);
        eng::setLogQuiet(true);
    }
    void TearDown() override {
        eng::ArmatureDataManager::destroyInstance();
        eng::SpriteFrameCache::destroyInstance();
        eng::Director::reset();
        // The FileUtils instance outlives the test, so without this the three paths would be added
        // again by every SetUp.
        eng::FileUtils::getInstance()->setSearchPaths({});
        eng::setLogQuiet(false);
    }

    static std::string root() { return assets::resourceRoot(); }

    // The size test must come first: the sizes are unsigned, so for "a.h" and ".plist" 3 - 6 would
    // wrap to a huge position and compare would throw.
    static bool endsWith(const std::string& s, const std::string& tail) {
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    }

    std::vector<std::string> filesEndingWith(const std::string& tail) const {
        std::vector<std::string> out;
        for (const std::string& f : resolver_.files())
            if (endsWith(f, tail)) out.push_back(f);
        return out;
    }

    // The parser copies strings into the document, so the text may go away on return. A parse
    // error is not reported here: the document stays null, and callers notice through
    // HasParseError, IsObject or IsArray.
    static rapidjson::Document parseJson(const std::string& path) {
        rapidjson::Document doc;
        const std::string text = assets::readFile(path);
        doc.Parse(text.c_str(), text.size());
        return doc;
    }

    // Built with the fixture, before SetUp runs, and once for every test because gtest makes a new
    // fixture object each time.
    assets::Resolver resolver_;
};

// Names from the configuration, the layouts and the game's code.
TEST_F(AssetTest, EveryNamedAssetExists) {
    std::vector<NamedAsset> named;
    // Asking rfind to start at position 0 lets it match only at the front, which makes it a
    // "starts with" test on the relative path.
    for (const std::string& f : filesEndingWith(".json")) {
        // Armature, skeleton and particle data name their own files; they
        // are checked below with their formats.
        if (f.rfind("Config/", 0) != 0 && f.rfind("UI/", 0) != 0) continue;
        assets::collectJsonAssetNames(assets::readFile(root() + "/" + f), f, named);
    }
    for (const std::string& f : assets::listFiles(assets::sourceTree() + "/Classes")) {
        if (!endsWith(f, ".cpp") && !endsWith(f, ".h")) continue;
        // The path is put together twice: with the source tree in front for reading, and from
        // "Classes/" on for the report.
        assets::collectCodeAssetNames(assets::readFile(assets::sourceTree() + "/Classes/" + f), "Classes/" + f, named);
    }
    // With no names collected the loop below would have nothing to check and the test would pass
    // without testing anything.
    ASSERT_FALSE(named.empty());

    const std::set<std::string> pending = assets::pendingAssets();
    // A set, so a name repeated within one file is reported once and the report comes out sorted;
    // the same name in two files gives two entries.
    std::set<std::string> missing;
    for (const NamedAsset& a : named) {
        if (!resolver_.resolves(a.name) && !pending.count(a.name)) missing.insert(a.name + "  (named in " + a.where + ")");
    }
    // Everything missing goes into one failure message, so a single run shows the full list.
    std::string list;
    for (const std::string& m : missing) list += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << missing.size() << " named assets exist nowhere:" << list;
}

TEST_F(AssetTest, EverySoundOfTheTableIsThere) {
    // Walks every integer below SOUND_COUNT, so each id in that range must have a path, even one
    // the game never plays.
    for (int id = 0; id < SOUND_COUNT; ++id) {
        const std::string path = SoundMapping::getSoundPath(static_cast<RES_SOUND_ID>(id));
        // isFile rather than resolves: a sprite frame with the same name must not count as a
        // sound.
        EXPECT_TRUE(resolver_.isFile(path)) << "sound " << id << ": " << path;
        EXPECT_GT(assets::readFile(root() + "/" + path).size(), 1000u) << path << " is too small to be a sound";
    }
}

TEST_F(AssetTest, SheetsFitTheirPicturesAndLoad) {
    // Matches a rectangle written as "{{2,4},{30,40}}" and captures 2, 4, 30 and 40. The origin
    // may carry a minus sign so that a negative one is caught and fails the bounds check instead
    // of going unmatched.
    static const std::regex rect("\\{\\{\\s*(-?\\d+)\\s*,\\s*(-?\\d+)\\s*\\}\\s*,\\s*\\{\\s*(\\d+)\\s*,\\s*(\\d+)\\s*\\}\\}");
    const std::vector<std::string> plists = filesEndingWith(".plist");
    ASSERT_FALSE(plists.empty());
    for (const std::string& plist : plists) {
        const std::string text = assets::readFile(root() + "/" + plist);
        if (text.find("<key>frames</key>") == std::string::npos) continue;  // particles, animations
        SCOPED_TRACE(plist);
        std::vector<std::string> frames;
        std::string texture;
        ASSERT_TRUE(assets::readSheet(text, frames, texture));
        EXPECT_FALSE(frames.empty());
        // Keeps the slash: "Ani/x.plist" gives "Ani/". Without a slash, npos + 1 wraps to 0 and
        // the folder is empty, which still joins correctly.
        const std::string folder = plist.substr(0, plist.rfind('/') + 1);
        int w = 0, h = 0;
        ASSERT_TRUE(assets::pngSize(root() + "/" + folder + texture, w, h)) << "texture " << texture;
        // The iterator refers into text, which must stay unchanged while it runs; a default-made
        // iterator marks the end.
        for (auto it = std::sregex_iterator(text.begin(), text.end(), rect); it != std::sregex_iterator(); ++it) {
            const int x = std::stoi((*it)[1]), y = std::stoi((*it)[2]);
            const int fw = std::stoi((*it)[3]), fh = std::stoi((*it)[4]);
            // Touching the edge is allowed: on a 128 wide picture x = 100 with width 28 ends at
            // 128 and passes, width 29 fails.
            EXPECT_TRUE(x >= 0 && y >= 0 && x + fw <= w && y + fh <= h)
                << "frame {{" << x << "," << y << "},{" << fw << "," << fh << "}} outside " << w << "x" << h;
        }
        EXPECT_TRUE(eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist));
        // The names come from readSheet and the lookup from the engine's own loader, so the two
        // readings of the plist must agree.
        for (const std::string& name : frames)
            EXPECT_NE(eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(name), nullptr) << name;
    }
}

// Every armature file: its sheets exist, every display frame is in them, and
// every armature builds and plays every movement.
TEST_F(AssetTest, ArmaturesBuildAndPlayEveryMovement) {
    int armatures = 0;
    for (const std::string& file : filesEndingWith(".json")) {
        rapidjson::Document doc = parseJson(root() + "/" + file);
        // IsObject has to come before HasMember, which may only be asked of an object. Other JSON
        // files are passed over here, not failed.
        if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("armatures")) continue;
        SCOPED_TRACE(file);
        eng::ArmatureFileData data;
        std::vector<std::string> problems;
        // Parsed here apart from the manager, to get at the list of problems and at the bones and
        // movements walked below.
        ASSERT_TRUE(eng::parseArmatureFile(assets::readFile(root() + "/" + file), data, problems));
        for (const std::string& p : problems) ADD_FAILURE() << p;
        // Must come before the frame lookups: no other call in this test loads sheets into the
        // cache.
        ASSERT_TRUE(eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(file));
        for (const auto& armature : data.armatures) {
            for (const auto& bone : armature->bones)
                for (const auto& display : bone.displays)
                    EXPECT_NE(eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(display.frameName), nullptr)
                        << armature->name << "/" << bone.name << " shows a frame no sheet has: " << display.frameName;
            eng::RefPtr<eng::Armature> puppet(eng::Armature::create(armature->name));
            ASSERT_TRUE(puppet) << armature->name;
            for (const auto& movement : armature->movements) {
                puppet->getAnimation()->play(movement.name);
                EXPECT_EQ(puppet->getAnimation()->getCurrentMovementID(), movement.name);
                // One step of a twenty-fourth of a second, so the movement is also applied to the
                // bones and not only selected.
                puppet->getAnimation()->update(1.0f / 24);
            }
            ++armatures;
        }
    }
    // Guards against a pass in which every JSON file was skipped above.
    EXPECT_GT(armatures, 0);
}

// Every animation record points at an armature and movement that exist.
TEST_F(AssetTest, AnimationRecordsNameRealMovements) {
    rapidjson::Document doc = parseJson(root() + "/Config/Ani.json");
    ASSERT_TRUE(doc.IsArray());
    const std::set<std::string> pending = assets::pendingAssets();
    for (const auto& record : doc.GetArray()) {
        const std::string path = record["FilePath"].GetString();
        // Asked before loading, since an armature file still listed as pending would fail to load.
        if (pending.count(path)) continue;
        SCOPED_TRACE("animation " + std::to_string(record["ID"].GetInt()) + " in " + path);
        // Reports and moves on instead of asserting, so one bad record does not hide the ones
        // after it.
        if (!eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(path)) {
            ADD_FAILURE() << "the armature file does not load";
            continue;
        }
        auto armature = eng::ArmatureDataManager::getInstance()->getArmatureData(record["FileName"].GetString());
        if (!armature) {
            ADD_FAILURE() << "no armature " << record["FileName"].GetString();
            continue;
        }
        // findMovement gives an index, so 0 is a valid find and only a negative result means the
        // name is unknown.
        EXPECT_GE(armature->findMovement(record["AniName"].GetString()), 0)
            << "no movement " << record["AniName"].GetString();
    }
}

// The treatment screen's puppet needs the eye bones and the clothing frames
// of its own clothing sheet, which is the only one it loads.
TEST_F(AssetTest, PatientsHaveEyesAndTheirClothes) {
    struct Patient {
        // Matched against "ID" in Role.json, not against the position in that array.
        int role;
        const char* armatureFile;
        const char* armature;
        const char* clothesSheet;
    };
    const Patient patients[] = {
        {0, "Ani/BoyAnimation.json", "BoyAnimation", "Ani/boy_clothes.plist"},
        {1, "Ani/GirlAnimation.json", "GirlAnimation", "Ani/girl_clothes.plist"},
        {2, "Ani/WaiterAnimation.json", "WaiterAnimation", "Ani/waiter_clothes.plist"},
        {3, "Ani/NegroAnimation.json", "NegroAnimation", "Ani/negro_clothes.plist"},
        {4, "Ani/ManAnimation.json", "ManAnimation", "Ani/man_clothes.plist"},
        {5, "Ani/WomanAnimation.json", "WomanAnimation", "Ani/woman_clothes.plist"},
    };
    rapidjson::Document roles = parseJson(root() + "/Config/Role.json");
    ASSERT_TRUE(roles.IsArray());
    for (const Patient& p : patients) {
        SCOPED_TRACE(p.armature);
        ASSERT_TRUE(eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(p.armatureFile));
        eng::RefPtr<eng::Armature> puppet(eng::Armature::create(p.armature));
        ASSERT_TRUE(puppet);
        EXPECT_NE(puppet->getBone("Layer_eyeball_left"), nullptr);
        EXPECT_NE(puppet->getBone("Layer_eyeball_right"), nullptr);

        std::vector<std::string> frames;
        std::string texture;
        ASSERT_TRUE(assets::readSheet(assets::readFile(root() + "/" + p.clothesSheet), frames, texture));
        // Read from the plist itself and not from the frame cache, which may also hold frames of
        // other sheets loaded with the armatures.
        const std::set<std::string> inSheet(frames.begin(), frames.end());
        // Points into roles, which must outlive it; it stays null when no record has the ID, and
        // the assertion below stops before it is used.
        const rapidjson::Value* role = nullptr;
        for (const auto& r : roles.GetArray())
            if (r["ID"].GetInt() == p.role) role = &r;
        ASSERT_NE(role, nullptr);
        for (const char* key : {"clothesImg", "underwearImg", "clothesYinImg", "underwearYinImg"})
            EXPECT_TRUE(inSheet.count((*role)[key].GetString())) << key << " " << (*role)[key].GetString();
        EXPECT_TRUE(resolver_.isFile((*role)["completeImg"].GetString())) << (*role)["completeImg"].GetString();
    }
}

TEST_F(AssetTest, PaintingShadersBuild) {
    // Without a headless context the test is skipped, not failed, as no shader can be compiled
    // then.
    eng::RefPtr<eng::HeadlessGLView> view(eng::HeadlessGLView::create(64, 64));
    if (!view) GTEST_SKIP() << "no headless GL here";
    eng::Director::getInstance()->setOpenGLView(view.get());
    // GL calls work on the context current in this thread, so this has to precede building any
    // program.
    view->makeCurrent();
    for (const char* mode : {"Color", "ColorWithPalette", "Stencil"}) {
        const std::string base = std::string("Shaders/GraphicsBoard_") + mode;
        eng::RefPtr<eng::GLProgram> program(eng::GLProgram::createWithFiles(base + ".vsh", base + ".fsh"));
        ASSERT_TRUE(program) << base;
        EXPECT_TRUE(program->use()) << base;
        // GL answers -1 for a uniform that is absent or was optimised away, so a location of 0 or
        // more shows that the linked program really uses it.
        EXPECT_GE(program->getUniformLocation("u_texture1"), 0) << base << " must sample the paint";
    }
}

}  // namespace
