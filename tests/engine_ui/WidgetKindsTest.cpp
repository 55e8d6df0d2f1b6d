// Buttons, loading bars, image views and finding widgets by name.
#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/WidgetLookup.h"

using eng::Size;
using eng::TouchPhase;
using eng::Vec2;
using namespace eng::ui;

namespace {

class WidgetKindsTest : public uitest::UiFixture {};

TEST_F(WidgetKindsTest, ButtonShowsThePressedPictureOnlyWhilePressed) {
    // All three pictures are white and of equal size; the checks below tell them apart by name
    // alone.
    Button* b = Button::create(picture("n.png", 80, 40), picture("p.png", 80, 40), picture("d.png", 80, 40));
    ASSERT_NE(b, nullptr);
    b->setPosition(Vec2(100, 100));  // centre anchor: 60..140 x 80..120
    scene()->addChild(b);
    EXPECT_TRUE(b->isTouchEnabled());
    EXPECT_EQ(b->getContentSize(), Size(80, 40));

    const std::string& normal = b->getPicture(Button::State::NORMAL).name;
    const std::string& pressed = b->getPicture(Button::State::PRESSED).name;
    EXPECT_EQ(b->getDisplayedPicture().name, normal);
    touch(TouchPhase::Began, 100, 100);
    EXPECT_EQ(b->getDisplayState(), Button::State::PRESSED);
    EXPECT_EQ(b->getDisplayedPicture().name, pressed);
    // The touch still belongs to the button after it slides off, which is why moving back in
    // presses it again without a new Began.
    touch(TouchPhase::Moved, 300, 300);  // slid off: back to normal
    EXPECT_EQ(b->getDisplayedPicture().name, normal);
    touch(TouchPhase::Moved, 110, 100);
    EXPECT_EQ(b->getDisplayedPicture().name, pressed);
    touch(TouchPhase::Ended, 110, 100);
    EXPECT_EQ(b->getDisplayedPicture().name, normal);

    // Disabling switches the displayed state at once, with no touch or frame in between.
    b->setEnabled(false);
    EXPECT_EQ(b->getDisplayState(), Button::State::DISABLED);
    EXPECT_EQ(b->getDisplayedPicture().name, b->getPicture(Button::State::DISABLED).name);
}

TEST_F(WidgetKindsTest, ButtonWithoutPressedOrDisabledPictureShowsTheNormalOne) {
    Button* b = Button::create(picture("n.png", 80, 40));
    scene()->addChild(b);
    b->setPressedActionEnabled(true);
    b->setZoomScale(0.2f);
    b->setPosition(Vec2(100, 100));
    touch(TouchPhase::Began, 100, 100);
    // The pressed state is in force but has no picture, so the displayed one falls back to the
    // normal picture and only the zoom shows the press.
    EXPECT_EQ(b->getDisplayedPicture().name, b->getPicture(Button::State::NORMAL).name);
    // The zoom scale is added to 1 while pressed: 1 + 0.2 = 1.2.
    EXPECT_FLOAT_EQ(b->getDisplayedZoom(), 1.2f);
    EXPECT_FLOAT_EQ(b->getScale(), 1.0f);  // the node's own scale is left to actions
    touch(TouchPhase::Ended, 100, 100);
    EXPECT_FLOAT_EQ(b->getDisplayedZoom(), 1.0f);
    b->setEnabled(false);
    // The disabled state falls back as well, so the button does not turn blank.
    EXPECT_TRUE(b->getDisplayedPicture().isLoaded());
}

TEST_F(WidgetKindsTest, LoadingBarPercentIsClamped) {
    // NaN has its own rule because comparisons with it are false, so it can slip through an
    // ordinary clamp. It becomes 0, while infinity is clamped to 100 like other large values.
    const struct {
        float in, out;
    } cases[] = {{-5, 0}, {0, 0}, {37.5f, 37.5f}, {100, 100}, {250, 100}, {NAN, 0}, {INFINITY, 100}};
    LoadingBar* bar = LoadingBar::create();
    for (const auto& c : cases) {
        bar->setPercent(c.in);
        EXPECT_FLOAT_EQ(bar->getPercent(), c.out) << c.in;
    }
    // Of all the inputs only NaN is logged; values merely out of range are clamped without a word.
    EXPECT_EQ(logLinesWith("not a number"), 1u);
}

TEST_F(WidgetKindsTest, LoadingBarFillsFromItsDirectionsEdge) {
    LoadingBar* bar = LoadingBar::create(picture("bar.png", 200, 20), 25);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getContentSize(), Size(200, 20));
    // 25 percent of 200 is 50. From the left the rect starts at 0, and from the right at 200 - 50
    // = 150, always over the full height.
    EXPECT_EQ(bar->getFilledRect(), eng::Rect(0, 0, 50, 20));
    bar->setDirection(LoadingBar::Direction::RIGHT);
    EXPECT_EQ(bar->getFilledRect(), eng::Rect(150, 0, 50, 20));
    bar->setPercent(100);
    // A full bar gives the same rect whichever edge it fills from.
    EXPECT_EQ(bar->getFilledRect(), eng::Rect(0, 0, 200, 20));
}

