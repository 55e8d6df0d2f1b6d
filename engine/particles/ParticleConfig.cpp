/*
 * Turns the dictionary of a particle plist into a ParticleConfig. The text form parses the XML and
 * passes the root to the dictionary form, which starts from the defaults and overwrites them key
 * by key. A bad value costs only itself: it adds a line to `problems` and a usable value takes its
 * place, so false is returned only when there is no dictionary to read.
 */
#include "engine/particles/ParticleConfig.h"

#include <cmath>

#include "engine/anim/PlistValue.h"

namespace eng {

namespace {

// Reads numbers and flags with a record of what was of the wrong type.
struct Reader {
    const PlistValue& dict;
    std::vector<std::string>& problems;

    // Besides wrong types this refuses NaN, infinities and magnitudes above 1e7, so 2e7 gives the
    // fallback and a problem line. The limit also keeps the casts to int made by the callers
    // within range.
    float number(const char* key, float fallback) const {
        bool wrong = false;
        double v = plistNumber(dict, key, fallback, &wrong);
        if (wrong || !std::isfinite(v) || std::fabs(v) > 1e7) {
            problems.push_back(std::string("\"") + key + "\" is not a usable number");
            return fallback;
        }
        return static_cast<float>(v);
    }
    // The field's current value is the fallback, so the defaults are written once, in
    // ParticleConfig.
    void read(const char* key, float& value) const { value = number(key, value); }
    void color(const char* prefix, Color4F& c) const {
        std::string p(prefix);
        c.r = number((p + "Red").c_str(), float(c.r));
        c.g = number((p + "Green").c_str(), float(c.g));
        c.b = number((p + "Blue").c_str(), float(c.b));
        c.a = number((p + "Alpha").c_str(), float(c.a));
    }
};

// GL takes only ZERO, ONE and the SRC/DST colour and alpha factors
// (0x300 to 0x308); anything else would be a GL error at draw time.
unsigned blendFactor(float value, unsigned fallback, std::vector<std::string>& problems) {
    // The floor test refuses fractions inside the range: 770 passes, 770.5 does not. Without it
    // the cast would quietly turn 770.5 into 770.
    if (value == 0 || value == 1 || (value >= 0x300 && value <= 0x308 && value == std::floor(value)))
        return static_cast<unsigned>(value);
    problems.push_back("unknown blend factor " + std::to_string(value));
    return fallback;
}

}  // namespace

float ParticleConfig::effectiveEmissionRate() const {
    // The derived rate keeps the system just full: 100 particles living 2 seconds need 50 births a
    // second. A zero life would divide by zero, so maxParticles itself serves as the rate; a
    // negative emissionRate is treated like 0.
    if (emissionRate > 0) return emissionRate;
    return life > 0 ? maxParticles / life : static_cast<float>(maxParticles);
}

bool parseParticleConfig(const std::string& xml, ParticleConfig& out, std::vector<std::string>& problems) {
    std::string error;
    PlistValue root = parsePlist(xml, &error);
    // A root of type None stands for text that could not be parsed. `out` is left untouched on
    // this path, while the dictionary form resets it before its own check.
    if (root.getType() == PlistValue::Type::None) {
        problems.push_back(error);
        return false;
    }
    return parseParticleConfig(root, out, problems);
}

bool parseParticleConfig(const PlistValue& root, ParticleConfig& out, std::vector<std::string>& problems) {
    out = ParticleConfig();
    if (!root.isDict()) {
        problems.push_back("the top value is not a dictionary");
        return false;
    }
    Reader r{root, problems};
    float maxParticles = r.number("maxParticles", 100);
    // Clamped as a float and then truncated: 250.7 gives 250, -5 gives 0 and 20000 gives 10000.
    // Only the upper limit is reported.
    out.maxParticles = static_cast<int>(clampf(maxParticles, 0, ParticleConfig::kMaxParticlesCap));
    if (maxParticles > ParticleConfig::kMaxParticlesCap) problems.push_back("maxParticles capped at 10000");
    r.read("duration", out.duration);
    r.read("emissionRate", out.emissionRate);
    // The cast drops fractions, so 1.5 counts as radius mode.
    int mode = static_cast<int>(r.number("emitterType", 0));
    if (mode != 0 && mode != 1) problems.push_back("unknown emitterType; gravity mode used");
    out.mode = mode == 1 ? ParticleEmitterMode::Radius : ParticleEmitterMode::Gravity;
    int positionType = static_cast<int>(r.number("positionType", 0));
    // Unlike emitterType, an unknown positionType becomes Free without a problem line.
    out.positionType = positionType == 2   ? ParticlePositionType::Grouped
                       : positionType == 1 ? ParticlePositionType::Relative
                                           : ParticlePositionType::Free;

    r.read("angle", out.angle);
    r.read("angleVariance", out.angleVariance);
    r.read("particleLifespan", out.life);
    r.read("particleLifespanVariance", out.lifeVariance);
    // A variance can still give particles a life when this is 0, since it is added for each birth.
    if (out.life < 0) out.life = 0;
    r.color("startColor", out.startColor);
    r.color("startColorVariance", out.startColorVariance);
    r.color("finishColor", out.endColor);
    r.color("finishColorVariance", out.endColorVariance);
    r.read("startParticleSize", out.startSize);
    r.read("startParticleSizeVariance", out.startSizeVariance);
    r.read("finishParticleSize", out.endSize);
    r.read("finishParticleSizeVariance", out.endSizeVariance);
    r.read("rotationStart", out.startSpin);
    r.read("rotationStartVariance", out.startSpinVariance);
    r.read("rotationEnd", out.endSpin);
    r.read("rotationEndVariance", out.endSpinVariance);
    out.sourcePositionVariance = Vec2(r.number("sourcePositionVariancex", 0), r.number("sourcePositionVariancey", 0));

    r.read("speed", out.speed);
    r.read("speedVariance", out.speedVariance);
    out.gravity = Vec2(r.number("gravityx", 0), r.number("gravityy", 0));
    r.read("radialAcceleration", out.radialAccel);
    r.read("radialAccelVariance", out.radialAccelVariance);
    r.read("tangentialAcceleration", out.tangentialAccel);
    r.read("tangentialAccelVariance", out.tangentialAccelVariance);

    // The plist's maximum is where a particle starts and its minimum where it ends, so by default
    // particles spiral inwards from 100 to 0.
    r.read("maxRadius", out.startRadius);
    r.read("maxRadiusVariance", out.startRadiusVariance);
    r.read("minRadius", out.endRadius);
    r.read("minRadiusVariance", out.endRadiusVariance);
    r.read("rotatePerSecond", out.rotatePerSecond);
    r.read("rotatePerSecondVariance", out.rotatePerSecondVariance);

    bool wrong = false;
    out.textureFileName = plistString(root, "textureFileName", "", &wrong);
    if (wrong) problems.push_back("\"textureFileName\" is not a string");
    // A refused number and an unknown factor both end at the same default, 770 for the source and
    // 771 for the destination.
    out.blendSource = blendFactor(r.number("blendFuncSource", 770), 770, problems);
    out.blendDestination = blendFactor(r.number("blendFuncDestination", 771), 771, problems);
    return true;
}

}  // namespace eng
