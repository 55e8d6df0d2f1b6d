// Render textures: drawing into them, reading them back, showing them and
// saving them, in both pixel formats.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "RenderHelpers.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "support/HeadlessGL.h"

using eng::Color4B;
using eng::PixelFormat;
using eng::RenderTexture;
using test_support::describe;
using test_support::nearColor;

namespace {

const Color4B kRed(255, 0, 0, 255), kBlue(0, 0, 255, 255);

// The index counts pixels, not bytes, so index 2 reads bytes 8 to 11. The vector must hold at
// least (index + 1) * 4 bytes, because nothing here checks its size.
Color4B pixelOf(const std::vector<uint8_t>& rgba, size_t index = 0) {
    return Color4B(rgba[index * 4], rgba[index * 4 + 1], rgba[index * 4 + 2], rgba[index * 4 + 3]);
}

class RenderTextureTest : public test_support::HeadlessGLTest {
protected:
    // 32 x 32, blue, with a red 8 x 8 square in its lower-left corner.
    RenderTexture* paintedTexture() {
        RenderTexture* rt = RenderTexture::create(32, 32);
        rt->beginWithClear(0, 0, 1, 1);
        // The layer keeps its default position, so it paints x and y 0 to 7. Pixel (1, 1) is then
        // red and (30, 30) is still the blue of the clear. The call has to stand between
        // beginWithClear() and end(), since a node rendered outside them is only logged.
        rt->renderNode(eng::LayerColor::create(kRed, 8, 8));
        rt->end();
        return rt;
    }

    std::string tempFile(const char* name) {
        // mkdtemp writes the unique suffix over the X's in this buffer, so it must be a writable
        // array and not a pointer to a literal. Each call makes another directory, which keeps
        // equal file names apart.
        char dir[] = "/tmp/render_test_XXXXXX";
        const char* made = mkdtemp(dir);
        dirs_.push_back(made ? made : "/tmp");
        return dirs_.back() + "/" + name;
    }

    void TearDown() override {
        for (const std::string& d : dirs_) std::system(("rm -rf '" + d + "'").c_str());
        // This override replaces the fixture's own TearDown, so that one has to be called by hand.
        HeadlessGLTest::TearDown();
    }

private:
    std::vector<std::string> dirs_;
};

TEST_F(RenderTextureTest, ReadsBackWhatWasDrawnInBothRowOrders) {
    RenderTexture* rt = paintedTexture();
    // readPixels: bottom row first.
    EXPECT_EQ(pixelOf(rt->readPixels(1, 1, 1, 1)), kRed);
    EXPECT_EQ(pixelOf(rt->readPixels(30, 30, 1, 1)), kBlue);
    // readImage: upright, so the red corner is at the bottom rows.
    eng::Image* image = rt->readImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 32);
    // Image rows count down from the top, so row 30 of 32 is the second from the bottom: 32 - 1 -
    // 30 = 1, the same pixel that readPixels gave at (1, 1).
    EXPECT_EQ(image->getPixel(1, 30), kRed);
    EXPECT_EQ(image->getPixel(1, 1), kBlue);
}

TEST_F(RenderTextureTest, ItsSpriteShowsThePictureUprightAndAPlainSpriteUpsideDown) {
    RenderTexture* rt = paintedTexture();
    rt->setPosition(16, 32);  // covers 0..32 x 16..48
    scene()->addChild(rt);
    // The texture's first row is the bottom of the picture, while a plain sprite takes the first
    // row as the top. The red square, at y 16 to 24 on the render texture's own sprite, therefore
    // appears at y 40 to 48 on this one.
    eng::Sprite* plain = eng::Sprite::createWithTexture(rt->getTexture());
    plain->setPosition(48, 32);  // covers 32..64 x 16..48
    scene()->addChild(plain);
    drawFrame();
    EXPECT_EQ(pixelAt(2, 18), kRed) << "render texture's sprite, lower left";
    EXPECT_EQ(pixelAt(2, 46), kBlue) << "render texture's sprite, upper left";
    EXPECT_EQ(pixelAt(34, 46), kRed) << "plain sprite on the texture, upper left";
    EXPECT_EQ(pixelAt(34, 18), kBlue) << "plain sprite on the texture, lower left";
}

