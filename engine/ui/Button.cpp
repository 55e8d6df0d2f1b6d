/*
 * Shows one of three pictures according to whether the widget is disabled, highlighted or neither.
 * The state is not stored: draw works it out afresh from the widget's flags, then picks the
 * picture, the zoom and the tint from it. The normal picture alone gives the button its natural
 * size, so loading the other two does not ask for a new fit.
 */
#include "engine/ui/Button.h"

#include <cmath>

#include "engine/base/Log.h"

namespace eng::ui {

Button* Button::create() { return createAndInit(new Button()); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    return createAndInit(new Button(), normal, pressed, disabled, type);
}

bool Button::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setTouchEnabled(true);
    return true;
}

// A picture that fails to load does not fail the init, so the button still exists without it.
bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                  TextureResType type) {
    if (!init()) return false;
    loadTextures(normal, pressed, disabled, type);
    return true;
}

bool Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    bool ok = true;
    // The load stands left of && so that it runs even after an earlier one failed; the other way
    // round, one missing picture would skip the rest.
    if (!normal.empty()) ok = loadTextureNormal(normal, type) && ok;
    if (!pressed.empty()) ok = loadTexturePressed(pressed, type) && ok;
    if (!disabled.empty()) ok = loadTextureDisabled(disabled, type) && ok;
    return ok;
}

bool Button::loadTextureNormal(const std::string& name, TextureResType type) {
    const bool ok = loadPicture(name, type, getName().empty() ? "Button" : getName(), normal_);
    adaptSizeToContent();
    return ok;
}

bool Button::loadTexturePressed(const std::string& name, TextureResType type) {
    return loadPicture(name, type, getName().empty() ? "Button" : getName(), pressed_);
}

bool Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    return loadPicture(name, type, getName().empty() ? "Button" : getName(), disabled_);
}

void Button::setZoomScale(float scale) {
    // At -1 the pressed picture is drawn at 1 + -1 = 0 times its size. Anything lower would give a
    // negative zoom, and NaN or infinity no usable one.
    if (!std::isfinite(scale) || scale < -1) {
        logError("Button '%s': zoom scale %g is not usable, keeping %g", getName().c_str(), scale, zoomScale_);
        return;
    }
    zoomScale_ = scale;
}

Button::State Button::getDisplayState() const {
    // Disabled is tested first, so a button disabled while highlighted shows as disabled.
    if (!isEnabled()) return State::DISABLED;
    if (isHighlighted()) return State::PRESSED;
    return State::NORMAL;
}

const Picture& Button::getPicture(State state) const {
    switch (state) {
        case State::PRESSED: return pressed_;
        case State::DISABLED: return disabled_;
        case State::NORMAL: break;
    }
    return normal_;
}

const Picture& Button::getDisplayedPicture() const {
    const Picture& wanted = getPicture(getDisplayState());
    // A state without its own picture shows the normal one.
    return wanted.isLoaded() ? wanted : normal_;
}

float Button::getDisplayedZoom() const {
    return (zoomOnPress_ && getDisplayState() == State::PRESSED) ? 1 + zoomScale_ : 1;
}

void Button::draw(Renderer* renderer, const AffineTransform& transform) {
    PictureLook look = getPictureLook();
    look.zoom = getDisplayedZoom();
    const Picture& shown = getDisplayedPicture();
    // Disabled without a picture of its own: the normal one, greyed.
    if (getDisplayState() == State::DISABLED && !disabled_.isLoaded()) {
        // The halving works on the tint already in the look, so 255 becomes 127 and a tinted
        // button keeps its hue.
        look.color = Color3B(static_cast<uint8_t>(look.color.r / 2), static_cast<uint8_t>(look.color.g / 2),
                             static_cast<uint8_t>(look.color.b / 2));
    }
    renderer_.draw(shown, renderer, transform, Rect(Vec2::ZERO, contentSize_), look);
}

}  // namespace eng::ui
