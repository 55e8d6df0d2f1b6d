// The assets of the logo and home screens, the message boxes and the exit and
// load prompts load through the engine the way their forms use them: every
// widget the forms look up is there, of the kind they cast it to, in the
// place in the tree where they search; the animations the forms play exist
// and end (or loop) as the forms expect. Any log line from the engine while
// loading means a member, picture or frame it could not use.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureAnimation.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLookup.h"

namespace {

using eng::ui::Widget;

std::string resourceRoot() {
    const char* env = std::getenv("TAVRIN_RESOURCES");
    return (env && *env) ? env : TAVRIN_RESOURCES_DIR;
}

class FrontAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::FileUtils* files = eng::FileUtils::getInstance();
        files->setResourceRoot(resourceRoot());
        for (const char* path : {"UI", "Ani", "Config"}) files->addSearchPath(path);
        eng::setLogQuiet(true);
        eng::setLogSink([this](eng::LogPriority, const std::string& line) { log_.push_back(line); });
        eng::NullGLView* view = eng::NullGLView::create(640, 1136);
        view->setDesignResolutionSize(640, 1136, eng::ResolutionPolicy::EXACT_FIT);
        eng::Director::getInstance()->setOpenGLView(view);
        scene_ = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene_);
        eng::Director::getInstance()->step(0);
    }
    void TearDown() override {
        eng::Director::reset();
        eng::ArmatureDataManager::destroyInstance();
        eng::SpriteFrameCache::destroyInstance();
        eng::FileUtils::getInstance()->setSearchPaths({});
        eng::setLogSink(nullptr);
        eng::setLogQuiet(false);
    }

    std::string logText() const {
        std::string all;
        for (const std::string& line : log_) all += line + "\n";
        return all;
    }

    eng::Scene* scene_ = nullptr;
    std::vector<std::string> log_;
};

enum class Kind { Layout, Image, Button, Text };

bool isKind(Widget* w, Kind kind) {
    switch (kind) {
        case Kind::Layout: return dynamic_cast<eng::ui::Layout*>(w) != nullptr;
        case Kind::Image: return dynamic_cast<eng::ui::ImageView*>(w) != nullptr;
        case Kind::Button: return dynamic_cast<eng::ui::Button*>(w) != nullptr;
        case Kind::Text: return dynamic_cast<eng::ui::Text*>(w) != nullptr;
    }
    return false;
}

struct WidgetCase {
    const char* name;
    Kind kind;
    // The widget the form searches from: "" = a direct child of the root;
    // otherwise a direct child of the named widget, or anywhere under it
    // when `anywhere` is set.
    const char* parent;
    bool anywhere;
};

struct LayoutCase {
    const char* file;
    std::vector<WidgetCase> widgets;
};

// Where each form looks its widgets up (HomeForm, DialogBase and Dialog_Yes
// / Dialog_YesNo, ExieMessage, LoadMessage).
const std::vector<LayoutCase> kLayouts = {
    {"UI_Home.json",
     {{"Button_start", Kind::Button, "", false},
      {"Button_share", Kind::Button, "", false},
      {"Button_music_on", Kind::Button, "", false},
      {"Button_music_off", Kind::Button, "", false},
      {"Button_forparents", Kind::Button, "", false},
      {"Button_rate", Kind::Button, "", false},
      {"Button_dev", Kind::Button, "", false}}},
    {"UI_MessageBox.json",
     {{"Image_messagebg", Kind::Image, "", false},
      {"Label_text", Kind::Text, "Image_messagebg", true},
      {"Button_yes", Kind::Button, "Image_messagebg", false},
      {"Button_no", Kind::Button, "Image_messagebg", false}}},
    {"exitmessage.json",
     {{"Form_Game", Kind::Layout, "", true},
      {"Img_Center", Kind::Image, "Form_Game", true},
      {"Button_yes", Kind::Button, "Img_Center", false},
      {"Button_no", Kind::Button, "Img_Center", false}}},
    {"UI_LoadMessage.json",
     {{"Image_massage_box", Kind::Image, "", false},
      {"Button_yes", Kind::Button, "Image_massage_box", false}}},
};

