/*
 * Derives the design size from the frame's shape, holding one side at the reference length and
 * letting the other grow.
 */
#include "Core/GameGlobals.h"

float SCREEN_DEFAULT_W = 640.0f;
float SCREEN_DEFAULT_H = 960.0f;
float SCREEN_SCALE_W = 0.0f;
float SCREEN_SCALE_H = 0.0f;
const float QIV_DEFAULT_W = 640.0f;
const float QIV_DEFAULT_H = 960.0f;

void computeDesignResolution(float w, float h) {
    if (w <= 0 || h <= 0) {
        // No frame yet: keep the reference size.
        w = QIV_DEFAULT_W;
        h = QIV_DEFAULT_H;
    }
    const float r = w / h;
    float designW, designH;
    // Only the ratio matters: 1536 x 2048 gives 0.75, so the design is 720 x 960 with scales 1.125
    // and 1.
    if (r > 0.6666667f) {
        designH = 960.0f;
        designW = r * 960.0f;
    } else {
        designW = 640.0f;
        designH = (h / w) * 640.0f;
    }
    SCREEN_DEFAULT_W = designW;
    SCREEN_DEFAULT_H = designH;
    SCREEN_SCALE_W = designW / 640.0f;
    SCREEN_SCALE_H = designH / 960.0f;
}
