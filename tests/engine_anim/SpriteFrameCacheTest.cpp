/*
 * Checks that the text of a sprite sheet plist becomes named frames, from the parsers up to the
 * cache. The first two tests call the parsers on strings in memory. The others use a fixture that
 * writes two small sheets with their pictures to disk, loads them through the shared
 * SpriteFrameCache and looks at lookups, counts, removal and the log. Both sheets contain an
 * a.png, in different sizes, which lets a test tell which sheet a frame came from.
 */
#include "AnimFixture.h"

#include "engine/anim/SheetData.h"
#include "engine/anim/Animation.h"

namespace {

using anim_test::AnimTest;
using anim_test::sheetPlist;

TEST(SheetStrings, ParseBraceNumbers) {
    struct Case {
        const char* text;
        bool ok;
        eng::Rect rect;
    };
    const Case cases[] = {
        {"{{1,2},{3,4}}", true, {1, 2, 3, 4}},
        {"{ {10.5, -2}, {30 , 40} }", true, {10.5f, -2, 30, 40}},
        {"{{1,2},{3}}", false, {}},
        {"{{1,2},{3,4},{5,6}}", false, {}},
        {"{{1,2},{3,x}}", false, {}},
        {"{{1,2},{3,4}", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        // Filled with 9s so that a parser which returns true without writing the rect cannot match
        // an expected value.
        eng::Rect r(9, 9, 9, 9);
        EXPECT_EQ(eng::parseRectString(c.text, r), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(r, c.rect) << c.text;
        }
    }
    eng::Vec2 v;
    EXPECT_TRUE(eng::parseVec2String("{-3,4.25}", v));
    EXPECT_EQ(v, eng::Vec2(-3, 4.25f));
    EXPECT_FALSE(eng::parseVec2String("{1,2,3}", v));
}

TEST(SheetParse, ReadsEveryFrameField) {
    const std::string xml =
        "<plist version=\"1.0\"><dict><key>frames</key><dict>"
        "<key>a.png</key><dict><key>frame</key><string>{{2,4},{10,20}}</string>"
        "<key>offset</key><string>{1,-2}</string><key>rotated</key><true/>"
        "<key>sourceSize</key><string>{12,24}</string></dict>"
        "<key>b.png</key><dict><key>frame</key><string>{{0,0},{5,6}}</string></dict>"
        "</dict><key>metadata</key><dict><key>textureFileName</key><string>s.png</string>"
        "<key>size</key><string>{64,32}</string></dict></dict></plist>";
    eng::SheetData sheet;
    std::vector<std::string> problems;
    ASSERT_TRUE(eng::parseSheet(xml, sheet, problems));
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(sheet.textureFileName, "s.png");
    EXPECT_EQ(sheet.textureSize, eng::Size(64, 32));
    ASSERT_EQ(sheet.frames.size(), 2u);
    const eng::SheetFrameData& a = sheet.frames[0];
    EXPECT_EQ(a.name, "a.png");
    EXPECT_EQ(a.rect, eng::Rect(2, 4, 10, 20));
    EXPECT_EQ(a.offset, eng::Vec2(1, -2));
    EXPECT_TRUE(a.rotated);
    EXPECT_EQ(a.sourceSize, eng::Size(12, 24));
    // Defaults: no offset, not rotated, source size = frame size.
    const eng::SheetFrameData& b = sheet.frames[1];
    EXPECT_EQ(b.offset, eng::Vec2());
    EXPECT_FALSE(b.rotated);
    EXPECT_EQ(b.sourceSize, eng::Size(5, 6));
}

// Gives each test two sheets on disk: one.plist with a.png (16x16) and b.png (8x32, rotated), and
// two.plist with a smaller a.png (4x4) and c.png. This SetUp loads neither, so every test adds the
// sheets it needs itself.
class SpriteFrameCacheTest : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        root_.writePng("sheets/one.png", 64, 64);
        root_.write("sheets/one.plist", sheetPlist("one.png", {{"a.png", "{{0,0},{16,16}}", false},
                                                                {"b.png", "{{16,0},{8,32}}", true}}));
        root_.writePng("two.png", 32, 32);
        root_.write("two.plist", sheetPlist("two.png", {{"a.png", "{{0,0},{4,4}}", false},
                                                         {"c.png", "{{4,0},{4,4}}", false}}));
    }
    eng::SpriteFrameCache* cache() const { return eng::SpriteFrameCache::getInstance(); }
};

TEST_F(SpriteFrameCacheTest, LooksUpFramesByName) {
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("sheets/one.plist"));
    eng::SpriteFrame* b = cache()->getSpriteFrameByName("b.png");
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isRotated());
    // The rect comes back as written in the plist; width and height are not swapped for a rotated
    // frame.
    EXPECT_EQ(b->getRect(), eng::Rect(16, 0, 8, 32));
    EXPECT_EQ(b->getTexture()->getPixelsWide(), 64);  // picture found beside the plist
    EXPECT_EQ(cache()->getSpriteFrameByName("nope.png"), nullptr);
    // A second add changes nothing.
    EXPECT_TRUE(cache()->addSpriteFramesWithFile("sheets/one.plist"));
    EXPECT_EQ(cache()->getSpriteFrameByName("b.png"), b);
}