TEST_F(RenderTextureTest, DrawingIntoItLeavesTheFrameAlone) {
    scene()->addChild(eng::LayerColor::create(kBlue, 64, 64));
    // The scene's draw opens a render texture half-way through the frame.
    class PaintsDuringDraw : public eng::Node {
    public:
        // The RefPtr keeps the render texture alive as long as the node, so its pixels can still
        // be read after the frame.
        eng::RefPtr<RenderTexture> rt = RenderTexture::create(8, 8);
        void draw(eng::Renderer*, const eng::AffineTransform&) override { rt->clear(0, 1, 0, 1); }
    };
    auto* painter = new PaintsDuringDraw();
    painter->autorelease();
    scene()->addChild(painter);
    // Added last and so drawn last. If the clear left its own target bound, this layer would land
    // in the 8 x 8 texture and the frame would stay blue at (5, 5).
    scene()->addChild(eng::LayerColor::create(kRed, 10, 10));
    drawFrame();
    EXPECT_EQ(pixelAt(5, 5), kRed) << "drawn after the render texture closed";
    // This point lies outside the 10 x 10 red layer, so it would turn green if the clear had
    // reached the frame.
    EXPECT_EQ(pixelAt(40, 40), kBlue) << "drawn before it opened";
    EXPECT_EQ(pixelOf(painter->rt->readPixels(0, 0, 1, 1)), Color4B(0, 255, 0, 255));
}

TEST_F(RenderTextureTest, ClearsInEitherPixelFormat) {
    struct Case {
        PixelFormat format;
        float r, g, b, a;
        Color4B expected;
        int tolerance;
    };
    // The tolerance follows from the channel depth. With 8 bits, 0.5 * 255 = 127.5 may be stored
    // as 127 or 128. With 5 bits one step is 255 / 31, about 8.2, so a stored channel can be that
    // far from the exact value.
    const Case cases[] = {
        {PixelFormat::RGBA8888, 1, 0.5f, 0.25f, 1, {255, 128, 64, 255}, 1},
        {PixelFormat::RGBA8888, 0, 0, 0, 0, {0, 0, 0, 0}, 0},
        // 5-6-5 bits per channel, and no alpha to keep.
        {PixelFormat::RGB565, 1, 0.5f, 0.25f, 1, {255, 128, 64, 255}, 9},
        {PixelFormat::RGB565, 0, 1, 0, 0, {0, 255, 0, 255}, 0},
    };
    for (const Case& c : cases) {
        RenderTexture* rt = RenderTexture::create(16, 8, c.format);
        ASSERT_NE(rt, nullptr);
        EXPECT_EQ(rt->getPixelFormat(), c.format);
        rt->clear(c.r, c.g, c.b, c.a);
        // The far corner of the 16 x 8 texture, to show that the clear covers its whole area.
        const Color4B got = pixelOf(rt->readPixels(15, 7, 1, 1));
        EXPECT_TRUE(nearColor(got, c.expected, c.tolerance))
            << (c.format == PixelFormat::RGB565 ? "RGB565" : "RGBA8888") << ": got " << describe(got) << ", want "
            << describe(c.expected);
    }
}

