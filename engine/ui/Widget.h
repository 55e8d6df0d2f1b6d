#pragma once
// The base of every UI widget (namespace eng::ui): a node that can take
// touches on its content rectangle and report them to a callback.
//
// A touch-enabled widget registers a one-by-one touch listener on itself at
// scene-graph priority and swallows the touches it claims, so the top-most
// widget under a finger gets it and widgets below do not. A touch is
// claimed when it begins inside the content rectangle (tested in world
// space through the whole transform chain) of a widget that is enabled,
// touch enabled and visible together with all of its ancestors.
//
// The callback hears BEGAN, then MOVED for every move, then ENDED when the
// finger lifts inside the widget or CANCELED when it lifts outside it or the
// system cancels the touch: so a button acts only on ENDED. Disabling a
// widget (or its touch) mid-touch, or taking it off the scene, ends that
// touch quietly: the callback hears nothing more of it, and is never called
// again from inside its own handler that did the disabling.
#include <functional>

#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"
#include "engine/ui/PictureLook.h"

namespace eng::ui {

enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };

// Where a picture comes from: a local image file (through the search paths)
// or a frame of a sprite sheet in the sprite-frame cache.
enum class TextureResType { LOCAL, PLIST };

class Widget : public Node {
public:
    using TouchEventType = ui::TouchEventType;
    using TextureResType = ui::TextureResType;
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    static Widget* create();
    bool init() override;
    ~Widget() override;

    // --- touch -------------------------------------------------------------
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Swallowing is on by default; a widget that lets touches through to
    // what lies below turns it off.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    void addTouchEventListener(const TouchCallback& callback) { touchCallback_ = callback; }

    // Positions of the current (or last) touch in world (design) space.
    const Vec2& getTouchBeganPosition() const { return touchBeganPosition_; }
    const Vec2& getTouchMovePosition() const { return touchMovePosition_; }
    const Vec2& getTouchEndPosition() const { return touchEndPosition_; }

    // True when the world point lies on the content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // True when this widget would claim a touch beginning at the point.
    bool acceptsTouchAt(const Vec2& worldPoint) const;

    // The touch life of the widget; the touch listener calls these, and so
    // can code that routes touches itself. Began returns whether the touch
    // was claimed; the others do nothing for an unclaimed touch.
    bool handleTouchBegan(const Vec2& worldPoint);
    void handleTouchMoved(const Vec2& worldPoint);
    void handleTouchEnded(const Vec2& worldPoint);
    void handleTouchCancelled(const Vec2& worldPoint);
    bool isTouchInProgress() const { return touchInProgress_; }

    // --- state -------------------------------------------------------------
    // A disabled widget ignores touches (and quietly drops one in progress).
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Not bright: drawn greyed out.
    virtual void setBright(bool bright);
    bool isBright() const { return bright_; }
    // Highlighted while a finger that began on the widget is over it.
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }

    // --- size and pictures ---------------------------------------------------
    // A custom size fixes the content size; pictures then stretch to fill it.
    // Without one, widgets with a picture or text take that element's size.
    void setCustomSize(const Size& size);
    bool hasCustomSize() const { return hasCustomSize_; }
    // Back to the picture's own size (true) or to the custom size (false).
    virtual void ignoreContentAdaptWithSize(bool ignore);
    void setContentSize(const Size& size) override;

    // Mirrors the widget's own picture; children are not mirrored.
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;

protected:
    Widget() = default;

    // Hooks for the widget kinds.
    virtual void onSizeChanged() {}
    virtual void onPressStateChanged() {}
    virtual void onBrightChanged() {}
    virtual void onFlipChanged() {}
    // The picture's own size, for widgets without a custom size.
    virtual Size getNaturalSize() const { return contentSize_; }
    // Applies getNaturalSize() unless a custom size is set.
    void adaptSizeToContent();
    // The colour the widget's pictures are drawn with: the displayed colour,
    // darkened when not bright.
    Color3B getPictureColor() const;
    // Tint, opacity and mirroring for drawing the widget's own picture.
    PictureLook getPictureLook() const;

private:
    bool isVisibleInTree() const;
    void dispatchTouchEvent(TouchEventType type);
    // Forgets the touch in progress without telling the callback.
    void dropTouch();
    void updateTouchListener();
    void removeTouchListener();

    bool touchEnabled_ = false;
    bool swallowTouches_ = true;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool touchInProgress_ = false;
    bool hasCustomSize_ = false;
    bool flippedX_ = false;
    bool flippedY_ = false;
    bool sizingFromContent_ = false;
    Size customSize_;

    TouchCallback touchCallback_;
    Vec2 touchBeganPosition_;
    Vec2 touchMovePosition_;
    Vec2 touchEndPosition_;
    RefPtr<EventListenerTouchOneByOne> touchListener_;
};

}  // namespace eng::ui
