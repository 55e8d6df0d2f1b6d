/*
 * Checks particle systems by advancing them through known stretches of time and comparing the
 * number alive with figures worked out from rate and lifespan. The tests start from one steady
 * configuration or from plist files written on the spot, some of them damaged. Most put the system
 * in the scene and let run() move the clock in small steps; the test of extreme values calls
 * update() directly, so that one long frame arrives whole. The last test draws real frames and
 * looks at the draw statistics and a pixel.
 */
#include <gtest/gtest.h>

#include "engine_anim/AnimFixture.h"
#include "support/HeadlessGL.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace {

// With no rate given here, it follows from maxParticles / life: 100 / 1 s. A test that shortens
// life therefore raises the rate too: 0.3 s gives about 333 a second.
eng::ParticleConfig steadyConfig() {
    eng::ParticleConfig c;
    c.maxParticles = 100;
    c.life = 1.0f;  // 100 a second by default
    c.speed = 50;
    c.startSize = 4;
    return c;
}

class ParticleSystemTest : public anim_test::AnimTest {};

TEST_F(ParticleSystemTest, CountFollowsTheEmissionRateOnTheVirtualClock) {
    eng::ParticleSystem* ps = eng::ParticleSystem::createWithConfig(steadyConfig());
    ASSERT_NE(ps, nullptr);
    scene()->addChild(ps);
    struct Step {
        float until;
        size_t count;
    };
    // Births at 100 a second; each lives 1 s, so the count levels off at 100.
    const Step steps[] = {{0.1f, 10}, {0.5f, 50}, {0.99f, 99}, {1.5f, 100}, {3.0f, 100}};
    float now = 0;
    for (const Step& s : steps) {
        // Runs only the gap since the last row, as the same system carries on through the table:
        // the second row adds 0.4 s to reach 0.5 s.
        run(s.until - now, 0.01f);
        now = s.until;
        EXPECT_NEAR(static_cast<double>(ps->getParticleCount()), static_cast<double>(s.count), 1.0) << "at " << s.until;
    }
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameRun) {
    eng::ParticleConfig c = steadyConfig();
    c.lifeVariance = 0.8f;  // lifetimes, and so counts, depend on the random numbers
    auto make = [&](uint32_t seed) {
        eng::ParticleSystem* ps = eng::ParticleSystem::createWithConfig(c);
        ps->setRandomSeed(seed);
        scene()->addChild(ps);
        return ps;
    };
    eng::ParticleSystem* a = make(42);
    eng::ParticleSystem* b = make(42);
    eng::ParticleSystem* other = make(7);
    bool differs = false;
    // Births come at the same rate whatever the seed, so counts can part only once particles begin
    // to die; 200 steps of 0.01 s make 2 s, long enough for that.
    for (int i = 0; i < 200; ++i) {
        run(0.01f, 0.01f);
        ASSERT_EQ(a->getParticleCount(), b->getParticleCount()) << "step " << i;
        differs |= a->getParticleCount() != other->getParticleCount();
    }
    EXPECT_TRUE(differs);
}

TEST_F(ParticleSystemTest, FiniteDurationFinishesAndRemovesItselfWhenAsked) {
    struct Case {
        bool autoRemove;
        size_t childrenAfter;
    };
    const Case cases[] = {{true, 0}, {false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.autoRemove);
        eng::ParticleConfig config = steadyConfig();
        // Births go on until 0.5 s and the last death comes at about 0.5 + 0.3 = 0.8 s. The checks
        // fall at 0.45, 0.55 and 0.95 s, clear of both limits.
        config.duration = 0.5f;
        config.life = 0.3f;
        eng::ParticleSystem* ps = eng::ParticleSystem::createWithConfig(config);
        ps->setAutoRemoveOnFinish(c.autoRemove);
        // With auto-removal the scene lets go of the system in the middle of a run; this reference
        // keeps it alive for the checks that follow.
        eng::RefPtr<eng::ParticleSystem> keep(ps);
        scene()->addChild(ps);
        run(0.45f, 0.01f);
        EXPECT_TRUE(ps->isActive());
        EXPECT_GT(ps->getParticleCount(), 0u);
        run(0.1f, 0.01f);
        EXPECT_FALSE(ps->isActive());  // emission over at 0.5 s
        EXPECT_FALSE(ps->isFinished());
        run(0.4f, 0.01f);              // the last particles are gone by 0.8 s
        EXPECT_TRUE(ps->isFinished());
        EXPECT_EQ(scene()->getChildrenCount(), c.childrenAfter);
        scene()->removeAllChildren();
    }
}