TEST_F(WidgetKindsTest, ImageViewSizeFollowsThePictureUnlessSizedByHand) {
    ImageView* image = ImageView::create(picture("a.png", 30, 20));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getContentSize(), Size(30, 20));
    image->loadTexture(picture("b.png", 60, 10));
    EXPECT_EQ(image->getContentSize(), Size(60, 10));
    // A size set by hand wins over later pictures, so loading the 30 x 20 one below leaves 100 x
    // 100 in place.
    image->setCustomSize(Size(100, 100));
    image->loadTexture(picture("a.png", 30, 20));
    EXPECT_EQ(image->getContentSize(), Size(100, 100));
    // Turning adaptation back on resizes the view at once to the picture already loaded; nothing
    // has to be loaded again.
    image->ignoreContentAdaptWithSize(true);
    EXPECT_EQ(image->getContentSize(), Size(30, 20));
}

TEST_F(WidgetKindsTest, MissingPictureLeavesAnEmptyViewAndALogLine) {
    ImageView* image = ImageView::create("no/such/picture.png");
    // A failed load still yields a view, so callers find out from isLoaded or the log and not from
    // a null pointer.
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->getPicture().isLoaded());
    EXPECT_EQ(image->getContentSize(), Size(0, 0));
    EXPECT_EQ(logLinesWith("no/such/picture.png"), 1u);
    // On an existing view the failure is reported by the return value as well, and a frame name
    // that is not in the cache is treated like a missing file.
    EXPECT_FALSE(image->loadTexture("frame_nobody_has.png", TextureResType::PLIST));
    EXPECT_EQ(logLinesWith("frame_nobody_has.png"), 1u);
}

TEST_F(WidgetKindsTest, SeekWidgetByNameIsDepthFirstAndNullWhenAbsent) {
    // root
    //  +- a (z 0)          +- b (z 1)
    //      +- x "target"       +- "target" (direct child of b)
    //          +- "deep"
    Layout* root = Layout::create();
    root->setName("root");
    Widget* a = Widget::create();
    Widget* b = Widget::create();
    root->addChild(b, 1);
    root->addChild(a, 0);  // drawn first despite arriving later
    Widget* x = Widget::create();
    x->setName("x");
    a->addChild(x);
    Widget* deepTarget = Widget::create();
    deepTarget->setName("target");
    x->addChild(deepTarget);
    // Has the same name as the deeper widget but sits one level higher, so the result shows which
    // way the search goes.
    Widget* shallowTarget = Widget::create();
    shallowTarget->setName("target");
    b->addChild(shallowTarget);
    // A plain node in the way does not hide the widgets under it.
    eng::Node* plain = eng::Node::create();
    plain->setName("plain");
    b->addChild(plain);
    Widget* underPlain = Widget::create();
    underPlain->setName("under_plain");
    plain->addChild(underPlain);

    // The whole branch under a is searched before b, because a has the lower z order. A search
    // level by level would have found shallowTarget first.
    EXPECT_EQ(seekWidgetByName(root, "target"), deepTarget);
    // The widget the search starts from is itself a candidate.
    EXPECT_EQ(seekWidgetByName(root, "root"), root);
    EXPECT_EQ(seekWidgetByName(b, "target"), shallowTarget);
    EXPECT_EQ(seekWidgetByName(root, "under_plain"), underPlain);
    // The search goes through a plain node to reach its children but does not return the node
    // itself, even when the name matches.
    EXPECT_EQ(seekWidgetByName(root, "plain"), nullptr);  // not a widget
    EXPECT_EQ(seekWidgetByName(root, "nobody"), nullptr);
    EXPECT_EQ(seekWidgetByName(nullptr, "target"), nullptr);
    // Direct children only:
    EXPECT_EQ(root->getChildByName("target"), nullptr);
    EXPECT_EQ(b->getChildByName("target"), shallowTarget);
}

TEST_F(WidgetKindsTest, OpacityAndColourCascadeToChildWidgets) {
    // The panel is not added to the scene, so the cascade has to work before anything is shown.
    Layout* panel = Layout::create();
    ImageView* child = ImageView::create();
    panel->addChild(child);
    panel->setOpacity(128);
    panel->setColor(eng::Color3B(255, 0, 0));
    // The child keeps its own full opacity and white colour, so what it displays equals the
    // panel's values: 255 scaled by 128 / 255 is 128.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), eng::Color3B(255, 0, 0));
}

}  // namespace
