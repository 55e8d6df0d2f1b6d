#include "engine/ui/Layout.h"

namespace eng::ui {

Layout* Layout::create() { return createAndInit(new Layout()); }

bool Layout::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    return true;
}

void Layout::setBackGroundColor(const Color3B& color) {
    backgroundColor_ = color;
    backgroundType_ = BackGroundColorType::SOLID;
}

void Layout::draw(Renderer*, const AffineTransform&) {}

}  // namespace eng::ui
