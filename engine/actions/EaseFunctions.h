#pragma once
// Easing curves: each maps progress 0..1 to eased progress with f(0) = 0
// and f(1) = 1 exactly; back and elastic curves overshoot in between.
namespace eng {
namespace ease {

// Power curves of the given rate (rate 2: quadratic).
float powerIn(float t, float rate);
float powerOut(float t, float rate);
float powerInOut(float t, float rate);

float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);

// Pull back a little before going (in) or shoot past and settle (out).
float backIn(float t);
float backOut(float t);
float backInOut(float t);

float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);

// A spring; `period` is the length of one swing as a share of the action.
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);

}  // namespace ease
}  // namespace eng
