/*
 * Simulates an emitter's particles on the CPU and draws them as one batch of textured squares.
 * Both create paths end in init(config, texture), which seeds the random numbers and schedules
 * update(). Each update first emits new particles, then ages and moves the living ones, and draw()
 * turns what is left into triangles. A particle keeps its position as an offset from an origin
 * fixed at birth; emitterOrigin() and draw() must agree, for each position type, on the space that
 * origin is in.
 */
#include "engine/particles/ParticleSystem.h"

#include <cmath>

#include "engine/anim/AnimFiles.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace eng {

namespace {

// Zero means that no default was set: each emitter then gets its own seed from the counter below.
// Any other value gives every emitter the same sequence.
uint32_t g_defaultSeed = 0;
uint32_t g_seedCounter = 0x9E3779B9u;

// Colour components stay in 0..1 whatever the variances add.
Color4F clampColor(const Color4F& c) {
    return Color4F(clampf(c.r, 0, 1), clampf(c.g, 0, 1), clampf(c.b, 0, 1), clampf(c.a, 0, 1));
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plist) {
    return createAndInit(new ParticleSystem(), plist);
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config, Texture2D* texture) {
    return createAndInit(new ParticleSystem(), config, texture);
}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::setDefaultRandomSeed(uint32_t seed) { g_defaultSeed = seed; }

// Zero is replaced because xorshift never leaves it: shifts and XORs of 0 stay 0, and every random
// number would be 0.
void ParticleSystem::setRandomSeed(uint32_t seed) { rng_ = seed ? seed : 1; }

float ParticleSystem::random01() {
    // xorshift32: small, fast and the same on every platform.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits are what a float holds exactly, so the result is at least 0 and stays below
    // 1; the largest is 16777215 / 16777216.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

bool ParticleSystem::init(const std::string& plist) {
    std::string text, fullPath;
    if (!readAnimFile(plist, text, fullPath)) {
        logError("ParticleSystem: cannot read \"%s\"", plist.c_str());
        return false;
    }
    ParticleConfig config;
    std::vector<std::string> problems;
    const bool usable = parseParticleConfig(text, config, problems);
    // Problems are logged even when the emitter is usable, since a bad value only falls back to
    // its default.
    for (const std::string& p : problems) logError("ParticleSystem: %s: %s", plist.c_str(), p.c_str());
    if (!usable) {
        logError("ParticleSystem: \"%s\" is not a particle emitter", plist.c_str());
        return false;
    }
    Texture2D* texture = nullptr;
    if (!config.textureFileName.empty()) {
        texture = Director::getInstance()->getTextureCache()->addImage(besideFile(fullPath, config.textureFileName));
        if (!texture)
            logError("ParticleSystem: %s: picture \"%s\" is missing; drawing plain squares", plist.c_str(),
                     config.textureFileName.c_str());
    }
    return init(config, texture);
}

bool ParticleSystem::init(const ParticleConfig& config, Texture2D* texture) {
    if (!Node::init()) return false;
    config_ = config;
    // Must come before setTexture(), which may replace the source factor set here.
    blend_ = BlendFunc{static_cast<BlendFactor>(config.blendSource), static_cast<BlendFactor>(config.blendDestination)};
    setTexture(texture);
    particles_.reserve(static_cast<size_t>(config_.maxParticles));
    // The counter moves on with each emitter, so two emitters of the same plist do not look
    // identical.
    setRandomSeed(g_defaultSeed ? g_defaultSeed : (g_seedCounter += 0x6D2B79F5u));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(true);
    scheduleUpdate();
    return true;
}

void ParticleSystem::setTexture(Texture2D* texture) {
    texture_ = texture;
    // Our textures hold premultiplied colour: a plist's straight-alpha
    // SRC_ALPHA source factor would count alpha twice.
    if (texture && texture->hasPremultipliedAlpha() && blend_.src == BlendFactor::SRC_ALPHA)
        blend_.src = BlendFactor::ONE;
}

void ParticleSystem::stopSystem() {
    active_ = false;
    // Only emission ends here. Living particles go on to the end of their lives, because update()
    // ages them whether the system is active or not.
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

Vec2 ParticleSystem::emitterOrigin() const {
    // Free particles remember where in the world they were born, so they
    // stay there when the emitter moves on.
    if (config_.positionType == ParticlePositionType::Free) return convertToWorldSpace(Vec2());
    // A relative origin is the emitter's place in its parent. Grouped particles get zero and so
    // move along with the node.
    if (config_.positionType == ParticlePositionType::Relative) return getPosition();
    return Vec2();
}

void ParticleSystem::emitParticle() {
    if (particles_.size() >= static_cast<size_t>(config_.maxParticles)) return;
    const ParticleConfig& c = config_;
    Particle p;
    // A life of 1 with a variance of 0.5 gives 0.5 to 1.5 seconds. Particles without a life are
    // dropped on the next line, which also protects the divisions by timeToLive below.
    p.timeToLive = std::max(0.f, c.life + c.lifeVariance * randomMinus1To1());
    if (p.timeToLive <= 0) return;
    // In radius mode this offset is replaced by the first stepParticle(), which computes the
    // position from angle and radius.
    p.position = Vec2(c.sourcePositionVariance.x * randomMinus1To1(), c.sourcePositionVariance.y * randomMinus1To1());
    p.origin = emitterOrigin();
    Color4F start(c.startColor.r + c.startColorVariance.r * randomMinus1To1(),
                  c.startColor.g + c.startColorVariance.g * randomMinus1To1(),
                  c.startColor.b + c.startColorVariance.b * randomMinus1To1(),
                  c.startColor.a + c.startColorVariance.a * randomMinus1To1());
    Color4F end(c.endColor.r + c.endColorVariance.r * randomMinus1To1(),
                c.endColor.g + c.endColorVariance.g * randomMinus1To1(),
                c.endColor.b + c.endColorVariance.b * randomMinus1To1(),
                c.endColor.a + c.endColorVariance.a * randomMinus1To1());
    // Both ends are clamped before the rates are taken, so the fade spans the whole life: a start
    // of 1.4 counts as 1 and does not stay saturated for a while.
    start = clampColor(start);
    end = clampColor(end);
    p.color = start;
    p.deltaColor = Color4F((end.r - start.r) / p.timeToLive, (end.g - start.g) / p.timeToLive,
                           (end.b - start.b) / p.timeToLive, (end.a - start.a) / p.timeToLive);
    p.size = std::max(0.f, c.startSize + c.startSizeVariance * randomMinus1To1());
    // A negative configured end size means no change of size. Otherwise, going from 16 to 4 in 2
    // seconds gives a deltaSize of -6 a second.
    const float endSize = c.endSize < 0 ? p.size : std::max(0.f, c.endSize + c.endSizeVariance * randomMinus1To1());
    p.deltaSize = (endSize - p.size) / p.timeToLive;
    p.rotation = c.startSpin + c.startSpinVariance * randomMinus1To1();
    const float endSpin = c.endSpin + c.endSpinVariance * randomMinus1To1();
    p.deltaRotation = (endSpin - p.rotation) / p.timeToLive;
    const float angle = degreesToRadians(c.angle + c.angleVariance * randomMinus1To1());
    if (c.mode == ParticleEmitterMode::Gravity) {
        const float speed = c.speed + c.speedVariance * randomMinus1To1();
        // `direction` is a velocity in units per second, not a unit vector.
        p.direction = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVariance * randomMinus1To1();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVariance * randomMinus1To1();
    } else {
        const float startRadius = c.startRadius + c.startRadiusVariance * randomMinus1To1();
        const float endRadius = c.endRadius + c.endRadiusVariance * randomMinus1To1();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / p.timeToLive;
        p.angle = angle;
        // Despite its name the field holds radians per second, which stepParticle() adds straight
        // to the angle.
        p.degreesPerSecond = degreesToRadians(c.rotatePerSecond + c.rotatePerSecondVariance * randomMinus1To1());
    }
    particles_.push_back(p);
}

void ParticleSystem::stepParticle(Particle& p, float dt) {
    if (config_.mode == ParticleEmitterMode::Gravity) {
        // The position is relative to the particle's origin, so this points away from the birth
        // centre. The tangent is the same vector turned a quarter counter-clockwise: (1, 0) gives
        // (0, 1).
        Vec2 radial = p.position.normalized();
        Vec2 tangential(-radial.y, radial.x);
        radial *= p.radialAccel;
        tangential *= p.tangentialAccel;
        // The velocity is updated before the position, so this step's acceleration already moves
        // the particle.
        p.direction += (radial + tangential + config_.gravity) * dt;
        p.position += p.direction * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        p.position = Vec2(std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius);
    }
    p.color = clampColor(Color4F(p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                                 p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt));
    p.size = std::max(0.f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt) {
    if (dt <= 0) return;
    if (active_) {
        const float rate = config_.effectiveEmissionRate();
        if (rate > 0) {
            // Emit only for the part of this step inside the emitter's duration.
            float emitTime = dt;
            // With a duration of 1, 0.9 seconds elapsed and a step of 0.25, only 0.1 seconds emit.
            // A duration of 0 emits nothing and ends at the first step.
            if (config_.duration >= 0) emitTime = std::max(0.f, std::min(dt, config_.duration - elapsed_));
            // Fractions carry over: at 50 a second and steps of 1/60 the counter reaches 0.83,
            // then 1.67, which makes one birth and leaves 0.67.
            emitCounter_ += emitTime * rate;
            // Births that do not live (no lifespan) leave room, so the loop
            // is bounded by attempts, not by the count: a counter in the
            // millions would otherwise never get below one.
            int attempts = 0;
            // The small tolerance lets a sum of rounded fractions that ends just under 1 still
            // count as a birth.
            while (emitCounter_ >= 1.0f - 1e-4f && particles_.size() < static_cast<size_t>(config_.maxParticles) &&
                   attempts++ < config_.maxParticles) {
                emitParticle();
                emitCounter_ -= 1.0f;
            }
            // A full system does not bank births for later.
            if (emitCounter_ > 1.0f) emitCounter_ = std::fmod(emitCounter_, 1.0f);
            // A tiny life can push the rate to infinity, and fmod() of infinity is NaN. Left in
            // the counter, NaN would fail every later comparison and stop emission for good.
            if (!std::isfinite(emitCounter_)) emitCounter_ = 0;
        }
        // Advanced after emission, which needs the time at which this step began.
        elapsed_ += dt;
        if (config_.duration >= 0 && elapsed_ >= config_.duration) active_ = false;
    }
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last particle fills the gap, which avoids shifting the rest. `i` stays put so
            // that the moved particle is aged in this step too; the drawing order changes as a
            // result.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        stepParticle(p, dt);
        ++i;
    }
    if (autoRemoveOnFinish_ && isFinished() && getParent()) {
        // Removing may destroy this node; nothing touches it afterwards.
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!renderer || particles_.empty()) return;
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    // Indices are 16 bits wide and each particle takes four vertices, so at most 16383 are drawn
    // and the highest index is 65531. Particles past that are still simulated.
    const size_t count = std::min<size_t>(particles_.size(), 65535 / 4);
    vertices.reserve(count * 4);
    indices.reserve(count * 6);
    const AffineTransform worldToNode = transform.inverse();
    const bool premultiplied = texture_ ? texture_->hasPremultipliedAlpha() : true;
    const float parentOpacity = getDisplayedOpacity() / 255.f;
    for (size_t i = 0; i < count; ++i) {
        const Particle& p = particles_[i];
        Vec2 centre = p.position;
        if (config_.positionType == ParticlePositionType::Free) {
            // The inverse cancels the transform applied to the corners below, so the origin lands
            // on its birth place in the world while the offset still turns and scales with the
            // emitter.
            centre = worldToNode.apply(p.origin) + p.position;
        } else if (config_.positionType == ParticlePositionType::Relative) {
            // Takes back the emitter's own movement: born with the emitter at x = 10 and drawn
            // with it at 30, the origin becomes -20.
            centre = p.origin - getPosition() + p.position;
        }
        const float half = p.size / 2;
        // The sign makes a positive rotation turn clockwise, with y pointing up.
        const float rad = -degreesToRadians(p.rotation);
        const float cr = std::cos(rad) * half, sr = std::sin(rad) * half;
        // Corners of the turned square around the centre.
        const Vec2 corners[4] = {
            centre + Vec2(-cr + sr, -sr - cr),  // bl
            centre + Vec2(cr + sr, sr - cr),    // br
            centre + Vec2(-cr - sr, -sr + cr),  // tl
            centre + Vec2(cr - sr, sr + cr),    // tr
        };
        // The bottom corners take v = 1 because the picture's top row is at v = 0.
        const float uv[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        const float a = p.color.a * parentOpacity;
        // For premultiplied textures the vertex colour has to carry alpha as well: red 1 at alpha
        // 0.5 is stored as 127, with 127 for the alpha. Otherwise colour and alpha stay separate.
        const float k = premultiplied ? a : 1.f;
        const auto base = static_cast<uint16_t>(vertices.size());
        for (int c = 0; c < 4; ++c) {
            Vertex v;
            const Vec2 w = transform.apply(corners[c]);
            v.x = w.x;
            v.y = w.y;
            v.u = uv[c][0];
            v.v = uv[c][1];
            v.r = static_cast<uint8_t>(clampf(p.color.r * k, 0, 1) * 255);
            v.g = static_cast<uint8_t>(clampf(p.color.g * k, 0, 1) * 255);
            v.b = static_cast<uint8_t>(clampf(p.color.b * k, 0, 1) * 255);
            v.a = static_cast<uint8_t>(clampf(a, 0, 1) * 255);
            vertices.push_back(v);
        }
        // Two triangles share the edge from bottom right to top left. `base` is the particle's
        // first vertex, so the third particle uses vertices 8 to 11.
        for (uint16_t idx : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<uint16_t>(base + idx));
    }
    renderer->drawTriangles(vertices.data(), vertices.size(), indices.data(), indices.size(), texture_.get(), nullptr,
                            blend_);
}

}  // namespace eng
