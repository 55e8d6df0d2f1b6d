#pragma once
// An emitter's settings read from a particle plist
// (docs/formats/particles.md).
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Math.h"

namespace eng {

class PlistValue;

enum class ParticleEmitterMode { Gravity = 0, Radius = 1 };
enum class ParticlePositionType { Free = 0, Relative = 1, Grouped = 2 };

struct ParticleConfig {
    static constexpr int kMaxParticlesCap = 10000;

    int maxParticles = 100;
    float duration = -1;  // seconds, -1 = for ever
    float emissionRate = 0;  // particles a second; 0 = maxParticles / life
    ParticleEmitterMode mode = ParticleEmitterMode::Gravity;
    ParticlePositionType positionType = ParticlePositionType::Free;

    float angle = 90, angleVariance = 0;
    float life = 1, lifeVariance = 0;
    Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 0}, endColorVariance{0, 0, 0, 0};
    float startSize = 16, startSizeVariance = 0;
    float endSize = -1, endSizeVariance = 0;  // -1 = the start size
    float startSpin = 0, startSpinVariance = 0;
    float endSpin = 0, endSpinVariance = 0;
    Vec2 sourcePositionVariance;

    // gravity mode
    float speed = 100, speedVariance = 0;
    Vec2 gravity;
    float radialAccel = 0, radialAccelVariance = 0;
    float tangentialAccel = 0, tangentialAccelVariance = 0;

    // radius mode
    float startRadius = 100, startRadiusVariance = 0;
    float endRadius = 0, endRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;

    std::string textureFileName;  // relative to the plist's folder
    unsigned blendSource = 770;       // GL_SRC_ALPHA
    unsigned blendDestination = 771;  // GL_ONE_MINUS_SRC_ALPHA

    float effectiveEmissionRate() const;
};

// Reads the emitter keys of a plist's top dictionary. False when the text
// is no plist dictionary; values of the wrong type keep their default and
// add a line to `problems`.
bool parseParticleConfig(const std::string& xml, ParticleConfig& out, std::vector<std::string>& problems);
bool parseParticleConfig(const PlistValue& root, ParticleConfig& out, std::vector<std::string>& problems);

}  // namespace eng