TEST_F(ParticleSystemTest, StopAndResetSystem) {
    eng::ParticleSystem* ps = eng::ParticleSystem::createWithConfig(steadyConfig());
    scene()->addChild(ps);
    run(0.2f, 0.01f);
    ps->stopSystem();
    // Taken after the stop, so no later count may exceed it: less than before + 1 means at most
    // before. No drop is asked for, since particles live 1 s and the oldest is only 0.4 s old at
    // the check.
    size_t before = ps->getParticleCount();
    run(0.2f, 0.01f);
    EXPECT_LT(ps->getParticleCount(), before + 1);
    ps->resetSystem();
    EXPECT_EQ(ps->getParticleCount(), 0u);
    run(0.1f, 0.01f);
    EXPECT_NEAR(static_cast<double>(ps->getParticleCount()), 10, 1);
}

TEST_F(ParticleSystemTest, ReadsTheEmitterKeys) {
    // The picture lies beside the plist, which names it just "spark.png", so the name has to be
    // found relative to the plist's folder.
    root_.writePng("Particles/spark.png", 8, 8);
    root_.write("Particles/spark.plist",
                "<plist><dict><key>maxParticles</key><integer>40</integer>"
                "<key>duration</key><real>2.5</real><key>emitterType</key><integer>1</integer>"
                "<key>angle</key><real>45</real><key>particleLifespan</key><real>0.5</real>"
                "<key>startColorRed</key><real>0.25</real><key>finishColorAlpha</key><real>0.75</real>"
                "<key>startParticleSize</key><real>12</real><key>gravityy</key><real>-100</real>"
                "<key>maxRadius</key><real>80</real><key>rotatePerSecond</key><real>90</real>"
                "<key>sourcePositionVariancex</key><real>5</real>"
                "<key>textureFileName</key><string>spark.png</string>"
                "<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>"
                "</dict></plist>");
    eng::ParticleSystem* ps = eng::ParticleSystem::create("Particles/spark.plist");
    ASSERT_NE(ps, nullptr);
    const eng::ParticleConfig& c = ps->getConfig();
    EXPECT_EQ(c.maxParticles, 40);
    EXPECT_FLOAT_EQ(c.duration, 2.5f);
    EXPECT_EQ(c.mode, eng::ParticleEmitterMode::Radius);
    EXPECT_FLOAT_EQ(c.angle, 45);
    EXPECT_FLOAT_EQ(c.startColor.r, 0.25f);
    EXPECT_FLOAT_EQ(c.endColor.a, 0.75f);
    EXPECT_FLOAT_EQ(c.gravity.y, -100);
    EXPECT_FLOAT_EQ(c.startRadius, 80);
    EXPECT_FLOAT_EQ(c.sourcePositionVariance.x, 5);
    // The file gives no emission rate, so it is derived: 40 particles / 0.5 s = 80 a second. This
    // is also the one check here that depends on particleLifespan.
    EXPECT_FLOAT_EQ(c.effectiveEmissionRate(), 80);
    ASSERT_NE(ps->getTexture(), nullptr);
    EXPECT_EQ(ps->getTexture()->getPixelsWide(), 8);
    EXPECT_EQ(ps->getBlendFunc().dst, eng::BlendFactor::ONE);
}

