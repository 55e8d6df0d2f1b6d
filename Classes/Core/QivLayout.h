#pragma once
// Places nodes relative to the screen edges and scales them by the design
// resolution's factors. The window size is the director's, in design units.
#include <ctime>

#include "engine/base/Math.h"

namespace eng {
class Node;
}

// Ratio of the design size to the 640 x 960 reference; 0 until computed.
// (The reference size itself is QIV_DEFAULT_W / QIV_DEFAULT_H, Core/GameGlobals.h.)
extern float QIV_SCALE_X;
extern float QIV_SCALE_Y;

// Where a point is anchored on the screen.
enum QivAlignment {
    ALIGN_BOTTOM_LEFT = 0,
    ALIGN_BOTTOM_CENTER = 1,
    ALIGN_BOTTOM_RIGHT = 2,
    ALIGN_CENTER_LEFT = 3,
    ALIGN_CENTER = 4,
    ALIGN_CENTER_RIGHT = 5,
    ALIGN_TOP_LEFT = 6,
    ALIGN_TOP_CENTER = 7,
    ALIGN_TOP_RIGHT = 8,
};

// How setRelativePos scales the node.
enum EQivScale {
    ESCALE_NONE = 0,
    ESCALE_X = 1,
    ESCALE_Y = 2,
    ESCALE_XY = 3,
};

class QivLayout {
public:
    // The launch's computation from the window size: 960 high for windows
    // wider than 2:3, else 640 wide; the scales are that size over 640 x 960.
    static void QivLayoutInit();
    // Computes the scales first when they are still (about) zero.
    static float QivGetScaleX();
    static float QivGetScaleY();

    static float QivGetCenterX();
    static float QivGetCenterY();
    static eng::Vec2 QivGetCenterXY();

    // (x, y) scaled, then moved to the alignment's origin on the screen.
    static eng::Vec2 QivGetScreenPoint(float x, float y, QivAlignment alignment);
    static eng::Vec2 QivGetScreenPoint(const eng::Vec2& p, QivAlignment alignment);

    // Positions the node at QivGetScreenPoint and sets (not multiplies) its
    // scale from the globals as the mode says.
    static void setRelativePos(eng::Node* node, float x, float y, QivAlignment alignment, EQivScale scale);
    static void setRelativePos(eng::Node* node, const eng::Vec2& p, QivAlignment alignment, EQivScale scale);

    // False when t1 is 0; else whether both times fall on the same local day.
    static bool isSameDay(long t1, long t2);
};
