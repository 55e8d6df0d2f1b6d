#pragma once
// A particle emitter built from a particle plist (docs/formats/particles.md).
// It emits on the director's clock, draws its own random numbers (seedable,
// so runs repeat exactly) and sends all of its particles to the renderer as
// one batch: one draw call per system.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"

namespace eng {

class Texture2D;

class ParticleSystem : public Node {
public:
    // Null (and a log line) when the file is missing or no emitter.
    static ParticleSystem* create(const std::string& plist);
    static ParticleSystem* createWithConfig(const ParticleConfig& config, Texture2D* texture = nullptr);
    using Node::init;
    bool init(const std::string& plist);
    bool init(const ParticleConfig& config, Texture2D* texture);
    ~ParticleSystem() override;

    // The seed of systems made from now on (0 = a fresh seed for each).
    static void setDefaultRandomSeed(uint32_t seed);
    // Restarts this system's random numbers.
    void setRandomSeed(uint32_t seed);

    const ParticleConfig& getConfig() const { return config_; }
    size_t getParticleCount() const { return particles_.size(); }
    bool isActive() const { return active_; }
    // Not emitting and no particle left.
    bool isFinished() const { return !active_ && particles_.empty(); }
    void stopSystem();
    void resetSystem();
    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    void setDuration(float seconds) { config_.duration = seconds; }
    void setEmissionRate(float perSecond) { config_.emissionRate = perSecond; }
    void setPositionType(ParticlePositionType type) { config_.positionType = type; }
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& transform) override;

private:
    struct Particle {
        Vec2 position;     // from where it was born
        Vec2 origin;       // emitter position at birth (free mode: world space)
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        // gravity mode
        Vec2 direction;
        float radialAccel = 0, tangentialAccel = 0;
        // radius mode
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };

    ParticleSystem() = default;
    float random01();
    float randomMinus1To1() { return random01() * 2 - 1; }
    void emitParticle();
    void stepParticle(Particle& p, float dt);
    Vec2 emitterOrigin() const;

    ParticleConfig config_;
    RefPtr<Texture2D> texture_;
    BlendFunc blend_ = BlendFunc::straightAlpha();
    std::vector<Particle> particles_;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    uint32_t rng_ = 1;
};

}  // namespace eng
