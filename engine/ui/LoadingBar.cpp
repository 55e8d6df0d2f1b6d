/*
 * Holds a picture and a percent, and shows the matching share of the picture when drawn. Loading a
 * picture also settles the widget's size; draw reads the percent afresh as a fraction, so a new
 * percent or direction needs no further call.
 */
#include "engine/ui/LoadingBar.h"

#include <cmath>

#include "engine/base/Log.h"

namespace eng::ui {

LoadingBar* LoadingBar::create() { return createAndInit(new LoadingBar()); }

LoadingBar* LoadingBar::create(const std::string& name, float percent) {
    return create(name, TextureResType::LOCAL, percent);
}

LoadingBar* LoadingBar::create(const std::string& name, TextureResType type, float percent) {
    return createAndInit(new LoadingBar(), name, type, percent);
}

bool LoadingBar::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool LoadingBar::init(const std::string& name, TextureResType type, float percent) {
    if (!init()) return false;
    loadTexture(name, type);
    setPercent(percent);
    return true;
}

bool LoadingBar::loadTexture(const std::string& name, TextureResType type) {
    const bool ok = loadPicture(name, type, getName().empty() ? "LoadingBar" : getName(), picture_);
    // Runs after a failed load too, because loadPicture has by then already replaced the old
    // picture and its size.
    adaptSizeToContent();
    return ok;
}

void LoadingBar::setPercent(float percent) {
    // Checked before the clamp, since comparisons with NaN are false and a clamp may let it
    // through.
    if (std::isnan(percent)) {
        logError("LoadingBar '%s': percent is not a number, using 0", getName().c_str());
        percent = 0;
    }
    percent_ = clampf(percent, 0, 100);
}

Rect LoadingBar::getFilledRect() const {
    const float w = contentSize_.width * percent_ / 100;
    // At width 200 and 25 percent w is 50, so LEFT starts at 0 and RIGHT at 150.
    const float x = direction_ == Direction::LEFT ? 0 : contentSize_.width - w;
    return Rect(x, 0, w, contentSize_.height);
}

void LoadingBar::draw(Renderer* renderer, const AffineTransform& transform) {
    renderer_.drawPart(picture_, renderer, transform, Rect(Vec2::ZERO, contentSize_), percent_ / 100,
                       direction_ == Direction::RIGHT, getPictureLook());
}

}  // namespace eng::ui
