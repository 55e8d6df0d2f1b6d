// Sprites on sprite frames: rectangles of a sheet, pictures stored turned
// clockwise, and trimmed pictures placed inside their original size.
#include <gtest/gtest.h>

#include "RenderHelpers.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "support/HeadlessGL.h"

using eng::Color4B;
using eng::Rect;
using eng::Size;
using eng::Vec2;

namespace {

const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kWhite(255, 255, 255, 255);

TEST(SpriteFrameQuad, CornersAndTextureCoordinatesFollowTheFrame) {
    eng::RefPtr<eng::Texture2D> sheet = render_test::solidTexture(kWhite, 16);  // 16 x 16
    struct Case {
        const char* what;
        Rect rect;
        bool rotated;
        Vec2 offset;
        Size original;
        // Expected lower-left and upper-right corners, and the texture
        // coordinates at the lower-left and upper-right corners.
        Vec2 bottomLeft, topRight, uvBottomLeft, uvTopRight;
    };
    const Case cases[] = {
        {"whole rectangle", {4, 2, 8, 4}, false, {0, 0}, {8, 4}, {0, 0}, {8, 4}, {0.25f, 0.375f}, {0.75f, 0.125f}},
        // 8 x 4 picture stored as 4 x 8: its lower-left corner is at the
        // stored rectangle's top left, its upper right at the bottom right.
        {"turned", {4, 2, 8, 4}, true, {0, 0}, {8, 4}, {0, 0}, {8, 4}, {0.25f, 0.125f}, {0.5f, 0.625f}},
        // Trimmed to 8 x 4 out of 12 x 10, centre moved right 1 and down 2.
        {"trimmed", {0, 0, 8, 4}, false, {1, -2}, {12, 10}, {3, 1}, {11, 5}, {0, 0.25f}, {0.5f, 0}},
    };
    for (const Case& c : cases) {
        eng::SpriteFrame* frame = eng::SpriteFrame::createWithTexture(sheet.get(), c.rect, c.rotated, c.offset, c.original);
        ASSERT_NE(frame, nullptr);
        eng::Sprite* sprite = eng::Sprite::createWithSpriteFrame(frame);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), c.original) << c.what;
        EXPECT_TRUE(sprite->isFrameDisplayed(frame)) << c.what;
        const eng::Quad q = sprite->buildQuad();
        EXPECT_EQ(Vec2(q.bl.x, q.bl.y), c.bottomLeft) << c.what;
        EXPECT_EQ(Vec2(q.tr.x, q.tr.y), c.topRight) << c.what;
        EXPECT_FLOAT_EQ(q.bl.u, c.uvBottomLeft.x) << c.what;
        EXPECT_FLOAT_EQ(q.bl.v, c.uvBottomLeft.y) << c.what;
        EXPECT_FLOAT_EQ(q.tr.u, c.uvTopRight.x) << c.what;
        EXPECT_FLOAT_EQ(q.tr.v, c.uvTopRight.y) << c.what;
    }
    eng::Director::reset();
}

TEST(SpriteFrameQuad, MissingTextureOrFrameGivesNull) {
    render_test::LogCapture log;
    EXPECT_EQ(eng::SpriteFrame::createWithTexture(nullptr, Rect(0, 0, 1, 1)), nullptr);
    EXPECT_EQ(eng::SpriteFrame::create("no/such/sheet.png", Rect(0, 0, 1, 1)), nullptr);
    EXPECT_EQ(eng::Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(eng::Sprite::createWithSpriteFrameName("no_such_frame.png"), nullptr);
    EXPECT_TRUE(log.contains("cannot load \"no/such/sheet.png\""));
    EXPECT_TRUE(log.contains("no sprite frame \"no_such_frame.png\""));
    eng::Director::reset();
}

class TurnedFramePixelsTest : public test_support::HeadlessGLTest {};

TEST_F(TurnedFramePixelsTest, ATurnedPictureIsShownUpright) {
    // A 4 x 2 picture (top: red, blue; bottom: green, white) stored turned
    // clockwise as 2 x 4: stored (sx, sy) holds the picture's (sy, 1 - sx).
    auto picture = [](int x, int y) {
        if (y == 0) return x < 2 ? kRed : kBlue;
        return x < 2 ? kGreen : kWhite;
    };
    eng::Texture2D* sheet = render_test::makeTexture(2, 4, [&](int sx, int sy) { return picture(sy, 1 - sx); });
    eng::Sprite* sprite =
        eng::Sprite::createWithSpriteFrame(eng::SpriteFrame::createWithTexture(sheet, Rect(0, 0, 4, 2), true, Vec2(), Size(4, 2)));
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(32, 32);
    sprite->setScale(8);  // 32 x 16: x 16..48, y 24..40
    scene()->addChild(sprite);
    drawFrame();
    EXPECT_EQ(pixelAt(18, 38), kRed);
    EXPECT_EQ(pixelAt(46, 38), kBlue);
    EXPECT_EQ(pixelAt(18, 26), kGreen);
    EXPECT_EQ(pixelAt(46, 26), kWhite);
}

}  // namespace
