// What widgets put on screen, read back from a headless GL frame (64 x 64,
// one design unit per pixel, cleared to black).
#include <unistd.h>

#include <cstdlib>

#include "UiFixture.h"
#include "support/HeadlessGL.h"
#include "engine/anim/SpriteFrameCache.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

using eng::Color4B;
using eng::Vec2;
using test_support::describe;
using test_support::nearColor;
using namespace eng::ui;

namespace {

const Color4B kBlack(0, 0, 0, 255);
const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kBlue(0, 0, 255, 255);

// Builds on the headless GL fixture, not on UiFixture, and shares only writeSolidPicture with it.
// That is why it keeps a scratch folder of its own.
class WidgetDrawTest : public test_support::HeadlessGLTest {
protected:
    void SetUp() override {
        HeadlessGLTest::SetUp();
        char tmpl[] = "/tmp/tavrin_uidraw_XXXXXX";
        // dir_ stays empty when no folder could be made, and TearDown checks for that before it
        // builds the rm command.
        if (mkdtemp(tmpl)) dir_ = tmpl;
    }
    void TearDown() override {
        HeadlessGLTest::TearDown();
        if (!dir_.empty()) std::system(("rm -rf '" + dir_ + "'").c_str());
    }
    std::string picture(const std::string& name, Color4B color, int w = 8, int h = 8) {
        const std::string path = dir_ + "/" + name;
        // The file is written anew on each call, so using a name again replaces the earlier
        // picture.
        EXPECT_TRUE(uitest::writeSolidPicture(path, w, h, color));
        return path;
    }
    void expectPixel(int x, int y, Color4B want, const char* what) {
        const Color4B got = pixelAt(x, y);
        // Each comparison allows a difference of 3, which absorbs rounding in tinting and
        // blending. The coordinates count from the lower left, with y going up.
        EXPECT_TRUE(nearColor(got, want, 3)) << what << " at " << x << "," << y << ": " << describe(got);
    }

