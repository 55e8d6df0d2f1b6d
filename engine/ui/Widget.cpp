/*
 * Turns touches from the event dispatcher into highlighting and callbacks, and keeps a widget's
 * size either fitted to its content or fixed by hand. The listener made in updateTouchListener
 * forwards to the four handleTouch methods, which share touchInProgress_: a claimed touch sets it,
 * ending, cancelling or dropping the touch clears it, and moves or ends that arrive while it is
 * false are ignored. Setters for the look return early when nothing changes and otherwise call a
 * hook that the widget kinds override. The listener is registered on entering the scene or on
 * enabling touch, and let go in cleanup and the destructor.
 */
#include "engine/ui/Widget.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace eng::ui {

Widget* Widget::create() { return createAndInit(new Widget()); }

bool Widget::init() { return Node::init(); }

Widget::~Widget() { removeTouchListener(); }

// --- touch -------------------------------------------------------------------

void Widget::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    // Without this, touchInProgress_ would stay set once the listener is gone, and
    // handleTouchBegan would refuse touches after touch is enabled again.
    if (!enabled) dropTouch();
    updateTouchListener();
}

void Widget::setSwallowTouches(bool swallow) {
    if (swallowTouches_ == swallow) return;
    swallowTouches_ = swallow;
    updateTouchListener();
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    const AffineTransform toWorld = getNodeToWorldTransform();
    // Scaled to nothing (a pop-up opening from scale 0): nothing to touch,
    // and the transform has no inverse to map the point with.
    const float det = toWorld.a * toWorld.d - toWorld.b * toWorld.c;
    // The negated comparison also rejects a NaN determinant. A scale of 0.001 on both axes gives
    // 1e-6 and can still be hit; 1e-7 on both gives 1e-14 and cannot.
    if (!(std::fabs(det) > 1e-12f)) return false;
    // Mapping the point into the widget's own space lets a rotated or scaled widget be tested
    // against a plain rectangle starting at (0, 0).
    const Vec2 local = toWorld.inverse().apply(worldPoint);
    return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(local);
}

bool Widget::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

bool Widget::acceptsTouchAt(const Vec2& worldPoint) const {
    return touchEnabled_ && enabled_ && isVisibleInTree() && hitTest(worldPoint);
}

void Widget::dispatchTouchEvent(TouchEventType type) {
    if (!touchCallback_) return;
    // The handler may remove this widget, or replace its own handler: keep
    // both alive until it returns.
    RefPtr<Widget> keepAlive(this);
    TouchCallback callback = touchCallback_;
    callback(this, type);
}

bool Widget::handleTouchBegan(const Vec2& worldPoint) {
    // One touch at a time: a second finger is refused while the first is held, as there is only
    // one set of positions and one flag.
    if (touchInProgress_ || !acceptsTouchAt(worldPoint)) return false;
    // Set before the callback runs, so a handler that disables the widget on BEGAN finds a touch
    // to drop.
    touchInProgress_ = true;
    touchBeganPosition_ = worldPoint;
    touchMovePosition_ = worldPoint;
    setHighlighted(true);
    dispatchTouchEvent(TouchEventType::BEGAN);
    // Claimed even if the handler has just dropped the touch; its later events then stop at the
    // touchInProgress_ check. No member may be read here, since the handler may have released the
    // widget.
    return true;
}

void Widget::handleTouchMoved(const Vec2& worldPoint) {
    if (!touchInProgress_) return;
    touchMovePosition_ = worldPoint;
    // Sliding off the widget clears the highlight and sliding back sets it again; the touch stays
    // claimed meanwhile.
    setHighlighted(hitTest(worldPoint));
    dispatchTouchEvent(TouchEventType::MOVED);
}

void Widget::handleTouchEnded(const Vec2& worldPoint) {
    if (!touchInProgress_) return;
    // Cleared before the callback, so a handler that disables the widget has nothing left to drop.
    touchInProgress_ = false;
    touchEndPosition_ = worldPoint;
    // Lifting the finger off the widget is a change of mind, not a tap.
    const bool inside = hitTest(worldPoint);
    // The hit was tested before this, so an onPressStateChanged override that resizes the widget
    // cannot turn a tap into a cancel.
    setHighlighted(false);
    dispatchTouchEvent(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Widget::handleTouchCancelled(const Vec2& worldPoint) {
    if (!touchInProgress_) return;
    touchInProgress_ = false;
    touchEndPosition_ = worldPoint;
    setHighlighted(false);
    dispatchTouchEvent(TouchEventType::CANCELED);
}

void Widget::dropTouch() {
    if (!touchInProgress_) return;
    touchInProgress_ = false;
    setHighlighted(false);
}

// --- state ---------------------------------------------------------------------

void Widget::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!enabled) dropTouch();
    // Shares the hook with setBright, so an override hears of changes to either flag.
    onBrightChanged();
}

