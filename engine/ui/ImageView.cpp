/*
 * Holds one picture and draws it across the widget's content rectangle. draw reads the size and
 * the look afresh at each call, so changing either needs no reload of the picture.
 */
#include "engine/ui/ImageView.h"

namespace eng::ui {

ImageView* ImageView::create() { return createAndInit(new ImageView()); }

ImageView* ImageView::create(const std::string& name, TextureResType type) {
    return createAndInit(new ImageView(), name, type);
}

bool ImageView::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool ImageView::init(const std::string& name, TextureResType type) {
    if (!init()) return false;
    // A missing picture is logged; the view still exists, empty.
    loadTexture(name, type);
    return true;
}

bool ImageView::loadTexture(const std::string& name, TextureResType type) {
    const bool ok = loadPicture(name, type, getName().empty() ? "ImageView" : getName(), picture_);
    // Must follow the load, since getNaturalSize reports the size of picture_.
    adaptSizeToContent();
    return ok;
}

void ImageView::draw(Renderer* renderer, const AffineTransform& transform) {
    renderer_.draw(picture_, renderer, transform, Rect(Vec2::ZERO, contentSize_), getPictureLook());
}

}  // namespace eng::ui
