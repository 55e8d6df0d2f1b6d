/*
 * Turns curve names into enum values and bends a tween's progress along the chosen curve. Loaders
 * can resolve a name once with easingFromName, and applyEasing then needs only the enum.
 */
#include "engine/anim/Easing.h"

#include <cmath>

namespace eng {

namespace {

struct NamedEasing {
    const char* name;
    Easing easing;
};

const NamedEasing kNames[] = {
    {"linear", Easing::Linear},       {"stepped", Easing::Stepped},
    {"quadIn", Easing::QuadIn},       {"quadOut", Easing::QuadOut},     {"quadInOut", Easing::QuadInOut},
    {"cubicIn", Easing::CubicIn},     {"cubicOut", Easing::CubicOut},   {"cubicInOut", Easing::CubicInOut},
    {"sineIn", Easing::SineIn},       {"sineOut", Easing::SineOut},     {"sineInOut", Easing::SineInOut},
    {"backIn", Easing::BackIn},       {"backOut", Easing::BackOut},     {"backInOut", Easing::BackInOut},
};

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

// Dips below 0 before rising to 1: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088. Code
// that blends with the result must therefore accept values outside 0..1.
float backIn(float t) { return t * t * ((kBack + 1) * t - kBack); }

}  // namespace

bool easingFromName(const std::string& name, Easing& out) {
    for (const NamedEasing& n : kNames) {
        if (name == n.name) {
            out = n.easing;
            return true;
        }
    }
    return false;
}

float applyEasing(Easing easing, float t) {
    // Both ends are pinned before the switch, so every curve starts at exactly 0 and ends at
    // exactly 1; this is also what lets Stepped reach 1.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (easing) {
        case Easing::Linear: return t;
        case Easing::Stepped: return 0;
        case Easing::QuadIn: return t * t;
        case Easing::QuadOut: return t * (2 - t);
        case Easing::QuadInOut: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Easing::CubicIn: return t * t * t;
        case Easing::CubicOut: { float u = t - 1; return u * u * u + 1; }
        case Easing::CubicInOut:
            return t < 0.5f ? 4 * t * t * t : 1 + 4 * (t - 1) * (t - 1) * (t - 1);
        case Easing::SineIn: return 1 - std::cos(t * kPi / 2);
        case Easing::SineOut: return std::sin(t * kPi / 2);
        case Easing::SineInOut: return 0.5f * (1 - std::cos(t * kPi));
        case Easing::BackIn: return backIn(t);
        // An Out curve is its In curve turned around, 1 - f(1 - t), so this one overshoots to
        // about 1.088 at t = 0.5.
        case Easing::BackOut: return 1 - backIn(1 - t);
        case Easing::BackInOut:
            return t < 0.5f ? 0.5f * backIn(2 * t) : 1 - 0.5f * backIn(2 - 2 * t);
    }
    return t;
}

}  // namespace eng