TEST_F(FrontAssetsTest, LayoutsHoldTheWidgetsTheFormsLookUp) {
    for (const LayoutCase& layout : kLayouts) {
        SCOPED_TRACE(layout.file);
        log_.clear();
        Widget* root = eng::ui::loadLayout(layout.file);
        ASSERT_NE(root, nullptr);
        scene_->addChild(root);
        for (const WidgetCase& c : layout.widgets) {
            SCOPED_TRACE(c.name);
            Widget* from = *c.parent ? eng::ui::seekWidgetByName(root, c.parent) : root;
            ASSERT_NE(from, nullptr);
            Widget* w = c.anywhere ? eng::ui::seekWidgetByName(from, c.name)
                                   : dynamic_cast<Widget*>(from->getChildByName(c.name));
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(isKind(w, c.kind));
            // A picture that did not resolve leaves an image or button of no size.
            if (c.kind == Kind::Image || c.kind == Kind::Button) {
                EXPECT_GT(w->getContentSize().width, 0);
                EXPECT_GT(w->getContentSize().height, 0);
            }
        }
        EXPECT_EQ(logText(), "");
        root->removeFromParent();
    }
}

// The two answers sit on the lower part of the card, inside it, yes on the
// left; the single-answer box moves "yes" to the middle, which must stay on
// the card.
TEST_F(FrontAssetsTest, PromptButtonsSitOnTheLowerPartOfTheirCard) {
    const struct {
        const char* file;
        const char* card;
        bool twoButtons;
    } cases[] = {{"UI_MessageBox.json", "Image_messagebg", true},
                 {"exitmessage.json", "Img_Center", true},
                 {"UI_LoadMessage.json", "Image_massage_box", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Widget* root = eng::ui::loadLayout(c.file);
        ASSERT_NE(root, nullptr);
        scene_->addChild(root);
        Widget* card = eng::ui::seekWidgetByName(root, c.card);
        ASSERT_NE(card, nullptr);
        const eng::Size size = card->getContentSize();
        EXPECT_FLOAT_EQ(card->getAnchorPoint().x, 0.5f);
        EXPECT_FLOAT_EQ(card->getAnchorPoint().y, 0.5f);
        std::vector<const char*> names{"Button_yes"};
        if (c.twoButtons) names.push_back("Button_no");
        for (const char* name : names) {
            Widget* b = dynamic_cast<Widget*>(card->getChildByName(name));
            ASSERT_NE(b, nullptr) << name;
            EXPECT_GT(b->getPositionX(), 0) << name;
            EXPECT_LT(b->getPositionX(), size.width) << name;
            EXPECT_LT(b->getPositionY(), size.height / 2) << name;
        }
        if (c.twoButtons) {
            auto* yes = dynamic_cast<Widget*>(card->getChildByName("Button_yes"));
            auto* no = dynamic_cast<Widget*>(card->getChildByName("Button_no"));
            EXPECT_LT(yes->getPositionX(), no->getPositionX());
        }
        root->removeFromParent();
    }
}

struct MovementCase {
    const char* armature;
    const char* movement;
    bool loops;
};

// GameAnimation: the logo screen's loading loop and the home screen's start
// animation, whose end opens the load prompt; the unlock notice's sparkles
// and the padlock, whose end the selection screens wait for.
const MovementCase kMovements[] = {
    {"GameAnimation", "Ani_load", true},
    {"GameAnimation", "Ani_start", false},
    {"UnlockTip", "Ani_unlock_tip", true},
    {"UnlockLock", "Ani_unlock", false},
};

TEST_F(FrontAssetsTest, GameAnimationMovementsEndOrLoopAsTheFormsExpect) {
    eng::ArmatureDataManager::getInstance()->addArmatureFileInfo("Ani/GameAnimation.json");
    EXPECT_EQ(logText(), "");
    for (const MovementCase& c : kMovements) {
        SCOPED_TRACE(std::string(c.armature) + " " + c.movement);
        eng::Armature* armature = eng::Armature::create(c.armature);
        ASSERT_NE(armature, nullptr);
        scene_->addChild(armature);
        int completes = 0, loops = 0;
        armature->getAnimation()->setMovementEventCallFunc(
            [&](eng::Armature*, eng::MovementEventType type, const std::string& movement) {
                if (movement != c.movement) return;
                if (type == eng::COMPLETE) ++completes;
                if (type == eng::LOOP_COMPLETE) ++loops;
            });
        armature->getAnimation()->play(c.movement, -1, -1);
        for (int i = 0; i < 24 * 4; ++i) eng::Director::getInstance()->step(1.0f / 24);
        if (c.loops) {
            EXPECT_EQ(completes, 0);
            EXPECT_GT(loops, 0);
            EXPECT_TRUE(armature->getAnimation()->isPlaying());
        } else {
            EXPECT_EQ(completes, 1);
            EXPECT_FALSE(armature->getAnimation()->isPlaying());
        }
        armature->removeFromParent();
    }
}

TEST_F(FrontAssetsTest, TitleAndLogoSkeletonsLoopTheirAnimation) {
    const struct {
        const char* skeleton;
        const char* atlas;
    } cases[] = {{"Ani/zhujiemian.json", "zhujiemian.atlas"}, {"Ani/logo.json", "logo.atlas"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skeleton);
        log_.clear();
        eng::SkeletonAnimation* skeleton = eng::SkeletonAnimation::create(c.skeleton, c.atlas, 1.0f);
        ASSERT_NE(skeleton, nullptr);
        scene_->addChild(skeleton);
        int passes = 0, ends = 0;
        skeleton->setCompleteListener([&](int, int) { ++passes; });
        skeleton->setEndListener([&](int) { ++ends; });
        ASSERT_TRUE(skeleton->setAnimation(0, "animation", true));
        for (int i = 0; i < 60 * 10; ++i) eng::Director::getInstance()->step(1.0f / 60);
        EXPECT_GT(passes, 0);
        EXPECT_EQ(ends, 0);
        EXPECT_EQ(skeleton->getCurrentAnimationName(), "animation");
        EXPECT_EQ(logText(), "");
        skeleton->removeFromParent();
    }
}

TEST_F(FrontAssetsTest, LogoStarsTwinkleForEver) {
    eng::ParticleSystem* stars = eng::ParticleSystem::create("Particles/Pravix_logo_star.plist");
    ASSERT_NE(stars, nullptr);
    scene_->addChild(stars);
    for (int i = 0; i < 60 * 20; ++i) eng::Director::getInstance()->step(1.0f / 60);
    EXPECT_TRUE(stars->isActive());
    EXPECT_GT(stars->getParticleCount(), 0u);
    EXPECT_EQ(logText(), "");
}

TEST_F(FrontAssetsTest, SplashAndLoadingPicturesLoad) {
    const struct {
        const char* file;
        float width, height;  // 0 = any size
    } cases[] = {{"Ani/bg_640x960.jpg", 640, 960}, {"libao/ShapImage.png", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        eng::Sprite* sprite = eng::Sprite::create(c.file);
        ASSERT_NE(sprite, nullptr);
        const eng::Size size = sprite->getContentSize();
        if (c.width > 0) {
            EXPECT_FLOAT_EQ(size.width, c.width);
            EXPECT_FLOAT_EQ(size.height, c.height);
        }
        EXPECT_GT(size.width, 0);
        // The splash picture fits the narrowest design screen.
        EXPECT_LE(size.width, 640);
    }
}

}  // namespace
