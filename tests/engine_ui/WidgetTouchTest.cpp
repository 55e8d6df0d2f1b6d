// Hit tests through transforms, the touch event sequence, and which widget
// gets a touch when several could.
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"

using eng::TouchPhase;
using eng::Vec2;
using eng::ui::TouchEventType;
using eng::ui::Widget;

namespace {

class WidgetTouchTest : public uitest::UiFixture {
protected:
    // A 100 x 50 touch-enabled widget, recording what its callback hears.
    Widget* addWidget(eng::Node* parent, Vec2 position, std::vector<TouchEventType>* events) {
        // The lower-left anchor makes position the corner of the box, so a widget at (50, 50)
        // covers x 50..150 and y 50..100. The listener stores the bare events pointer, so the
        // vector must outlive any touch that can reach the widget.
        Widget* w = Widget::create();
        w->setContentSize(eng::Size(100, 50));
        w->setAnchorPoint(Vec2(0, 0));
        w->setPosition(position);
        w->setTouchEnabled(true);
        w->addTouchEventListener([events](eng::Ref*, TouchEventType type) { events->push_back(type); });
        parent->addChild(w);
        return w;
    }
};

// One hit test: a widget's own transform, that of its parent, and a point in scene coordinates.
// The point has to be taken back through both transforms before it can be compared with the 100 x
// 50 box.
struct HitCase {
    const char* what;
    Vec2 anchor;
    Vec2 position;
    float scaleX, scaleY;
    float rotation;
    Vec2 parentPosition;
    float parentScale;
    Vec2 point;
    bool hit;
};

TEST_F(WidgetTouchTest, HitTestFollowsTheWholeTransformChain) {
    // The widget is 100 x 50.
    const HitCase cases[] = {
        {"plain, inside", {0, 0}, {10, 10}, 1, 1, 0, {0, 0}, 1, {60, 30}, true},
        {"plain, right of it", {0, 0}, {10, 10}, 1, 1, 0, {0, 0}, 1, {111, 30}, false},
        {"edge counts as inside", {0, 0}, {10, 10}, 1, 1, 0, {0, 0}, 1, {110, 60}, true},
        {"centre anchor shifts the box", {0.5f, 0.5f}, {100, 100}, 1, 1, 0, {0, 0}, 1, {55, 80}, true},
        {"centre anchor, below", {0.5f, 0.5f}, {100, 100}, 1, 1, 0, {0, 0}, 1, {100, 70}, false},
        {"scaled up reaches further", {0, 0}, {0, 0}, 2, 2, 0, {0, 0}, 1, {190, 90}, true},
        {"scaled down shrinks", {0, 0}, {0, 0}, 0.5f, 0.5f, 0, {0, 0}, 1, {60, 20}, false},
        {"flipped by negative scale", {0, 0}, {200, 0}, -1, 1, 0, {0, 0}, 1, {150, 25}, true},
        // 90 degrees clockwise about the lower-left corner: the box now
        // spans x 0..50 and y -100..0 around the position.
        {"rotated, inside", {0, 0}, {200, 200}, 1, 1, 90, {0, 0}, 1, {225, 150}, true},
        {"rotated, where it was", {0, 0}, {200, 200}, 1, 1, 90, {0, 0}, 1, {280, 225}, false},
        {"parent moved", {0, 0}, {0, 0}, 1, 1, 0, {300, 300}, 1, {350, 325}, true},
        {"parent moved, old place", {0, 0}, {0, 0}, 1, 1, 0, {300, 300}, 1, {50, 25}, false},
        {"parent scaled", {0, 0}, {10, 0}, 1, 1, 0, {0, 0}, 3, {320, 140}, true},
        // Pop-ups open from scale 0: nothing to hit, and no nonsense either.
        {"scaled to nothing", {0.5f, 0.5f}, {100, 100}, 0, 0, 0, {0, 0}, 1, {100, 100}, false},
        {"parent scaled to nothing", {0, 0}, {0, 0}, 1, 1, 0, {0, 0}, 0, {0, 0}, false},
    };
    for (const HitCase& c : cases) {
        eng::Node* parent = eng::Node::create();
        parent->setPosition(c.parentPosition);
        parent->setScale(c.parentScale);
        scene()->addChild(parent);
        // Built here and not by addWidget, because hitTest is pure geometry: it answers without
        // touches being enabled or a listener being set.
        Widget* w = Widget::create();
        w->setContentSize(eng::Size(100, 50));
        w->setAnchorPoint(c.anchor);
        w->setPosition(c.position);
        w->setScale(c.scaleX, c.scaleY);
        w->setRotation(c.rotation);
        parent->addChild(w);
        // In the case with the scaled parent, x runs from 10 * 3 = 30 to 30 + 100 * 3 = 330 and y
        // from 0 to 150, so (320, 140) is a hit. The flipped widget at x 200 extends left over
        // 100..200, so 150 is a hit. A scale of 0 cannot be inverted, so it has to count as a miss
        // even for a point exactly on the widget's position.
        EXPECT_EQ(w->hitTest(c.point), c.hit) << c.what;
        parent->removeFromParent();
    }
}

TEST_F(WidgetTouchTest, CallbackHearsTheTouchSequenceWithPositions) {
    struct Case {
        const char* what;
        TouchPhase last;
        Vec2 lastPoint;
        std::vector<TouchEventType> expected;
    };
    // The phase alone does not decide the last event. Ended at (90, 90) is inside the widget and
    // is heard as ENDED, but Ended at (500, 500) is heard as CANCELED, just like a touch the
    // system cancels.
    const Case cases[] = {
        {"lifted inside", TouchPhase::Ended, {90, 90},
         {TouchEventType::BEGAN, TouchEventType::MOVED, TouchEventType::ENDED}},
        {"lifted outside", TouchPhase::Ended, {500, 500},
         {TouchEventType::BEGAN, TouchEventType::MOVED, TouchEventType::CANCELED}},
        {"cancelled by the system", TouchPhase::Cancelled, {90, 90},
         {TouchEventType::BEGAN, TouchEventType::MOVED, TouchEventType::CANCELED}},
    };
    for (const Case& c : cases) {
        std::vector<TouchEventType> events;
        Widget* w = addWidget(scene(), {50, 50}, &events);
        touch(TouchPhase::Began, 60, 60);
        EXPECT_TRUE(w->isHighlighted()) << c.what;
        touch(TouchPhase::Moved, 70, 65);
        EXPECT_EQ(w->getTouchMovePosition(), Vec2(70, 65)) << c.what;
        touch(c.last, c.lastPoint.x, c.lastPoint.y);
        EXPECT_EQ(events, c.expected) << c.what;
        // The positions can still be read once the touch is over. The began position is not moved
        // along by later events, and the end position is set for cancelled touches too.
        EXPECT_EQ(w->getTouchBeganPosition(), Vec2(60, 60)) << c.what;
        EXPECT_EQ(w->getTouchEndPosition(), c.lastPoint) << c.what;
        EXPECT_FALSE(w->isHighlighted()) << c.what;
        EXPECT_FALSE(w->isTouchInProgress()) << c.what;
        // The next case adds a widget at the same place, and this one would otherwise still lie
        // beneath it with a listener pointing at a vector that is gone.
        w->removeFromParent();
    }
}

TEST_F(WidgetTouchTest, HighlightFollowsTheFingerInAndOut) {
    std::vector<TouchEventType> events;
    Widget* w = addWidget(scene(), {0, 0}, &events);
    touch(TouchPhase::Began, 10, 10);
    // The point is far outside the 100 x 50 box, yet the widget keeps the touch. Only the
    // highlight goes, and it returns with the next move inside.
    touch(TouchPhase::Moved, 300, 300);
    EXPECT_FALSE(w->isHighlighted());
    touch(TouchPhase::Moved, 20, 20);
    EXPECT_TRUE(w->isHighlighted());
    touch(TouchPhase::Ended, 20, 20);
}

TEST_F(WidgetTouchTest, LeavingTheSceneMidTouchFreesTheWidgetForTheNextOne) {
    std::vector<TouchEventType> events;
    Widget* w = addWidget(scene(), {0, 0}, &events);
    // Removal drops the scene's reference, so the test holds one of its own until the widget has
    // been added again.
    w->retain();
    touch(TouchPhase::Began, 10, 10);
    w->removeFromParent();
    touch(TouchPhase::Ended, 10, 10);  // goes nowhere
    EXPECT_FALSE(w->isTouchInProgress());
    scene()->addChild(w);
    w->release();
    // A new touch id stands for another finger. The widget would refuse it if it still believed
    // the first touch was in progress.
    touch(TouchPhase::Began, 10, 10, 2);
    touch(TouchPhase::Ended, 10, 10, 2);
    // The first BEGAN has no partner: leaving the scene drops the touch without sending ENDED or
    // CANCELED. The other two events belong to the second touch.
    EXPECT_EQ(events, (std::vector<TouchEventType>{TouchEventType::BEGAN, TouchEventType::BEGAN,
                                                   TouchEventType::ENDED}));
}

TEST_F(WidgetTouchTest, WidgetsThatMayNotTakeTouchesGetNone) {
    // The lambdas in the table capture nothing, so they convert to this plain function pointer. It
    // receives both nodes because one case changes the parent and not the widget.
    struct Case {
        const char* what;
        void (*prepare)(Widget* w, eng::Node* parent);
    };
    const Case cases[] = {
        {"disabled", [](Widget* w, eng::Node*) { w->setEnabled(false); }},
        {"touch disabled", [](Widget* w, eng::Node*) { w->setTouchEnabled(false); }},
        {"invisible", [](Widget* w, eng::Node*) { w->setVisible(false); }},
        {"invisible parent", [](Widget*, eng::Node* p) { p->setVisible(false); }},
        {"touch lands outside", [](Widget* w, eng::Node*) { w->setPosition(Vec2(400, 400)); }},
    };
    for (const Case& c : cases) {
        eng::Node* parent = eng::Node::create();
        scene()->addChild(parent);
        std::vector<TouchEventType> events;
        Widget* w = addWidget(parent, {0, 0}, &events);
        // Runs after addWidget has enabled touches and set the position, so that each case can
        // undo exactly one condition for receiving a touch.
        c.prepare(w, parent);
        tap(20, 20);
        EXPECT_TRUE(events.empty()) << c.what;
        // Asks the widget directly, past the dispatcher, so the widget itself must refuse the
        // touch and not depend on being filtered out beforehand.
        EXPECT_FALSE(w->handleTouchBegan(Vec2(20, 20))) << c.what;
        parent->removeFromParent();
    }
}

TEST_F(WidgetTouchTest, DisablingMidTouchDropsItQuietly) {
    // Disabling the widget and disabling only its touches must both end a running touch in the
    // same way.
    for (bool byTouchFlag : {false, true}) {
        std::vector<TouchEventType> events;
        Widget* w = addWidget(scene(), {0, 0}, &events);
        // Disabling from inside the handler must not re-enter it.
        w->addTouchEventListener([&events, byTouchFlag](eng::Ref* sender, TouchEventType type) {
            events.push_back(type);
            // The cast relies on the sender being the touched widget itself.
            auto* self = static_cast<Widget*>(sender);
            if (byTouchFlag) {
                self->setTouchEnabled(false);
            } else {
                self->setEnabled(false);
            }
        });
        touch(TouchPhase::Began, 10, 10);
        touch(TouchPhase::Ended, 10, 10);
        // No CANCELED follows when the handler disables its widget, and the later Ended is not
        // delivered either.
        EXPECT_EQ(events, std::vector<TouchEventType>{TouchEventType::BEGAN}) << byTouchFlag;
        EXPECT_FALSE(w->isHighlighted());
        // Enabled again, it takes the next touch.
        w->setEnabled(true);
        // Each round clears only one of the two flags, but both are set here, so the same code
        // restores the widget in either round.
        w->setTouchEnabled(true);
        touch(TouchPhase::Began, 10, 10);
        // The handler is still installed and disables the widget again on this BEGAN, so exactly
        // one event is added to the first.
        EXPECT_EQ(events.size(), 2u) << byTouchFlag;
        w->removeFromParent();
    }
}

TEST_F(WidgetTouchTest, TopWidgetSwallowsUnlessItLetsTouchesThrough) {
    // The lower widget covers x 0..100, y 0..50 and the upper one x 20..120, y 20..70. The point
    // (50, 40) lies in both, while (5, 5) lies only in the lower one.
    for (bool swallow : {true, false}) {
        std::vector<TouchEventType> below, above;
        Widget* lower = addWidget(scene(), {0, 0}, &below);
        Widget* upper = addWidget(scene(), {20, 20}, &above);  // added later: on top
        upper->setSwallowTouches(swallow);
        tap(50, 40);
        EXPECT_EQ(above.size(), 2u) << "swallow " << swallow;
        // A tap is heard as BEGAN and ENDED, so a widget reached by it records two events and a
        // shielded one none.
        EXPECT_EQ(below.size(), swallow ? 0u : 2u) << "swallow " << swallow;
        // Where only the lower one lies, it gets the touch.
        below.clear();
        tap(5, 5);
        EXPECT_EQ(below.size(), 2u) << "swallow " << swallow;
        lower->removeFromParent();
        upper->removeFromParent();
    }
}

TEST_F(WidgetTouchTest, TouchEnabledPanelShieldsWhatIsBelow) {
    std::vector<TouchEventType> below;
    addWidget(scene(), {0, 0}, &below);
    eng::ui::Layout* panel = eng::ui::Layout::create();
    panel->setContentSize(eng::Size(640, 960));
    // The panel has no listener, yet it takes the touch and keeps it from the widget below. Being
    // enabled for touches is enough.
    panel->setTouchEnabled(true);
    scene()->addChild(panel, 10);
    tap(10, 10);
    EXPECT_TRUE(below.empty());
    // The panel still lies on top, but with its touches off it no longer holds anything back.
    panel->setTouchEnabled(false);
    tap(10, 10);
    EXPECT_EQ(below.size(), 2u);
}

TEST_F(WidgetTouchTest, HandlerMayRemoveTheWidget) {
    std::vector<TouchEventType> events;
    Widget* w = addWidget(scene(), {0, 0}, &events);
    // This listener replaces the one set by addWidget. If both were kept, each event would be
    // recorded twice and the counts below would not hold.
    w->addTouchEventListener([&events](eng::Ref* sender, TouchEventType type) {
        events.push_back(type);
        // The widget leaves its parent while its own touch is still being handled, so the engine
        // must not depend on the scene's reference for the rest of that call.
        if (type == TouchEventType::ENDED) static_cast<Widget*>(sender)->removeFromParent();
    });
    tap(10, 10);
    // Runs a whole frame after the removal, so that a leftover use of the removed widget would
    // show up before the checks.
    eng::Director::getInstance()->step(0.016f);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    tap(10, 10);  // nothing left to touch, nothing breaks
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(WidgetTouchTest, TouchWorksAgainAfterLeavingAndReenteringTheScene) {
    std::vector<TouchEventType> events;
    Widget* w = addWidget(scene(), {0, 0}, &events);
    w->retain();
    w->removeFromParent();  // cleans up, dropping its listener
    scene()->addChild(w);
    // The scene holds the widget again by now, so the reference taken before the removal can be
    // given back.
    w->release();
    tap(10, 10);
    // Neither setTouchEnabled nor addTouchEventListener is called a second time. The widget keeps
    // its flag and callback while outside the scene and hears touches again once it is back.
    EXPECT_EQ(events.size(), 2u);
}

}  // namespace
