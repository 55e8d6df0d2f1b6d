#pragma once
// Small stand-in layouts for the message box and the two prompts, written
// to the test's own folder and found ahead of the asset root, and a finger
// that taps a widget where it is on screen.
#include <fstream>
#include <string>

#include "SpineFixture.h"
#include "support/GameInput.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"

class PromptTest : public SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        layoutDir = userDir + "/layouts";
        eng::FileUtils::getInstance()->createDirectory(layoutDir);
        write("UI_MessageBox.json", R"({"root": {"type": "Layout", "name": "Form_Msg", "size": [640, 960],
            "children": [{"type": "ImageView", "name": "Image_messagebg", "position": [320, 480],
              "size": [400, 300], "children": [
                {"type": "Text", "name": "Label_text", "position": [200, 200]},
                {"type": "Button", "name": "Button_yes", "position": [100, 60], "size": [120, 60]},
                {"type": "Button", "name": "Button_no", "position": [300, 60], "size": [120, 60]}]}]}})");
        write("UI_LoadMessage.json", R"({"root": {"type": "Layout", "name": "Form_Load", "size": [640, 960],
            "children": [{"type": "ImageView", "name": "Image_massage_box", "position": [320, 480],
              "size": [400, 300], "children": [
                {"type": "Button", "name": "Button_yes", "position": [200, 60], "size": [120, 60]}]}]}})");
        write("exitmessage.json", R"({"root": {"type": "Layout", "name": "Form_Exit", "size": [640, 960],
            "children": [{"type": "Layout", "name": "Form_Game", "size": [640, 960], "children": [
              {"type": "ImageView", "name": "Img_Center", "position": [320, 480], "size": [400, 300],
               "children": [
                {"type": "Button", "name": "Button_yes", "position": [100, 60], "size": [120, 60]},
                {"type": "Button", "name": "Button_no", "position": [300, 60], "size": [120, 60]}]}]}]}})");
        eng::FileUtils::getInstance()->addSearchPath(layoutDir, true);
    }
    void TearDown() override {
        eng::ui::releaseAllLayoutCaches();
        SpineTest::TearDown();
    }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(layoutDir + "/" + name) << text;
    }
    // A scene to open the forms in, run by the director.
    eng::Scene* runScene() {
        eng::Scene* scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        return scene;
    }
    // A finger down and up on the widget's centre, delivered in one frame.
    void tap(eng::ui::Widget* widget) {
        ASSERT_NE(widget, nullptr);
        test_support::tapCentre(widget, 1);
    }
    void pressBack() { test_support::pressBackKey(); }
    std::string layoutDir;
};
