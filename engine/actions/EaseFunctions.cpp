/*
 * Computes the easing curves as stateless functions of progress. Each first returns 0 or 1 for t
 * at or beyond the ends, so the formulas below that check only see values strictly between. The
 * in-out variants double t and join two half-height curves at 0.5.
 */
#include "engine/actions/EaseFunctions.h"

#include <cmath>

namespace eng {
namespace ease {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;

// Curves that only approach their end points are pinned to them, so that an
// eased action still starts and ends exactly where it should.
bool atEnd(float t) { return t <= 0 || t >= 1; }
float endValue(float t) { return t <= 0 ? 0.0f : 1.0f; }

}  // namespace

float powerIn(float t, float rate) {
    if (atEnd(t)) return endValue(t);
    return std::pow(t, rate);
}

float powerOut(float t, float rate) {
    if (atEnd(t)) return endValue(t);
    // Uses the inverse exponent, so rate 2 turns 0.25 into 0.5. A rate of zero or less would
    // divide by zero or invert the curve, and jumps to 1 instead.
    return rate > 0 ? std::pow(t, 1 / rate) : 1.0f;
}

float powerInOut(float t, float rate) {
    if (atEnd(t)) return endValue(t);
    t *= 2;
    // With rate 2, t = 0.25 gives 0.5 * 0.5^2 = 0.125, and t = 0.75 gives the mirrored 0.875
    // below.
    if (t < 1) return 0.5f * std::pow(t, rate);
    return 1 - 0.5f * std::pow(2 - t, rate);
}

float exponentialIn(float t) {
    if (atEnd(t)) return endValue(t);
    // Near t = 0 this tends to 2^-10, about 0.001, which is why the start needs pinning.
    return std::pow(2.0f, 10 * (t - 1));
}

float exponentialOut(float t) {
    if (atEnd(t)) return endValue(t);
    return 1 - std::pow(2.0f, -10 * t);
}

float exponentialInOut(float t) {
    if (atEnd(t)) return endValue(t);
    if (t < 0.5f) return 0.5f * std::pow(2.0f, 10 * (2 * t - 1));
    return 0.5f * (2 - std::pow(2.0f, -10 * (2 * t - 1)));
}

float sineIn(float t) {
    if (atEnd(t)) return endValue(t);
    return 1 - std::cos(t * kPi / 2);
}

float sineOut(float t) {
    if (atEnd(t)) return endValue(t);
    return std::sin(t * kPi / 2);
}

float sineInOut(float t) {
    if (atEnd(t)) return endValue(t);
    return -0.5f * (std::cos(kPi * t) - 1);
}

float backIn(float t) {
    if (atEnd(t)) return endValue(t);
    // Negative until t reaches 1.70158 / 2.70158, about 0.63; at 0.5 it is about -0.088.
    return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}

float backOut(float t) {
    if (atEnd(t)) return endValue(t);
    t -= 1;
    return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}

float backInOut(float t) {
    if (atEnd(t)) return endValue(t);
    const float s = kBackInOutOvershoot;
    t *= 2;
    if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
    t -= 2;
    return 0.5f * (t * t * ((s + 1) * t + s) + 2);
}

float bounceOut(float t) {
    if (atEnd(t)) return endValue(t);
    // Four falling arcs, each lower than the last.
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    // 7.5625 is 2.75 squared, so neighbouring arcs meet at 1: at t = 2 / 2.75 the offset is 0.5 /
    // 2.75, giving 0.25 + 0.75.
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float bounceIn(float t) {
    if (atEnd(t)) return endValue(t);
    return 1 - bounceOut(1 - t);
}

float bounceInOut(float t) {
    if (atEnd(t)) return endValue(t);
    if (t < 0.5f) return 0.5f * bounceIn(t * 2);
    return 0.5f * bounceOut(t * 2 - 1) + 0.5f;
}

float elasticIn(float t, float period) {
    if (atEnd(t)) return endValue(t);
    if (period <= 0) period = 0.3f;
    // A quarter-period shift puts the sine at -1 where the shifted t is 0, so the negated curve
    // arrives at exactly 1.
    const float s = period / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
}

float elasticOut(float t, float period) {
    if (atEnd(t)) return endValue(t);
    if (period <= 0) period = 0.3f;
    const float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

float elasticInOut(float t, float period) {
    if (atEnd(t)) return endValue(t);
    if (period <= 0) period = 0.3f * 1.5f;
    const float s = period / 4;
    // Now runs from -1 to 1; both branches give 0.5 at 0, so the halves join without a jump.
    t = 2 * t - 1;
    if (t < 0) return -0.5f * std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) * 0.5f + 1;
}

}  // namespace ease
}  // namespace eng
