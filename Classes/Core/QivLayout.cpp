/*
 * Converts offsets given in reference units into window positions, measured from one of nine
 * anchor points. The two scale factors are globals, filled by QivLayoutInit or by the first getter
 * that finds them near zero. They are not refreshed afterwards unless QivLayoutInit is called
 * again.
 */
#include "Core/QivLayout.h"

#include <cmath>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

float QIV_SCALE_X = 0.0f;
float QIV_SCALE_Y = 0.0f;

namespace {
eng::Size windowSize() { return eng::Director::getInstance()->getWinSize(); }
}  // namespace

void QivLayout::QivLayoutInit() {
    const eng::Size win = windowSize();
    // A window without a size keeps these values, so both factors become 1.
    float w = 640.0f, h = 960.0f;
    if (win.width > 0 && win.height > 0) {
        if (win.width / win.height > 0.6666667f) {
            h = 960.0f;
            w = 960.0f * win.width / win.height;
        } else {
            w = 640.0f;
            h = 640.0f * win.height / win.width;
        }
    }
    QIV_SCALE_X = w / 640.0f;
    QIV_SCALE_Y = h / 960.0f;
}

float QivLayout::QivGetScaleX() {
    if (std::fabs(QIV_SCALE_X) <= 0.01f) QivLayoutInit();
    return QIV_SCALE_X;
}

float QivLayout::QivGetScaleY() {
    if (std::fabs(QIV_SCALE_Y) <= 0.01f) QivLayoutInit();
    return QIV_SCALE_Y;
}

float QivLayout::QivGetCenterX() { return windowSize().width / 2; }
float QivLayout::QivGetCenterY() { return windowSize().height / 2; }
eng::Vec2 QivLayout::QivGetCenterXY() { return eng::Vec2(QivGetCenterX(), QivGetCenterY()); }

eng::Vec2 QivLayout::QivGetScreenPoint(float x, float y, QivAlignment alignment) {
    const eng::Size win = windowSize();
    // The anchors are numbered row by row from the bottom left: the remainder by 3 is the column,
    // and the group of three is the row. ALIGN_TOP_RIGHT is 8, so it adds the full width and
    // height, and offsets must be negative to stay on screen. In a 720 x 960 window (-40, -40)
    // becomes (675, 920).
    const int a = int(alignment);
    float px = x * QivGetScaleX();
    float py = y * QivGetScaleY();
    if (a % 3 == 2) px += win.width;
    else if (a % 3 == 1) px += win.width / 2;
    if (a >= 6 && a <= 8) py += win.height;
    else if (a >= 3) py += win.height / 2;
    return eng::Vec2(px, py);
}

eng::Vec2 QivLayout::QivGetScreenPoint(const eng::Vec2& p, QivAlignment alignment) {
    return QivGetScreenPoint(p.x, p.y, alignment);
}

void QivLayout::setRelativePos(eng::Node* node, float x, float y, QivAlignment alignment, EQivScale scale) {
    if (!node) return;
    // This comes before the scaling because QivGetScreenPoint computes the factors if needed, and
    // the next two lines read the globals directly.
    node->setPosition(QivGetScreenPoint(x, y, alignment));
    if (scale == ESCALE_X || scale == ESCALE_XY) node->setScaleX(QIV_SCALE_X);
    if (scale == ESCALE_Y || scale == ESCALE_XY) node->setScaleY(QIV_SCALE_Y);
}

void QivLayout::setRelativePos(eng::Node* node, const eng::Vec2& p, QivAlignment alignment, EQivScale scale) {
    setRelativePos(node, p.x, p.y, alignment, scale);
}

bool QivLayout::isSameDay(long t1, long t2) {
    if (t1 == 0) return false;
    std::time_t a = t1, b = t2;
    std::tm ta{}, tb{};
    localtime_r(&a, &ta);
    localtime_r(&b, &tb);
    // The day of the year repeats every year, so the year has to match too.
    return ta.tm_year == tb.tm_year && ta.tm_yday == tb.tm_yday;
}
