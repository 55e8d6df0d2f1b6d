/*
 * Tests the controller that owns the scene changes: the walk through the scenes, the search paths,
 * the delayed clearing of unused textures, and the shutdown of the services. The clearing has two
 * stages, frames at once and textures 0.02 s later, because a cached frame still holds its
 * texture. The time steps are therefore chosen just before and just on that limit. Shutdown goes
 * through destroyInstance, which also writes the selected patient for the next start.
 */
#include "SpineFixture.h"
#include "Core/SaveManage.h"
#include "Core/Scenes.h"
#include "Core/SoundManage.h"
#include "Entity/ConfigDataCenter.h"
#include "Entity/EntityMgr.h"
#include "Entity/JsonReader.h"
#include "GUI/Game/GameScene.h"
#include "GUI/UIFactory.h"
#include "GUI/UIManager.h"
#include "Platform/QivJni.h"
#include "engine/anim/SpriteFrameCache.h"
#include "engine/base/Scheduler.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"

namespace {

using eng::Director;

class Controller : public SpineTest {
protected:
    // The frame cache is dropped last, so that no frame from one test is found by the next.
    void TearDown() override {
        SpineTest::TearDown();
        eng::SpriteFrameCache::destroyInstance();
    }
    template <class S>
    bool running() const {
        return dynamic_cast<S*>(Director::getInstance()->getRunningScene()) != nullptr;
    }
};

TEST_F(Controller, WalksTheFiveScenes) {
    Tavrin* game = Tavrin::instance();
    EXPECT_EQ(game->getCurrentSceneId(), SCENE_NONE);
    EXPECT_EQ(game->getCurrentScene(), nullptr);

    game->onStatusChanged(SCENE_LOGO);
    EXPECT_TRUE(running<LogoScene>());
    // Home comes twice, so the walk also covers the way back from the treatment.
    const ESceneID walk[] = {SCENE_HOME, SCENE_SELECT_ROLE, SCENE_SELECT_CAR, SCENE_GAME, SCENE_HOME};
    for (ESceneID id : walk) {
        game->onStatusChanged(id);
        step(1.0f / 60);
        EXPECT_EQ(game->getCurrentSceneId(), id);
        // The controller's scene and the director's agree only after a frame, which is why the
        // step comes first.
        EXPECT_EQ(game->getCurrentScene(), Director::getInstance()->getRunningScene()) << id;
    }
    EXPECT_TRUE(running<HomeScene>());
}

TEST_F(Controller, AnUnknownSceneIdIsStoredAndIgnored) {
    Tavrin* game = Tavrin::instance();
    game->onStatusChanged(SCENE_LOGO);
    eng::Scene* logo = game->getCurrentScene();
    // 7 is not the ID of a scene. The number is stored but no scene is made, so afterwards the
    // current ID and the current scene no longer match.
    game->onStatusChanged(static_cast<ESceneID>(7));
    step(1.0f / 60);
    EXPECT_EQ(game->getCurrentSceneId(), 7);
    EXPECT_EQ(game->getCurrentScene(), logo);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), logo);
}

TEST_F(Controller, GameInitAppendsTheSearchPathsInOrder) {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    // Measured against the count before the call, as other paths may be set already; the new ones
    // must come behind them and in this order.
    const size_t before = files->getSearchPaths().size();
    Tavrin::instance()->onGameInit();
    const auto& paths = files->getSearchPaths();
    ASSERT_EQ(paths.size(), before + 3);
    EXPECT_NE(paths[before].find("UI"), std::string::npos);
    EXPECT_NE(paths[before + 1].find("Ani"), std::string::npos);
    EXPECT_NE(paths[before + 2].find("Config"), std::string::npos);
    EXPECT_TRUE(running<LogoScene>());
}

// A frame and a texture that nothing but the caches hold.
class Purge : public Controller {
protected:
    void SetUp() override {
        Controller::SetUp();
        auto* textures = Director::getInstance()->getTextureCache();
        texture = "UI/xingxing_biaoshi.png";
        ASSERT_NE(textures->addImage(texture), nullptr);
        // Covers 4 by 4 pixels and keeps the texture in use for as long as the frame lives.
        eng::SpriteFrame* frame = eng::SpriteFrame::create(texture, eng::Rect(0, 0, 4, 4));
        ASSERT_NE(frame, nullptr);
        eng::SpriteFrameCache::getInstance()->addSpriteFrame(frame, "purge-probe");
        // Playing a frame releases the temporary reference from create. Without it the frame would
        // still count as used, and the purge would leave it alone.
        step(1.0f / 60);  // the frame is held by the cache alone now
    }
    bool frameCached() const { return eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("purge-probe"); }
    bool textureCached() const {
        return Director::getInstance()->getTextureCache()->getTextureForKey(texture) != nullptr;
    }
    std::string texture;
};

