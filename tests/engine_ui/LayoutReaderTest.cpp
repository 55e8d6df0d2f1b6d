// The layout reader: every member lands on its widget, and broken files
// are logged and fall back instead of crashing.
#include <fstream>
#include <functional>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLookup.h"

using eng::Color3B;
using eng::Size;
using eng::Vec2;
using namespace eng::ui;

namespace {

// Builds widget trees from JSON, given as strings or files, and checks the widgets, log lines and
// cache entries that result. One test sets members of many kinds and reads them back; a table then
// feeds the reader broken input and checks both the fallback and the message. The last tests cover
// extreme nesting and loading by path. The base fixture supplies pictures, a scratch directory and
// the collected log.
class LayoutReaderTest : public uitest::UiFixture {
protected:
    void TearDown() override {
        // The layout cache lives outside the fixture, so an entry left behind would upset the
        // counts in a later test.
        releaseAllLayoutCaches();
        UiFixture::TearDown();
    }
    // A layout whose root holds the one widget given.
    static std::string withChild(const std::string& child) {
        // The text is pasted in as it stands, so it may hold several entries split by commas: "7,
        // {...}" makes a list of two.
        return R"({"root": {"type": "Layout", "name": "root", "children": [)" + child + "]}}";
    }
    // Null if there is no root, if it hasn't exactly one child, or if that child is no widget. A
    // reader that drops or doubles a child therefore shows up here.
    static Widget* only(Widget* root) {
        return root && root->getChildrenCount() == 1 ? dynamic_cast<Widget*>(root->getChildren()[0]) : nullptr;
    }
};

TEST_F(LayoutReaderTest, BuildsTheTreeWithEveryMember) {
    // The literal is closed and reopened around each picture() call to splice in a path known only
    // at run time. The two numbers are the picture's width and height, on which the size check of
    // the image relies.
    const std::string json = R"({
      "version": 1,
      "root": { "type": "Layout", "name": "Form_Test", "size": [640, 960],
        "backgroundColor": [10, 20, 30], "backgroundOpacity": 128, "touchEnabled": true,
        "children": [
          { "type": "ImageView", "name": "Image_bg", "tag": 5, "picture": ")" + picture("bg.png", 40, 30) + R"(",
            "position": [320, 480], "anchor": [0, 1], "scale": [2, 3], "rotation": 45,
            "flipX": true, "visible": false, "opacity": 100, "color": [255, 128, 0], "zOrder": -2 },
          { "type": "Button", "name": "Button_start", "picture": ")" + picture("n.png", 80, 40) + R"(",
            "pressedPicture": ")" + picture("p.png", 80, 40) + R"(",
            "disabledPicture": ")" + picture("d.png", 80, 40) + R"(",
            "zoomOnPress": 0.1, "enabled": false, "bright": false, "scale": 1.5,
            "children": [
              { "type": "Text", "name": "Label_start", "text": "Go", "fontSize": 30, "bold": true,
                "textColor": [1, 2, 3], "align": "right", "wrapWidth": 200 } ] },
          { "type": "LoadingBar", "name": "ProgressBar_jindu", "picture": ")" + picture("bar.png", 100, 10) + R"(",
            "percent": 40, "direction": "right", "size": [300, 20] },
          { "type": "Widget", "name": "Panel_touch", "size": [10, 10], "flipY": true },
          { "type": "Text", "name": "Label_font", "text": "x", "font": "DejaVuSans-Bold" }
        ] } })";
    Widget* root = loadLayoutFromString(json, "every_member.json");
    // An assertion that ends the test, since the lines below use the pointer; the same goes for
    // the later ones.
    ASSERT_NE(root, nullptr);
    auto* layout = dynamic_cast<Layout*>(root);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->getName(), "Form_Test");
    EXPECT_EQ(layout->getContentSize(), Size(640, 960));
    // The JSON names no background type: giving a colour is enough to make it solid.
    EXPECT_EQ(layout->getBackGroundColorType(), Layout::BackGroundColorType::SOLID);
    EXPECT_EQ(layout->getBackGroundColor(), Color3B(10, 20, 30));
    EXPECT_EQ(layout->getBackGroundColorOpacity(), 128);
    EXPECT_TRUE(layout->isTouchEnabled());
    // No anchor is given, so this is the layout's default, its corner; the button further down
    // defaults to its middle.
    EXPECT_EQ(layout->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(root->getChildrenCount(), 5u);

    auto* image = dynamic_cast<ImageView*>(root->getChildByName("Image_bg"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getTag(), 5);
    EXPECT_TRUE(image->getPicture().isLoaded());
    // With no size in the JSON the image takes that of its picture, 40 x 30. The scale of (2, 3)
    // doesn't enter into the content size.
    EXPECT_EQ(image->getContentSize(), Size(40, 30));
    EXPECT_EQ(image->getPosition(), Vec2(320, 480));
    EXPECT_EQ(image->getAnchorPoint(), Vec2(0, 1));
    EXPECT_FLOAT_EQ(image->getScaleX(), 2);
    EXPECT_FLOAT_EQ(image->getScaleY(), 3);
    EXPECT_FLOAT_EQ(image->getRotation(), 45);
    EXPECT_TRUE(image->isFlippedX());
    EXPECT_FALSE(image->isVisible());
    EXPECT_EQ(image->getOpacity(), 100);
    EXPECT_EQ(image->getColor(), Color3B(255, 128, 0));
    EXPECT_EQ(image->getLocalZOrder(), -2);
    // Touch is off for an image unless asked for, whereas the button below has it on without any
    // mention in the JSON.
    EXPECT_FALSE(image->isTouchEnabled());
    EXPECT_EQ(root->getChildren()[0], image);  // z -2 draws first

    auto* button = dynamic_cast<Button*>(root->getChildByName("Button_start"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isTouchEnabled());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(button->isBright());
    // One member does two jobs: zoomOnPress switches the press action on and sets its amount.
    EXPECT_TRUE(button->isPressedActionEnabled());
    EXPECT_FLOAT_EQ(button->getZoomScale(), 0.1f);
    // A single number scales both axes; the image gave a pair instead.
    EXPECT_FLOAT_EQ(button->getScale(), 1.5f);
    EXPECT_EQ(button->getAnchorPoint(), Vec2(0.5f, 0.5f));
    for (auto s : {Button::State::NORMAL, Button::State::PRESSED, Button::State::DISABLED}) {
        EXPECT_TRUE(button->getPicture(s).isLoaded());
    }

    // The label is a grandchild of the root, so it is looked up through the tree and its parent
    // checked afterwards.
    auto* text = dynamic_cast<Text*>(seekWidgetByName(root, "Label_start"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getParent(), button);
    EXPECT_EQ(text->getString(), "Go");
    EXPECT_FLOAT_EQ(text->getFontSize(), 30);
    EXPECT_TRUE(text->isBold());
    // Three numbers make an opaque colour: the alpha is filled in as 255.
    EXPECT_EQ(text->getTextColor(), eng::Color4B(1, 2, 3, 255));
    EXPECT_EQ(text->getTextHorizontalAlignment(), TextHAlignment::RIGHT);
    EXPECT_FLOAT_EQ(text->getTextAreaSize().width, 200);

    auto* bar = dynamic_cast<LoadingBar*>(root->getChildByName("ProgressBar_jindu"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 40);
    EXPECT_EQ(bar->getDirection(), LoadingBar::Direction::RIGHT);
    EXPECT_EQ(bar->getContentSize(), Size(300, 20));  // custom size beats the picture's

    Widget* plain = root->getChildByName("Panel_touch") ? static_cast<Widget*>(root->getChildByName("Panel_touch"))
                                                         : nullptr;
    ASSERT_NE(plain, nullptr);
    // A Layout would pass as a Widget too, so it has to be ruled out to show that the plain type
    // was built.
    EXPECT_EQ(dynamic_cast<Layout*>(plain), nullptr);
    EXPECT_TRUE(plain->isFlippedY());
    auto* boldByName = dynamic_cast<Text*>(root->getChildByName("Label_font"));
    ASSERT_NE(boldByName, nullptr);
    // There is no "bold" member on this label; the weight comes from the font name, which is
    // itself kept as written.
    EXPECT_TRUE(boldByName->isBold());
    EXPECT_EQ(boldByName->getFontName(), "DejaVuSans-Bold");
    EXPECT_EQ(logLinesWith("Layout every_member.json"), 0u) << "a clean file logs nothing";
}

// One broken input with what should come of it: whether a tree is built, what is logged and which
// fallback values the tree holds.
struct BrokenCase {
    const char* what;
    std::string json;
    // False where no root object can be reached, as with bad JSON or a root that is a string.
    // Faults further in still give a tree.
    bool builds;
    const char* logged;  // a piece of the expected log line
    // May be empty where the log line is all there is to check; it is given a root that isn't
    // null.
    std::function<void(Widget* root)> check;
};

TEST_F(LayoutReaderTest, BrokenInputIsLoggedAndFallsBack) {
    auto child = [](Widget* root) { return only(root); };
    // A member of the wrong kind is passed over and its default stays: "position": [5] leaves (0,
    // 0) and "fontSize": -4 leaves 24. Some values are corrected instead: opacity 300 becomes 255
    // and size [-5, 10] becomes (0, 0). An unknown or missing type yields a Layout, and an entry
    // that is no object is skipped while its neighbours are still built.
    const BrokenCase cases[] = {
        {"empty", "", false, "not valid JSON", nullptr},
        {"whitespace", "  \n ", false, "not valid JSON", nullptr},
        {"truncated", R"({"root": {"type": "Layout", "children": [{"type": "Im)", false, "not valid JSON", nullptr},
        {"not an object", "[1, 2, 3]", false, "top level is not an object", nullptr},
        {"no root", R"({"version": 1})", false, "no 'root'", nullptr},
        {"root of the wrong type", R"({"root": "Layout"})", false, "no 'root'", nullptr},
        {"unknown type", withChild(R"({"type": "Slider", "name": "s"})"), true, "unknown type 'Slider'",
         [&](Widget* r) { EXPECT_NE(dynamic_cast<Layout*>(child(r)), nullptr); }},
        {"missing type", withChild(R"({"name": "s"})"), true, "has no type",
         [&](Widget* r) { EXPECT_NE(dynamic_cast<Layout*>(child(r)), nullptr); }},
        {"type not a string", withChild(R"({"type": 3, "name": "s"})"), true, "'type' should be a string",
         [&](Widget* r) { EXPECT_NE(dynamic_cast<Layout*>(child(r)), nullptr); }},
        {"missing picture", withChild(R"({"type": "ImageView", "name": "i", "picture": "gone.png", "size": [50, 60]})"),
         true, "gone.png",
         [&](Widget* r) {
             // A missing picture costs the picture alone: the widget keeps its type and the size
             // from the JSON.
             auto* i = dynamic_cast<ImageView*>(child(r));
             ASSERT_NE(i, nullptr);
             EXPECT_FALSE(i->getPicture().isLoaded());
             EXPECT_EQ(i->getContentSize(), Size(50, 60));
         }},
        {"missing frame", withChild(R"({"type": "Button", "name": "b", "frame": "nobody.png"})"), true, "nobody.png",
         [&](Widget* r) { EXPECT_NE(dynamic_cast<Button*>(child(r)), nullptr); }},
        {"tag as text", withChild(R"({"type": "Widget", "name": "w", "tag": "seven"})"), true, "'tag' should be",
         [&](Widget* r) { EXPECT_EQ(child(r)->getTag(), -1); }},
        {"position as text", withChild(R"({"type": "Widget", "name": "w", "position": "here"})"), true,
         "'position' should be", [&](Widget* r) { EXPECT_EQ(child(r)->getPosition(), Vec2(0, 0)); }},
        {"position too short", withChild(R"({"type": "Widget", "name": "w", "position": [5]})"), true,
         "'position' should be", [&](Widget* r) { EXPECT_EQ(child(r)->getPosition(), Vec2(0, 0)); }},
        {"absurd number", withChild(R"({"type": "Widget", "name": "w", "rotation": 1e300})"), true,
         "'rotation' should be", [&](Widget* r) { EXPECT_FLOAT_EQ(child(r)->getRotation(), 0); }},
        {"opacity out of range", withChild(R"({"type": "Widget", "name": "w", "opacity": 300})"), true, "clamped",
         [&](Widget* r) { EXPECT_EQ(child(r)->getOpacity(), 255); }},
        {"colour too short", withChild(R"({"type": "Widget", "name": "w", "color": [1, 2]})"), true,
         "'color' should be", [&](Widget* r) { EXPECT_EQ(child(r)->getColor(), Color3B::WHITE); }},
        {"visible as text", withChild(R"({"type": "Widget", "name": "w", "visible": "no"})"), true,
         "'visible' should be", [&](Widget* r) { EXPECT_TRUE(child(r)->isVisible()); }},
        {"scale as text", withChild(R"({"type": "Widget", "name": "w", "scale": "big"})"), true, "'scale' should be",
         [&](Widget* r) { EXPECT_FLOAT_EQ(child(r)->getScale(), 1); }},
        {"font size as text", withChild(R"({"type": "Text", "name": "t", "text": "a", "fontSize": "x"})"), true,
         "'fontSize' should be",
         [&](Widget* r) { EXPECT_FLOAT_EQ(static_cast<Text*>(child(r))->getFontSize(), 24); }},
        {"negative font size", withChild(R"({"type": "Text", "name": "t", "text": "a", "fontSize": -4})"), true,
         "font size", [&](Widget* r) { EXPECT_FLOAT_EQ(static_cast<Text*>(child(r))->getFontSize(), 24); }},
        {"percent as text", withChild(R"({"type": "LoadingBar", "name": "l", "percent": "half"})"), true,
         "'percent' should be",
         [&](Widget* r) { EXPECT_FLOAT_EQ(static_cast<LoadingBar*>(child(r))->getPercent(), 0); }},
        {"unknown direction", withChild(R"({"type": "LoadingBar", "name": "l", "direction": "up"})"), true,
         "'direction' should be",
         [&](Widget* r) {
             // LEFT is what remains when "up" is turned down, so the bar behaves as if no
             // direction were given.
             EXPECT_EQ(static_cast<LoadingBar*>(child(r))->getDirection(), LoadingBar::Direction::LEFT);
         }},
        {"unknown member", withChild(R"({"type": "Widget", "name": "w", "colour": [1, 2, 3]})"), true,
         "unknown member 'colour'", nullptr},
        {"children not an array", R"({"root": {"type": "Layout", "children": {"type": "Widget"}}})", true,
         "'children' should be", [](Widget* r) { EXPECT_EQ(r->getChildrenCount(), 0u); }},
        {"child not an object", withChild(R"(7, {"type": "Widget", "name": "ok"})"), true, "not an object; skipped",
         [](Widget* r) { EXPECT_NE(seekWidgetByName(r, "ok"), nullptr); }},
        {"negative size", withChild(R"({"type": "Widget", "name": "w", "size": [-5, 10]})"), true, "negative size",
         [&](Widget* r) { EXPECT_EQ(child(r)->getContentSize(), Size(0, 0)); }},
        {"sheet missing", R"({"spriteSheets": ["none.plist", 4], "root": {"type": "Layout"}})", true, "none.plist",
         nullptr},
    };
    for (const BrokenCase& c : cases) {
        // The log grows through the whole test, so each case searches just the lines added since
        // this point. Three cases expect "not valid JSON", and the later ones would otherwise pass
        // on the first one's line.
        const size_t before = logLines().size();
        Widget* root = loadLayoutFromString(c.json, "broken.json");
        EXPECT_EQ(root != nullptr, c.builds) << c.what;
        bool found = false;
        for (size_t i = before; i < logLines().size(); ++i) {
            // Other lines may be logged as well; one that contains the expected piece is enough.
            found = found || logLines()[i].find(c.logged) != std::string::npos;
        }
        EXPECT_TRUE(found) << c.what << ": no log line with \"" << c.logged << "\"";
        // Both parts are needed: root is null in the cases that don't build, and calling an empty
        // std::function throws.
        if (root && c.check) c.check(root);
    }
}

TEST_F(LayoutReaderTest, DeepNestingIsCutOffNotFollowedToTheEnd) {
    std::string json = R"({"root": )";
    const int depth = 5000;
    // Makes 5001 widgets, one inside the other. As many brackets are closed as opened, so the JSON
    // is valid and depth alone is at issue.
    for (int i = 0; i < depth; ++i) json += R"({"type": "Widget", "children": [)";
    json += R"({"type": "Widget"})";
    for (int i = 0; i < depth; ++i) json += "]}";
    json += "}";
    Widget* root = loadLayoutFromString(json, "deep.json");
    // Too much depth isn't fatal: the upper part of the tree is still handed back.
    ASSERT_NE(root, nullptr);
    int levels = 0;
    // Follows the first child down, as no widget here has more than one. It counts steps, not
    // widgets: a chain of N widgets gives N - 1, hence strictly less than the limit.
    for (eng::Node* n = root; n->getChildrenCount() > 0; n = n->getChildren()[0]) ++levels;
    EXPECT_LT(levels, kMaxLayoutDepth);
    // One line for the cut, not one for each level lost.
    EXPECT_EQ(logLinesWith("nested deeper"), 1u);
}

TEST_F(LayoutReaderTest, LoadsFilesThroughTheFileUtilitiesAndReleasesTheirCache) {
    const std::string path = scratchDir() + "/UI_Test.json";
    // The stream is a temporary that closes at the end of the statement, so the file is fully
    // written before it is loaded.
    std::ofstream(path) << withChild(R"({"type": "Widget", "name": "Button_start"})");
    Widget* first = loadLayout(path);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(seekWidgetByName(first, "Button_start"), nullptr);
    EXPECT_EQ(getCachedLayoutCount(), 1u);
    Widget* second = loadLayout(path);  // a fresh tree each time
    ASSERT_NE(second, nullptr);
    // A widget can have only one parent, so two users of the same file need separate trees, even
    // though the file is cached.
    EXPECT_NE(first, second);
    // One release is enough after two loads: the entry goes by its path, and loads aren't counted.
    releaseLayoutActions(path);
    EXPECT_EQ(getCachedLayoutCount(), 0u);
    // Releasing a path that was never loaded must do no harm.
    releaseLayoutActions("never_loaded.json");

    EXPECT_EQ(loadLayout(scratchDir() + "/UI_Missing.json"), nullptr);
    // The null result alone wouldn't tell a missing file from a broken one; the log line does, and
    // it comes once.
    EXPECT_EQ(logLinesWith("UI_Missing.json: file not found"), 1u);
    std::ofstream(scratchDir() + "/UI_Broken.json") << "{ not json";
    EXPECT_EQ(loadLayout(scratchDir() + "/UI_Broken.json"), nullptr);
    EXPECT_EQ(getCachedLayoutCount(), 0u) << "broken files are not kept";
}

}  // namespace
