// What the drawable nodes put on screen, read back pixel by pixel from a
// headless GL frame of 64 x 64 pixels (one design unit per pixel).
#include <gtest/gtest.h>

#include <vector>

#include "RenderHelpers.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "support/HeadlessGL.h"

using eng::Color4B;
using eng::Vec2;
using test_support::describe;
using test_support::nearColor;

namespace {

const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kWhite(255, 255, 255, 255),
    kBlack(0, 0, 0, 255);

// Pixel coordinates start at the lower left, so a larger y is higher on the screen. Tests pass a
// tolerance of 0 where a colour arrives unchanged and 1 or 2 where blending or edges may round.
class DrawPixelsTest : public test_support::HeadlessGLTest {
protected:
    // Compares colour only: the frame's alpha is never shown.
    void expectPixel(int x, int y, Color4B expected, int tolerance, const std::string& what) {
        Color4B got = pixelAt(x, y);
        got.a = expected.a = 255;
        EXPECT_TRUE(nearColor(got, expected, tolerance))
            << what << " at (" << x << ", " << y << "): got " << describe(got) << ", want " << describe(expected);
    }
};

// A 16 x 16 picture: red top left, green top right, blue bottom left,
// white bottom right.
eng::Texture2D* quadrantTexture() {
    // Here y counts from the top row, the reverse of pixelAt(): y < 8 is the upper half.
    return render_test::makeTexture(16, 16, [](int x, int y) {
        if (y < 8) return x < 8 ? kRed : kGreen;
        return x < 8 ? kBlue : kWhite;
    });
}

TEST_F(DrawPixelsTest, SpriteShowsItsPictureUprightAndMirrorsWhenFlipped) {
    struct Case {
        bool flipX, flipY;
        Color4B upperLeft, upperRight, lowerLeft, lowerRight;
    };
    // Flipping x swaps the left and right columns, flipping y the upper and lower ones, and both
    // together move each colour to the opposite corner.
    const Case cases[] = {
        {false, false, kRed, kGreen, kBlue, kWhite},
        {true, false, kGreen, kRed, kWhite, kBlue},
        {false, true, kBlue, kWhite, kRed, kGreen},
        {true, true, kWhite, kBlue, kGreen, kRed},
    };
    eng::Sprite* sprite = eng::Sprite::createWithTexture(quadrantTexture());
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(32, 32);
    sprite->setScale(2);  // covers 16..48 on both axes
    scene()->addChild(sprite);
    for (const Case& c : cases) {
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        drawFrame();
        const std::string what = std::string("flipX=") + (c.flipX ? "1" : "0") + " flipY=" + (c.flipY ? "1" : "0");
        // The probes lie 10 pixels from the sprite's centre on both axes, well inside quadrants of
        // 16 pixels and away from the seams at 32, where neighbouring colours could mix.
        expectPixel(22, 42, c.upperLeft, 0, what);
        expectPixel(42, 42, c.upperRight, 0, what);
        expectPixel(22, 22, c.lowerLeft, 0, what);
        expectPixel(42, 22, c.lowerRight, 0, what);
        expectPixel(10, 10, kBlack, 0, what + " outside");
    }
}

TEST_F(DrawPixelsTest, SpriteIsTintedByColourAndOpacity) {
    struct Case {
        eng::Color3B color;
        uint8_t opacity, parentOpacity;
        Color4B expected;
    };
    const Case cases[] = {
        {{255, 255, 255}, 255, 255, kWhite},
        {{255, 0, 0}, 255, 255, kRed},
        {{255, 255, 255}, 128, 255, {128, 128, 128, 255}},
        {{0, 255, 0}, 128, 255, {0, 128, 0, 255}},
        {{255, 255, 255}, 255, 64, {64, 64, 64, 255}},  // the parent's opacity cascades
    };
    eng::Node* parent = eng::Node::create();
    scene()->addChild(parent);
    // With a white picture over a black frame the result is the tint itself: colour x opacity /
    // 255, times the parent's opacity / 255. An opacity of 128 turns 255 into 128.
    eng::Sprite* sprite = eng::Sprite::createWithTexture(render_test::solidTexture(kWhite, 16));
    sprite->setPosition(32, 32);
    parent->addChild(sprite);
    for (const Case& c : cases) {
        parent->setOpacity(c.parentOpacity);
        sprite->setColor(c.color);
        sprite->setOpacity(c.opacity);
        drawFrame();
        expectPixel(32, 32, c.expected, 2, "tint " + describe(Color4B(c.color, c.opacity)));
    }
}

TEST_F(DrawPixelsTest, SpriteWithTransparentPixelsBlendsOverWhatIsBelow) {
    // Half-transparent green over red; loaded colour is premultiplied.
    scene()->addChild(eng::LayerColor::create(kRed, 64, 64));
    eng::Sprite* sprite = eng::Sprite::createWithTexture(render_test::solidTexture(Color4B(0, 255, 0, 128), 16));
    sprite->setPosition(32, 32);
    scene()->addChild(sprite);
    drawFrame();
    // Premultiplied green is (0, 128, 0) and is added as it is; red keeps 1 - 128/255 of its 255,
    // which is 127. Multiplying by alpha a second time would leave green near 64.
    expectPixel(32, 32, Color4B(127, 128, 0, 255), 2, "green 50% over red");
}

TEST_F(DrawPixelsTest, LayerColorCoversItsSizeWithItsColourAndOpacity) {
    struct Case {
        Color4B layer;
        uint8_t parentOpacity;
        Color4B inside;
    };
    // Expected is layer x alpha + green x (1 - alpha). White at 64 gives 64 in red and blue, and
    // 64 + 191 = 255 in green. An opaque layer under a parent at 128 must look like a layer of
    // alpha 128.
    const Case cases[] = {
        {kRed, 255, kRed},
        {Color4B(255, 0, 0, 128), 255, Color4B(128, 127, 0, 255)},
        {kRed, 128, Color4B(128, 127, 0, 255)},
        {Color4B(255, 255, 255, 64), 255, Color4B(64, 255, 64, 255)},  // over the green below
    };
    scene()->addChild(eng::LayerColor::create(kGreen, 64, 64));
    for (const Case& c : cases) {
        eng::Node* parent = eng::Node::create();
        parent->setOpacity(c.parentOpacity);
        eng::LayerColor* layer = eng::LayerColor::create(c.layer, 20, 10);
        // The position is the lower-left corner, so the layer covers x 10..30 and y 30..40; the
        // probes at x 32 and y 42 lie just outside.
        layer->setPosition(10, 30);
        parent->addChild(layer);
        scene()->addChild(parent);
        drawFrame();
        expectPixel(20, 35, c.inside, 2, "layer " + describe(c.layer));
        expectPixel(32, 35, kGreen, 0, "right of the layer");
        expectPixel(20, 42, kGreen, 0, "above the layer");
        // Left in place, this layer would be what the next row blends over, instead of plain
        // green.
        parent->removeFromParent();
    }
}

TEST_F(DrawPixelsTest, SegmentHasRoundEndsOfItsHalfWidth) {
    eng::DrawNode* node = eng::DrawNode::create();
    node->drawSegment(Vec2(20, 32), Vec2(44, 32), 8, eng::Color4F(1, 1, 1, 1));
    scene()->addChild(node);
    drawFrame();
    struct Probe {
        int x, y;
        bool painted;
        const char* where;
    };
    // Pixels are sampled at their centres: (13, 38) means (13.5, 38.5), which is 6.5 from the
    // start point on both axes and so 9.2 away. That is outside the radius of 8 but inside a
    // square end reaching to x 12. (50, 38) mirrors it at the far end.
    const Probe probes[] = {
        {32, 32, true, "middle"},
        {32, 38, true, "inside the half-width"},
        {32, 42, false, "beyond the half-width"},
        {14, 32, true, "in the round end before the start"},
        {49, 32, true, "in the round end after the end"},
        {13, 38, false, "where a square end would be"},
        {50, 38, false, "where a square end would be (far end)"},
        {10, 32, false, "beyond the round end"},
    };
    for (const Probe& p : probes) expectPixel(p.x, p.y, p.painted ? kWhite : kBlack, 1, p.where);
}

TEST_F(DrawPixelsTest, DiscsAndConcavePolygonsFillOnlyTheirInside) {
    eng::DrawNode* node = eng::DrawNode::create();
    // The arms are 10 wide, from 4 to 14 along the left and the bottom; (30, 30) lies in neither.
    const Vec2 shapeL[] = {{4, 4}, {40, 4}, {40, 14}, {14, 14}, {14, 40}, {4, 40}};
    node->drawSolidPoly(shapeL, 6, eng::Color4F(1, 0, 0, 1));
    node->drawDot(Vec2(50, 50), 6, eng::Color4F(0, 0, 1, 1));
    scene()->addChild(node);
    drawFrame();
    expectPixel(8, 30, kRed, 0, "upright arm of the L");
    expectPixel(30, 8, kRed, 0, "lying arm of the L");
    expectPixel(30, 30, kBlack, 0, "the L's notch");
    expectPixel(50, 50, kBlue, 0, "disc centre");
    // The pixel's centre (54.5, 54.5) is 4.5 from the disc's centre on each axis: within a square
    // of half-side 6, but 6.4 away along the diagonal. Measured from (54, 54) it would be 5.7,
    // inside the radius, so the half pixel matters here.
    expectPixel(54, 54, kBlack, 0, "outside the disc, inside its square");
}

TEST_F(DrawPixelsTest, DrawNodeBlendFunctionDecidesHowShapesCombine) {
    struct Case {
        const char* what;
        eng::BlendFunc blend;
        eng::Color4F color;
        Color4B expected;
    };
    // The result is source x first factor + red x second factor. The eraser keeps 1 - 1 = 0 of the
    // red, the fade keeps 0.5 of it, about 128, and additive keeps it whole and adds green.
    const Case cases[] = {
        {"plain paint", eng::BlendFunc::straightAlpha(), {0, 0, 1, 1}, kBlue},
        {"eraser", {eng::BlendFactor::ZERO, eng::BlendFactor::ONE_MINUS_SRC_ALPHA}, {1, 1, 1, 1}, kBlack},
        {"fade by alpha", {eng::BlendFactor::ZERO, eng::BlendFactor::SRC_ALPHA}, {0, 0, 0, 0.5f}, {128, 0, 0, 255}},
        {"additive", eng::BlendFunc::additive(), {0, 1, 0, 1}, {255, 255, 0, 255}},
    };
    for (const Case& c : cases) {
        scene()->removeAllChildren();
        scene()->addChild(eng::LayerColor::create(kRed, 64, 64));
        eng::DrawNode* node = eng::DrawNode::create();
        node->setBlendFunc(c.blend);
        node->drawDot(Vec2(32, 32), 10, c.color);
        scene()->addChild(node);
        drawFrame();
        expectPixel(32, 32, c.expected, 2, c.what);
        expectPixel(5, 5, kRed, 0, std::string(c.what) + ", outside");
    }
}

TEST_F(DrawPixelsTest, DesignSpaceIsStretchedOverTheFrame) {
    // EXACT_FIT scales the two axes separately: 64 / 32 = 2 across and 64 / 16 = 4 up. The layer
    // then fills x 16..32 and y 16..48, and the probes sit close to either side of those edges.
    view()->setDesignResolutionSize(32, 16, eng::ResolutionPolicy::EXACT_FIT);
    eng::LayerColor* layer = eng::LayerColor::create(kRed, 8, 8);  // 16 x 32 pixels
    layer->setPosition(8, 4);                                     // at pixel (16, 16)
    scene()->addChild(layer);
    drawFrame();
    expectPixel(17, 17, kRed, 0, "lower-left inside");
    expectPixel(31, 47, kRed, 0, "upper-right inside");
    expectPixel(33, 30, kBlack, 0, "right of it");
    expectPixel(20, 49, kBlack, 0, "above it");
}

}  // namespace