TEST_F(Purge, FramesAtOnceTexturesAfterTwoHundredths) {
    Tavrin::instance()->removeUnusedTextures();
    EXPECT_FALSE(frameCached());
    EXPECT_TRUE(textureCached());
    step(0.019f);
    EXPECT_TRUE(textureCached());
    // 0.019 and 0.001 make exactly the 0.02 s delay.
    step(0.001f);
    EXPECT_FALSE(textureCached());
}

TEST_F(Purge, ASecondCallReArmsTheOnePendingCallback) {
    Tavrin* game = Tavrin::instance();
    game->removeUnusedTextures();
    step(0.015f);
    game->removeUnusedTextures();
    EXPECT_TRUE(Director::getInstance()->getScheduler()->isScheduled("SCHEDULE_CLEAR", game));
    // 0.030 s after the first call but only 0.015 s after the second, so a timer that had kept its
    // first start would have cleared the texture by now.
    step(0.015f);
    EXPECT_TRUE(textureCached()) << "re-armed, so not yet";
    step(0.005f);
    EXPECT_FALSE(textureCached());
    // The callback runs once and leaves nothing scheduled.
    EXPECT_FALSE(Director::getInstance()->getScheduler()->isScheduled("SCHEDULE_CLEAR", game));
}

TEST_F(Purge, LeavingAFrontSceneRunsIt) {
    Tavrin* game = Tavrin::instance();
    game->onStatusChanged(SCENE_LOGO);
    game->onStatusChanged(SCENE_HOME);
    step(1.0f / 60);
    EXPECT_TRUE(frameCached()) << "the logo scene does not purge";
    game->onStatusChanged(SCENE_SELECT_ROLE);  // the home scene goes
    // Checked without a step: the frames go during the scene change itself, and only the textures
    // wait for the timer.
    EXPECT_FALSE(frameCached());
    EXPECT_TRUE(textureCached());
    step(0.02f);
    EXPECT_FALSE(textureCached());
}

// Shutdown: every service goes, and the selection rule runs on the way.
struct QuitCase {
    int currRole;
    int selBefore;
    int selAfter;
};

class Shutdown : public Controller, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(Shutdown, DeletesEveryServiceAndResetsTheLastPatient) {
    const QuitCase& c = GetParam();
    eng::UserDefault::getInstance()->setIntegerForKey("CURR_ROLE", c.currRole);
    eng::UserDefault::getInstance()->setIntegerForKey("SEL_ROLE", c.selBefore);
    // Each service is created first, so that its absence below is the work of destroyInstance and
    // not of a service that never existed.
    Tavrin::instance();
    EntityMgr::instance();
    ConfigDataCenter::instance();
    SoundManage::instance();
    QivJni::instance();
    UIFactory::instance();
    JsonReader::instance();
    UIManager::instance();
    Tavrin::destroyInstance();
    EXPECT_FALSE(EntityMgr::hasInstance());
    EXPECT_FALSE(ConfigDataCenter::hasInstance());
    EXPECT_FALSE(SoundManage::hasInstance());
    EXPECT_FALSE(SaveManage::hasInstance());
    EXPECT_FALSE(QivJni::hasInstance());
    EXPECT_FALSE(UIFactory::hasInstance());
    EXPECT_FALSE(JsonReader::hasInstance());
    EXPECT_FALSE(UIManager::hasInstance());
    EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("CURR_ROLE", -1), c.currRole);
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("SEL_ROLE", -1), c.selAfter);
}

// With 5 stored in both keys the selection goes back to 0. With 4 it stays 4, and a selection of 3
// that differs from the current patient 0 is kept as well.
INSTANTIATE_TEST_SUITE_P(LastChoice, Shutdown,
                         ::testing::Values(QuitCase{5, 5, 0}, QuitCase{4, 4, 4}, QuitCase{0, 3, 3}));

}  // namespace