TEST_F(ParticleSystemTest, BrokenFilesAreLoggedAndFallBack) {
    struct Case {
        const char* what;
        const char* text;
        bool created;
    };
    // The rows fall into two groups. Text that does not parse into a dictionary, or a number that
    // cannot be read, yields no system; a readable file with unsuitable values still yields one
    // that must run.
    const Case cases[] = {
        {"empty", "", false},
        {"not XML", "maxParticles = 3", false},
        {"truncated", "<plist><dict><key>maxParticles</key><integer>4", false},
        {"top is an array", "<plist><array><integer>1</integer></array></plist>", false},
        {"number that is no number", "<plist><dict><key>maxParticles</key><integer>lots</integer></dict></plist>", false},
        {"values of wrong types", "<plist><dict><key>maxParticles</key><array/><key>speed</key><dict/>"
                                  "<key>textureFileName</key><integer>3</integer></dict></plist>", true},
        {"absurd values", "<plist><dict><key>maxParticles</key><integer>99999999</integer>"
                          "<key>particleLifespan</key><real>-5</real><key>blendFuncSource</key><integer>12345</integer>"
                          "</dict></plist>", true},
        {"picture missing", "<plist><dict><key>textureFileName</key><string>gone.png</string></dict></plist>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        root_.write("Particles/bad.plist", c.text);
        // Emptied for each row, or an error logged for an earlier row would satisfy the check
        // below.
        log_.errors.clear();
        eng::ParticleSystem* ps = eng::ParticleSystem::create("Particles/bad.plist");
        EXPECT_EQ(ps != nullptr, c.created);
        EXPECT_FALSE(log_.errors.empty());
        if (ps) {
            EXPECT_LE(ps->getConfig().maxParticles, eng::ParticleConfig::kMaxParticlesCap);
            // Creating the system does not yet simulate with the odd values, such as a lifespan of
            // -5; four steps of 0.05 s do. It is then taken out so that the next row runs alone.
            scene()->addChild(ps);
            run(0.2f, 0.05f);
            ps->removeFromParent();
        }
    }
    EXPECT_EQ(eng::ParticleSystem::create("Particles/none.plist"), nullptr);
}

TEST_F(ParticleSystemTest, ZeroAndHugeEmitterValuesNeitherHangNorOverfill) {
    struct Case {
        const char* what;
        // A rate of 0 stands for maxParticles / life, so the third row asks for 10000 / 1e-7 =
        // 1e11 births a second.
        float emissionRate, life, lifeVariance;
        int maxParticles;
        size_t atMost;  // particles alive after the long step
    };
    const Case cases[] = {
        // Births that never live, asked for by the million: a long frame
        // (the game back from the background) must still end.
        {"huge rate, no lifespan", 1e7f, 0, 0, 10000, 0},
        {"huge rate, lifespans below zero", 1e7f, 0.5f, -1e6f, 10000, 10000},
        {"rate from a tiny lifespan", 0, 1e-7f, 0, 10000, 10000},
        {"no particles allowed", 1e7f, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::ParticleConfig config = steadyConfig();
        config.emissionRate = c.emissionRate;
        config.life = c.life;
        config.lifeVariance = c.lifeVariance;
        config.maxParticles = c.maxParticles;
        eng::ParticleSystem* ps = eng::ParticleSystem::createWithConfig(config);
        ASSERT_NE(ps, nullptr);
        // A single 3 s step at 1e7 a second asks for 30 million births, so the work has to be
        // bounded by something other than the number asked for.
        ps->update(3.0f);
        EXPECT_LE(ps->getParticleCount(), c.atMost);
        ps->update(1.0f / 60);
        EXPECT_LE(ps->getParticleCount(), c.atMost);
    }
}

class ParticleDrawTest : public test_support::HeadlessGLTest {
protected:
    void TearDown() override {
        eng::FileUtils::getInstance()->setResourceRoot("");
        HeadlessGLTest::TearDown();
    }
    anim_test::AssetRoot root_;
};

TEST_F(ParticleDrawTest, EachSystemIsOneDrawCall) {
    root_.writePng("a.png", 8, 8, 255, 0, 0);
    root_.writePng("b.png", 8, 8, 0, 0, 255);
    eng::TextureCache* textures = eng::Director::getInstance()->getTextureCache();
    eng::ParticleConfig c = steadyConfig();
    c.speed = 10;
    for (const char* file : {"a.png", "b.png"}) {
        eng::ParticleSystem* ps = eng::ParticleSystem::createWithConfig(c, textures->addImage(file));
        ASSERT_NE(ps, nullptr);
        ps->setPosition(32, 32);
        scene()->addChild(ps);
    }
    for (int i = 0; i < 30; ++i) drawFrame(1.0f / 60);
    const eng::Renderer::Stats& stats = eng::Director::getInstance()->getRenderer()->getLastFrameStats();
    EXPECT_EQ(stats.drawCalls, 2u);
    // 30 frames of 1/60 s make 0.5 s, or about 50 particles in each system. At two triangles a
    // particle that is about 200 in total; asking for 40 a system, 160 in total, leaves some room.
    EXPECT_GE(stats.triangles, 2u * 2 * 40);
    // Something of the particles reached the frame at the emitter.
    eng::Color4B centre = pixelAt(32, 32);
    EXPECT_GT(centre.r + centre.b, 0);
}

}  // namespace
