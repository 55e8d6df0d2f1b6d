#pragma once
// Named easing curves for key-frame tweening (armature and skeleton files
// name them; docs/formats/armature.md lists them).
#include <string>

namespace eng {

enum class Easing {
    Linear,
    Stepped,  // holds the start value until the next key
    QuadIn, QuadOut, QuadInOut,
    CubicIn, CubicOut, CubicInOut,
    SineIn, SineOut, SineInOut,
    BackIn, BackOut, BackInOut,
};

// False for an unknown name (`out` then stays as it was).
bool easingFromName(const std::string& name, Easing& out);
// Maps progress t in [0, 1] through the curve; Stepped gives 0 until t = 1.
float applyEasing(Easing easing, float t);

}  // namespace eng