void Widget::setBright(bool bright) {
    if (bright_ == bright) return;
    bright_ = bright;
    onBrightChanged();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    onPressStateChanged();
}

Color3B Widget::getPictureColor() const {
    Color3B c = displayedColor_;
    if (!bright_) {
        // Integer halving: 255 becomes 127 and 1 becomes 0. Only bright_ counts here; a disabled
        // widget that is still bright keeps its full colour.
        c = Color3B(static_cast<uint8_t>(c.r / 2), static_cast<uint8_t>(c.g / 2), static_cast<uint8_t>(c.b / 2));
    }
    return c;
}

PictureLook Widget::getPictureLook() const {
    PictureLook look;
    look.color = getPictureColor();
    look.opacity = displayedOpacity_;
    look.flippedX = flippedX_;
    look.flippedY = flippedY_;
    return look;
}

// --- size ------------------------------------------------------------------------

void Widget::setCustomSize(const Size& size) {
    Size s = size;
    // Written so that NaN fails too. One bad side discards both: -1x50 becomes 0x0.
    if (!(s.width >= 0) || !(s.height >= 0)) {
        logError("Widget '%s': negative size %gx%g, using 0x0", getName().c_str(), size.width, size.height);
        s = Size::ZERO;
    }
    hasCustomSize_ = true;
    customSize_ = s;
    setContentSize(s);
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    if (ignore) {
        // Must be cleared first, or adaptSizeToContent would keep the custom size. customSize_
        // itself is kept, so passing false later brings it back.
        hasCustomSize_ = false;
        adaptSizeToContent();
    } else {
        hasCustomSize_ = true;
        setContentSize(customSize_);
    }
}

void Widget::setContentSize(const Size& size) {
    // Sizing by hand outside the picture logic counts as a custom size.
    if (!sizingFromContent_) {
        hasCustomSize_ = true;
        customSize_ = size;
    }
    Node::setContentSize(size);
    // Runs even when the size is unchanged, so an override that calls setContentSize without a
    // guard would recurse.
    onSizeChanged();
}

void Widget::adaptSizeToContent() {
    if (hasCustomSize_) {
        // The size stays, but the content may have changed, so the hook still runs to let the
        // widget refit it.
        onSizeChanged();
        return;
    }
    // Keeps setContentSize from recording the fitted size as a custom one, which would stop later
    // content changes from resizing the widget. It also covers sizes set from inside
    // onSizeChanged.
    sizingFromContent_ = true;
    setContentSize(getNaturalSize());
    sizingFromContent_ = false;
}

void Widget::setFlippedX(bool flipped) {
    if (flippedX_ == flipped) return;
    flippedX_ = flipped;
    onFlipChanged();
}

void Widget::setFlippedY(bool flipped) {
    if (flippedY_ == flipped) return;
    flippedY_ = flipped;
    onFlipChanged();
}

// --- life --------------------------------------------------------------------------

void Widget::onEnter() {
    Node::onEnter();
    // Makes a new listener if cleanup dropped the old one while touchEnabled_ stayed set; one
    // still registered only has its swallow flag refreshed.
    updateTouchListener();
}

void Widget::onExit() {
    // The paused listener will not hear this touch end.
    dropTouch();
    Node::onExit();
}

void Widget::cleanup() {
    Node::cleanup();
    // Node::cleanup unregistered the listener; onEnter registers a new one.
    touchListener_.reset();
}

void Widget::updateTouchListener() {
    if (!touchEnabled_) {
        removeTouchListener();
        return;
    }
    if (touchListener_ && touchListener_->isRegistered()) {
        touchListener_->setSwallowTouches(swallowTouches_);
        return;
    }
    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    if (!listener) return;
    listener->setSwallowTouches(swallowTouches_);
    // The listener dies with this widget (the destructor and cleanup remove
    // it), so capturing `this` is safe.
    listener->onTouchBegan = [this](Touch* t, Event*) { return handleTouchBegan(t->getLocation()); };
    listener->onTouchMoved = [this](Touch* t, Event*) { handleTouchMoved(t->getLocation()); };
    listener->onTouchEnded = [this](Touch* t, Event*) { handleTouchEnded(t->getLocation()); };
    listener->onTouchCancelled = [this](Touch* t, Event*) { handleTouchCancelled(t->getLocation()); };
    touchListener_ = listener;
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void Widget::removeTouchListener() {
    if (!touchListener_) return;
    // The reference can outlive the registration, so the dispatcher is asked to remove only a
    // listener it still has.
    if (touchListener_->isRegistered()) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_.get());
    }
    touchListener_.reset();
}

}  // namespace eng::ui