TEST_F(RenderTextureTest, SavesAPngWithStraightAlphaOrOpaque) {
    struct Case {
        bool withAlpha;
        Color4B expected;
    };
    const Case cases[] = {
        {true, {255, 0, 0, 128}},   // premultiplied (0.5, 0, 0, 0.5) written as straight colour
        {false, {128, 0, 0, 255}},  // without alpha the picture is what the pixels hold
    };
    for (const Case& c : cases) {
        RenderTexture* rt = RenderTexture::create(10, 6);
        // The clear writes the values as they are, so the pixels hold about (128, 0, 0, 128).
        // Saving with alpha divides the colour by alpha, 128 / 128 * 255 = 255, while saving
        // without it keeps red at 128 and makes the pixel opaque.
        rt->clear(0.5f, 0, 0, 0.5f);
        const std::string file = tempFile(c.withAlpha ? "with_alpha.png" : "opaque.png");
        ASSERT_TRUE(rt->saveToFile(file, c.withAlpha));
        eng::Image* loaded = eng::Image::createWithFile(file);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->getWidth(), 10);
        EXPECT_EQ(loaded->getHeight(), 6);
        EXPECT_EQ(loaded->hasAlpha(), c.withAlpha);
        const Color4B got = loaded->getPixel(3, 3);
        EXPECT_TRUE(nearColor(got, c.expected, 2)) << describe(got) << " want " << describe(c.expected);
    }
}

TEST_F(RenderTextureTest, EraserStrokeRemovesPaintAlongTheSegmentOnly) {
    RenderTexture* rt = RenderTexture::create(40, 20);
    rt->clear(1, 0, 0, 1);
    eng::DrawNode* stroke = eng::DrawNode::create();
    // The source factor is zero, so the stroke's own colour adds nothing, and what is there is
    // multiplied by 1 - source alpha. With alpha 1 that gives 0 in all four channels; a stroke
    // with alpha 0.25 would leave three quarters of the paint.
    stroke->setBlendFunc({eng::BlendFactor::ZERO, eng::BlendFactor::ONE_MINUS_SRC_ALPHA});
    stroke->drawSegment(eng::Vec2(5, 10), eng::Vec2(35, 10), 3, eng::Color4F(0.2f, 0.9f, 0.2f, 1));
    // Plain begin() keeps the red from the clear above, which the stroke needs as something to
    // erase.
    rt->begin();
    rt->renderNode(stroke);
    rt->end();
    EXPECT_EQ(pixelOf(rt->readPixels(20, 10, 1, 1)), Color4B(0, 0, 0, 0)) << "on the stroke";
    // Seven units from the segment's centre line, well beyond the 3 passed to drawSegment.
    EXPECT_EQ(pixelOf(rt->readPixels(20, 17, 1, 1)), kRed) << "beside the stroke";
}

TEST_F(RenderTextureTest, BadSizesAndUnbalancedCallsAreLoggedNotFatal) {
    render_test::LogCapture log;
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
    // Two negative sides multiply to a positive area, 25 here, so a check on the area alone would
    // let this size through.
    EXPECT_EQ(RenderTexture::create(-5, -5), nullptr);
    EXPECT_TRUE(log.contains("RenderTexture: bad size"));
    RenderTexture* rt = RenderTexture::create(4, 4);
    rt->end();
    EXPECT_TRUE(log.contains("end() without begin()"));
    rt->renderNode(eng::Node::create());
    EXPECT_TRUE(log.contains("outside begin() and end()"));
    EXPECT_FALSE(rt->saveToFile("", true));
    // A folder that cannot exist: its parent is a file.
    const std::string file = tempFile("plain");
    std::FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_FALSE(rt->saveToFile(file + "/x.png", true));
    EXPECT_TRUE(log.contains("cannot write"));
    // A texture left open does not take the next frame with it.
    scene()->addChild(eng::LayerColor::create(kRed, 64, 64));
    // There is no matching end() on purpose. The frame that follows has to close the texture, log
    // it and still draw to the screen; (10, 10) lies outside the 4 x 4 texture, so red there can
    // only come from the frame itself.
    rt->begin();
    drawFrame();
    EXPECT_TRUE(log.contains("left open"));
    EXPECT_EQ(pixelAt(10, 10), kRed);
}

}  // namespace
