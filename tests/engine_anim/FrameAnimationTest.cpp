/*
 * Checks flip-book animations made of sprite frames. The fixture writes a small sheet and loads it
 * into the sprite frame cache; animations are then built from those frames in code or read from a
 * plist that names them, and kept in the animation cache. One test runs such an animation on a
 * sprite and samples which frame is shown as the clock advances.
 */
#include "AnimFixture.h"

#include "engine/anim/Animate.h"
#include "engine/scene/Sprite.h"

namespace {

class FrameAnimationTest : public anim_test::AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        root_.writePng("s.png", 32, 8);
        root_.write("s.plist", anim_test::sheetPlist("s.png", {{"f01.png", "{{0,0},{8,8}}", false},
                                                                {"f02.png", "{{8,0},{8,8}}", false},
                                                                {"f03.png", "{{16,0},{8,8}}", false}}));
        ASSERT_TRUE(eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("s.plist"));
    }
    // Looks the frame up on each call, so the result is the cache's own object and can be compared
    // by pointer.
    eng::SpriteFrame* frame(const char* name) const {
        return eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }
};

TEST_F(FrameAnimationTest, CacheKeepsAnimationsByName) {
    auto* cache = eng::AnimationCache::getInstance();
    // The duration counts only the frames that are kept: 2 * 0.1 = 0.2 s.
    eng::Animation* a = eng::Animation::createWithSpriteFrames({frame("f01.png"), nullptr, frame("f02.png")}, 0.1f, 1);
    cache->addAnimation(a, "walk");
    ASSERT_EQ(cache->getAnimation("walk"), a);
    EXPECT_EQ(a->getFrames().size(), 2u);  // the null frame is left out
    EXPECT_FLOAT_EQ(a->getDuration(), 0.2f);
    EXPECT_EQ(cache->getAnimation("run"), nullptr);
    cache->removeAnimation("walk");
    EXPECT_EQ(cache->getAnimation("walk"), nullptr);
}

TEST_F(FrameAnimationTest, AnimateShowsEachFrameInTurnOnTheVirtualClock) {
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrame(frame("f01.png"));
    scene()->addChild(sprite);
    eng::Animation* a =
        eng::Animation::createWithSpriteFrames({frame("f01.png"), frame("f02.png"), frame("f03.png")}, 0.1f, 2);
    sprite->runAction(eng::Animate::create(a));
    struct Step {
        float after;  // seconds since the start
        const char* shown;
    };
    // Samples lie in the middle of a 0.1 s frame, away from the switches. A pass takes 0.3 s, so
    // 0.35 s is 0.05 s into the second pass and shows f01 again. After 0.6 s the last frame stays.
    const Step steps[] = {{0.05f, "f01.png"}, {0.15f, "f02.png"}, {0.25f, "f03.png"},
                          {0.35f, "f01.png"}, {0.55f, "f03.png"}, {1.0f, "f03.png"}};
    float now = 0;
    for (const Step& s : steps) {
        // Runs only the time since the previous sample, because the clock carries on between
        // samples.
        run(s.after - now, 0.05f);
        now = s.after;
        EXPECT_TRUE(sprite->isFrameDisplayed(frame(s.shown))) << "at " << s.after << " s";
    }
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(FrameAnimationTest, AnimationPlistNamesFramesOfTheCache) {
    root_.write("anims.plist",
                "<plist><dict><key>animations</key><dict>"
                "<key>blink</key><dict><key>frames</key><array><string>f01.png</string><string>gone.png</string>"
                "<string>f03.png</string></array><key>delayPerUnit</key><real>0.2</real>"
                "<key>loops</key><integer>3</integer></dict>"
                "<key>empty</key><dict><key>frames</key><array/></dict>"
                "</dict></dict></plist>");
    auto* cache = eng::AnimationCache::getInstance();
    ASSERT_TRUE(cache->addAnimationsWithFile("anims.plist"));
    eng::Animation* blink = cache->getAnimation("blink");
    ASSERT_NE(blink, nullptr);
    // A frame name the cache does not know is logged and skipped; the rest of the animation is
    // kept.
    EXPECT_EQ(blink->getFrames().size(), 2u);
    EXPECT_FLOAT_EQ(blink->getDelayPerUnit(), 0.2f);
    EXPECT_EQ(blink->getLoops(), 3u);
    // An animation left with no frames is not stored at all.
    EXPECT_EQ(cache->getAnimation("empty"), nullptr);
    EXPECT_TRUE(log_.contains("gone.png"));
    EXPECT_FALSE(cache->addAnimationsWithFile("missing.plist"));
}

}  // namespace
