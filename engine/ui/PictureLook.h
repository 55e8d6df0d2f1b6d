#pragma once
// How a widget's picture is drawn: tint, opacity, mirroring and zoom.
#include <cstdint>

#include "engine/base/Color.h"

namespace eng::ui {

struct PictureLook {
    Color3B color = Color3B::WHITE;
    uint8_t opacity = 255;
    bool flippedX = false;
    bool flippedY = false;
    float zoom = 1;  // about the rectangle's centre
};

}  // namespace eng::ui