TEST_F(SpriteFrameCacheTest, FirstSheetKeepsASharedNameAndRemovalIsPerSheet) {
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("sheets/one.plist"));
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("two.plist"));
    // Two frames per sheet make four, but a.png is in both and counts once. Its size below is that
    // of one.plist, which was added first; two.plist would have given 4x4.
    EXPECT_EQ(cache()->getSpriteFrameCount(), 3u);
    EXPECT_EQ(cache()->getSpriteFrameByName("a.png")->getRect().size, eng::Size(16, 16));

    cache()->removeSpriteFramesFromFile("two.plist");
    EXPECT_EQ(cache()->getSpriteFrameByName("c.png"), nullptr);
    // "a.png" belongs to the first sheet and stays.
    EXPECT_NE(cache()->getSpriteFrameByName("a.png"), nullptr);
    cache()->removeSpriteFramesFromFile("sheets/one.plist");
    EXPECT_EQ(cache()->getSpriteFrameCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, RemovesOnlyUnusedFramesAndReloadsThemLater) {
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("sheets/one.plist"));
    // An animation holds its frames (a sprite copies what it needs instead).
    eng::RefPtr<eng::Animation> holder(
        eng::Animation::createWithSpriteFrames({cache()->getSpriteFrameByName("a.png")}, 0.1f));
    run(1.0f / 60);  // the frame's end drains the autorelease pool
    cache()->removeUnusedSpriteFrames();
    EXPECT_NE(cache()->getSpriteFrameByName("a.png"), nullptr);
    EXPECT_EQ(cache()->getSpriteFrameByName("b.png"), nullptr);
    // Adding the thinned-out sheet again brings its frames back.
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("sheets/one.plist"));
    // b.png returns although a.png never left the cache, so a sheet loaded before must not be
    // skipped once some of its frames are gone.
    EXPECT_NE(cache()->getSpriteFrameByName("b.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, BrokenSheetsAreLoggedAndAddOnlyGoodFrames) {
    struct Case {
        const char* what;
        std::string text;
        bool added;
        size_t frames;
    };
    const std::string good = "<key>ok.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>";
    // Puts frame entries and a picture name into an otherwise complete plist. Cases append their
    // faulty entry after the good one, so a count of 1 means that ok.png survived next to it.
    auto wrap = [](const std::string& frames, const std::string& texture) {
        return "<plist><dict><key>frames</key><dict>" + frames +
               "</dict><key>metadata</key><dict><key>textureFileName</key><string>" + texture +
               "</string></dict></dict></plist>";
    };
    // Faults in the sheet as a whole add nothing, while a faulty entry costs only itself. The
    // truncated text stops after 60 characters, inside ok.png's dict. The frame outside the
    // picture starts at 60 and is 10 wide, so it reaches 70 on a picture of 64 pixels. A key
    // without a value spoils the whole plist, and ok.png is lost as well.
    const Case cases[] = {
        {"empty", "", false, 0},
        {"not XML", "frames: yes", false, 0},
        {"truncated", wrap(good, "one.png").substr(0, 60), false, 0},
        {"frames is an array", "<plist><dict><key>frames</key><array/></dict></plist>", false, 0},
        {"no picture named", "<plist><dict><key>frames</key><dict>" + good + "</dict></dict></plist>", false, 0},
        {"picture missing", wrap(good, "missing.png"), false, 0},
        {"frame rect is a number", wrap(good + "<key>bad.png</key><dict><key>frame</key><real>3</real></dict>", "one.png"), true, 1},
        {"rotated is a string", wrap(good + "<key>bad.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string>"
                                            "<key>rotated</key><string>yes</string></dict>", "one.png"), true, 1},
        {"frame outside the picture", wrap(good + "<key>bad.png</key><dict><key>frame</key><string>{{60,60},{10,10}}</string></dict>", "one.png"), true, 1},
        {"frame not a dict", wrap(good + "<key>bad.png</key><string>x</string>", "one.png"), true, 1},
        {"key without value", wrap(good + "<key>bad.png</key>", "one.png"), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case overwrites the same file, so log and cache are emptied between rounds: old
        // errors could satisfy the log check, and old frames would add to the next count.
        root_.write("sheets/broken.plist", c.text);
        log_.errors.clear();
        EXPECT_EQ(cache()->addSpriteFramesWithFile("sheets/broken.plist"), c.added);
        EXPECT_EQ(cache()->getSpriteFrameCount(), c.frames);
        EXPECT_TRUE(log_.contains("SpriteFrameCache"));
        cache()->removeSpriteFrames();
    }
    EXPECT_FALSE(cache()->addSpriteFramesWithFile("no/such.plist"));
    EXPECT_TRUE(log_.contains("no/such.plist"));
}

}  // namespace