    std::string dir_;
};

TEST_F(WidgetDrawTest, ImageViewStretchesItsPictureOverItsSize) {
    ImageView* image = ImageView::create(picture("red.png", kRed));
    ASSERT_NE(image, nullptr);
    // At (10, 10) with a lower-left anchor this size covers x 10..50 and y 10..30. The samples lie
    // at least two pixels inside or outside those edges, so how an edge pixel is rounded does not
    // matter.
    image->setCustomSize(eng::Size(40, 20));
    image->setAnchorPoint(Vec2(0, 0));
    image->setPosition(Vec2(10, 10));
    scene()->addChild(image);
    drawFrame();
    expectPixel(12, 12, kRed, "inside, corner");
    expectPixel(48, 28, kRed, "inside, far corner");
    expectPixel(52, 15, kBlack, "right of it");
    expectPixel(20, 32, kBlack, "above it");
}

TEST_F(WidgetDrawTest, LoadingBarShowsThePartOfItsPercent) {
    // The bar spans x 2..62, so 50 percent splits it at x 32. Filling from the left covers 2..32
    // and from the right 32..62, which puts columns 10 and 50 on opposite sides of the split.
    const struct {
        LoadingBar::Direction direction;
        int filledX, emptyX;
    } cases[] = {{LoadingBar::Direction::LEFT, 10, 50}, {LoadingBar::Direction::RIGHT, 50, 10}};
    for (const auto& c : cases) {
        LoadingBar* bar = LoadingBar::create(picture("green.png", kGreen, 16, 4), 50);
        ASSERT_NE(bar, nullptr);
        bar->setCustomSize(eng::Size(60, 10));
        bar->setAnchorPoint(Vec2(0, 0));
        bar->setPosition(Vec2(2, 20));
        bar->setDirection(c.direction);
        scene()->addChild(bar);
        drawFrame();
        expectPixel(c.filledX, 25, kGreen, "filled part");
        expectPixel(c.emptyX, 25, kBlack, "empty part");
        // The column that was green a frame ago must go black, so a change of percent has to reach
        // the screen without building the bar again.
        bar->setPercent(0);
        drawFrame();
        expectPixel(c.filledX, 25, kBlack, "nothing at 0 %");
        bar->removeFromParent();
    }
}

// A sheet picture trimmed of its transparent left half and bottom rows: the
// bar fills over the original picture, so the empty part stays empty.
TEST_F(WidgetDrawTest, LoadingBarOnATrimmedSheetFrameKeepsThePictureInPlace) {
    // Original 16 x 6; the 8 x 4 green part sits at x 8..16, y 2..6 (y up).
    // Drawn over 32 x 12 at (0, 20): x 16..32, y 24..32 on screen.
    struct ForgetFrames {
        // A destructor does the cleanup because a failed ASSERT returns from the test early.
        // Without it the frames added below would stay in the shared cache for later tests.
        ~ForgetFrames() { eng::SpriteFrameCache::destroyInstance(); }
    } forgetFrames;
    std::vector<uint8_t> green(8 * 4 * 4, 0);
    // The buffer starts as zeros, so setting only the second and fourth byte of each pixel gives
    // opaque green.
    for (size_t i = 0; i < green.size(); i += 4) green[i + 1] = green[i + 3] = 255;
    eng::RefPtr<eng::Image> flat(eng::Image::createWithRGBA(8, 4, green));
    // The same 128 bytes serve both sheets, as 4 x 8 and 8 x 4 are both 32 pixels.
    eng::RefPtr<eng::Image> turned(eng::Image::createWithRGBA(4, 8, green));
    ASSERT_TRUE(flat && turned);
    eng::Texture2D* flatSheet = eng::Texture2D::createWithImage(flat.get());
    eng::Texture2D* turnedSheet = eng::Texture2D::createWithImage(turned.get());
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    // The offset is measured between centres. An 8 x 4 part centred in 16 x 6 would sit at x
    // 4..12, y 1..5, and moving it by (4, 1) gives x 8..16, y 2..6.
    frames->addSpriteFrame(eng::SpriteFrame::createWithTexture(flatSheet, eng::Rect(0, 0, 8, 4), false,
                                                               Vec2(4, 1), eng::Size(16, 6)),
                           "bar_trimmed.png");
    // The rect keeps the upright size of 8 x 4 although the part takes up 4 x 8 on its sheet; the
    // true flag marks it as turned.
    frames->addSpriteFrame(eng::SpriteFrame::createWithTexture(turnedSheet, eng::Rect(0, 0, 8, 4), true,
                                                               Vec2(4, 1), eng::Size(16, 6)),
                           "bar_trimmed_turned.png");
    // The percent applies to the full 32 units, of which only x 16..32 is green. LEFT at 50 shows
    // x 0..16, the transparent half, so no green appears. LEFT at 75 shows 0..24, making 20 green
    // and 28 black, and RIGHT at 25 shows 24..32, which swaps them. The turned frame must give the
    // same results as the upright one.
    const struct {
        const char* frame;
        LoadingBar::Direction direction;
        float percent;
        int greenX, blackX;  // -1: no green anywhere
    } cases[] = {
        {"bar_trimmed.png", LoadingBar::Direction::LEFT, 100, 24, 8},
        {"bar_trimmed.png", LoadingBar::Direction::LEFT, 50, -1, 8},
        {"bar_trimmed.png", LoadingBar::Direction::LEFT, 75, 20, 28},
        {"bar_trimmed.png", LoadingBar::Direction::RIGHT, 25, 28, 20},
        {"bar_trimmed_turned.png", LoadingBar::Direction::LEFT, 100, 24, 8},
        {"bar_trimmed_turned.png", LoadingBar::Direction::LEFT, 75, 20, 28},
        {"bar_trimmed_turned.png", LoadingBar::Direction::RIGHT, 25, 28, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame << " at " << c.percent << " %");
        // With PLIST the name is looked up among the cached sprite frames, so the frames must be
        // added before this call.
        LoadingBar* bar = LoadingBar::create(c.frame, TextureResType::PLIST, c.percent);
        ASSERT_NE(bar, nullptr);
        bar->setDirection(c.direction);
        bar->setCustomSize(eng::Size(32, 12));
        bar->setAnchorPoint(Vec2(0, 0));
        bar->setPosition(Vec2(0, 20));
        scene()->addChild(bar);
        drawFrame();
        if (c.greenX >= 0) {
            // Row 28 lies inside the green rows 24..32, and row 22 in the trimmed strip 20..24
            // beneath them.
            expectPixel(c.greenX, 28, kGreen, "the picture");
            expectPixel(c.greenX, 22, kBlack, "the trimmed rows below it");
        } else {
            // Samples every fourth column across the whole bar, since green showing up in a wrong
            // place would be missed by a single pixel.
            for (int x = 2; x < 32; x += 4) expectPixel(x, 28, kBlack, "nothing of the picture yet");
        }
        expectPixel(c.blackX, 28, kBlack, "outside the shown part");
        bar->removeFromParent();
    }
}

TEST_F(WidgetDrawTest, ButtonDrawsThePressedPictureWhileTouched) {
    Button* b = Button::create(picture("n.png", kGreen), picture("p.png", kBlue));
    ASSERT_NE(b, nullptr);
    b->setCustomSize(eng::Size(30, 30));
    // A button is anchored at its centre, so it covers 17..47 on both axes and the touches at (32,
    // 32) land in its middle.
    b->setPosition(Vec2(32, 32));
    scene()->addChild(b);
    drawFrame();
    expectPixel(32, 32, kGreen, "normal");
    // Both touches carry id 1, so the Ended below closes the touch opened here. A frame is drawn
    // after each one, because the pixels change only when the scene is drawn again.
    eng::Director::getInstance()->getEventDispatcher()->dispatchTouch(eng::TouchPhase::Began, 1, Vec2(32, 32));
    drawFrame();
    expectPixel(32, 32, kBlue, "pressed");
    eng::Director::getInstance()->getEventDispatcher()->dispatchTouch(eng::TouchPhase::Ended, 1, Vec2(32, 32));
    drawFrame();
    expectPixel(32, 32, kGreen, "released");
    // Disabled with no picture of its own: the normal one, greyed.
    b->setEnabled(false);
    drawFrame();
    // Greying halves the green channel, 255 to about 127, and leaves red and blue at 0.
    expectPixel(32, 32, Color4B(0, 127, 0, 255), "disabled");
}

TEST_F(WidgetDrawTest, PanelColourAndOpacityCascadeOntoPictures) {
    Layout* panel = Layout::create();
    panel->setCustomSize(eng::Size(64, 32));
    panel->setBackGroundColor(eng::Color3B(0, 0, 255));
    scene()->addChild(panel);
    ImageView* image = ImageView::create(picture("white.png", Color4B::WHITE));
    image->setCustomSize(eng::Size(10, 10));
    // The picture covers y 43..53, above the panel's fill, which ends at 32. Its pixels therefore
    // show the cascade alone, without the fill behind them.
    image->setPosition(Vec2(40, 48));
    panel->addChild(image);
    // Tinting multiplies channel by channel: blue (0, 0, 255) times red (255, 0, 0) leaves
    // nothing, while white times red is red.
    panel->setColor(eng::Color3B(255, 0, 0));  // tints the white picture red
    drawFrame();
    expectPixel(5, 5, Color4B(0, 0, 0, 255), "blue fill tinted red is black");
    expectPixel(40, 48, kRed, "white picture tinted red");
    // The tint is taken off first, so that black pixels in the next frame can only come from the
    // opacity.
    panel->setColor(eng::Color3B::WHITE);
    panel->setOpacity(0);
    drawFrame();
    expectPixel(5, 5, kBlack, "transparent panel");
    expectPixel(40, 48, kBlack, "its picture fades too");
}

TEST_F(WidgetDrawTest, TextPutsInkOnScreen) {
    Text* text = Text::create("Hi", "", 40);
    ASSERT_NE(text, nullptr);
    // A missing system font is a failure here, whereas the text tests skip in that case.
    ASSERT_FALSE(text->getBitmap().empty()) << "no system font";
    text->setPosition(Vec2(32, 32));
    scene()->addChild(text);
    drawFrame();
    eng::RefPtr<eng::Image> frame(captureFrame());
    ASSERT_TRUE(frame);
    int lit = 0;
    for (int y = 0; y < frame->getHeight(); ++y) {
        // Each comparison adds 0 or 1, so lit counts the pixels whose red is above 128.
        for (int x = 0; x < frame->getWidth(); ++x) lit += frame->getPixel(x, y).r > 128;
    }
    EXPECT_GT(lit, 40);
    // Half of the 64 x 64 frame is 2048 pixels, so a frame flooded with the text colour fails.
    EXPECT_LT(lit, 64 * 64 / 2);
}

}  // namespace
