/*
 * Implements the scene tree: placement, inherited opacity and colour, child ownership, life cycle
 * and drawing. A parent holds one reference to each child, while the child's parent pointer is a
 * bare one. Local transforms and child order are recomputed lazily when read, whereas displayed
 * opacity and colour are pushed down at once. onEnter and onExit resume and pause a node's
 * actions, callbacks and listeners, and cleanup removes them for good. visit() then walks the tree
 * each frame, handing world transforms down.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

// Rising numbers that settle the order of siblings with equal z: the later arrival draws on top.
uint64_t nextOrderOfArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

const std::string kUpdateKey = "__update__";

}  // namespace

Node::Node() = default;

Node::~Node() {
    for (Node* child : children_) {
        // Cleared before the release, because a child that someone else still holds lives on and
        // must not point at a dead parent. No exit or cleanup hooks are called from here.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    // A node that dies with actions or callbacks still registered must not
    // leave them pointing at freed memory.
    // (While the director tears down, a service may already be gone.)
    Director* director = Director::getInstance();
    if (ActionManager* actions = director->getActionManager()) actions->removeAllActionsFromTarget(this);
    if (Scheduler* scheduler = director->getScheduler()) scheduler->unscheduleAllForTarget(this);
    if (EventDispatcher* events = director->getEventDispatcher()) events->removeEventListenersForTarget(this);
}

Node* Node::create() { return createAndInit(new Node()); }

bool Node::init() { return true; }

// --- transform -----------------------------------------------------------

void Node::setPosition(const Vec2& p) {
    if (position_ == p) return;
    position_ = p;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& a) {
    if (anchorPoint_ == a) return;
    anchorPoint_ = a;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    // The anchor is a fraction of the size: (0.5, 0.5) in a 200 by 100 node is the point (100,
    // 50).
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    if (contentSize_ == size) return;
    contentSize_ = size;
    markTransformDirty();
}

void Node::setScaleX(float sx) { scaleX_ = sx; markTransformDirty(); }
void Node::setScaleY(float sy) { scaleY_ = sy; markTransformDirty(); }
void Node::setRotation(float degrees) { rotation_ = degrees; markTransformDirty(); }

const AffineTransform& Node::getNodeToParentTransform() const {
    // The cached matrix stands until something marks it dirty, so any new field that feeds the
    // maths below must mark it dirty in its setter.
    if (!transformDirty_) return transform_;
    // Rotation is clockwise on screen, so the angle is negated for the
    // counter-clockwise maths of a y-up space.
    const float rad = -degreesToRadians(rotation_);
    const float cr = std::cos(rad), sr = std::sin(rad);
    // Rotation and scale pivot on this point. A 40 by 20 node anchored at its centre and placed at
    // (100, 100), unrotated and unscaled, gets the translation (80, 90).
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 translate = position_;
    // Adding the anchor here cancels its subtraction below, so an unrotated, unscaled node has its
    // corner at the position, yet rotation and scale still turn about the anchor.
    if (ignoreAnchor_) translate += anchor;  // the anchor sits where the origin would be
    AffineTransform t;
    // Scale applies first, then rotation. At 90 degrees and scale 1 the values are a = 0, b = -1,
    // c = 1, d = 0, so (1, 0) maps to (0, -1), a clockwise quarter turn.
    t.a = cr * scaleX_;
    t.b = sr * scaleX_;
    t.c = -sr * scaleY_;
    t.d = cr * scaleY_;
    // Move the anchor point to the position.
    t.tx = translate.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = translate.y - (t.b * anchor.x + t.d * anchor.y);
    transform_ = t;
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor goes on the left, so the node's own transform applies first and the root's
    // last. The product is not cached; its cost grows with the depth.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& w) const { return getWorldToNodeTransform().apply(w); }
Vec2 Node::convertToWorldSpace(const Vec2& n) const { return getNodeToWorldTransform().apply(n); }
// The AR pair measures from the anchor instead of the corner: for a 40 by 20 node anchored at its
// centre, corner-based (20, 10) is (0, 0) here.
Vec2 Node::convertToNodeSpaceAR(const Vec2& w) const { return convertToNodeSpace(w) - getAnchorPointInPoints(); }
Vec2 Node::convertToWorldSpaceAR(const Vec2& n) const { return convertToWorldSpace(n + getAnchorPointInPoints()); }

Rect Node::getBoundingBox() const {
    // The result is in the parent's space and rests on the content size alone; children that stick
    // out are not counted.
    return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- opacity and colour ----------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    // The node's own value is kept apart from the displayed one, so it can be combined afresh
    // whenever the parent's changes.
    realOpacity_ = opacity;
    const uint8_t parentOpacity =
        (parent_ && parent_->isCascadeOpacityEnabled()) ? parent_->getDisplayedOpacity() : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // 128 under a parent at 128 gives 64. The product is computed as int, so it does not overflow
    // a byte.
    displayedOpacity_ = static_cast<uint8_t>(realOpacity_ * parentOpacity / 255);
    // Without cascading the children were computed against 255, so a change here does not concern
    // them.
    if (!cascadeOpacity_) return;
    for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (cascadeOpacity_ == enabled) return;
    cascadeOpacity_ = enabled;
    // Passing 255 when cascading is switched off returns the children to their own opacity.
    const uint8_t pass = enabled ? displayedOpacity_ : 255;
    for (Node* child : children_) child->updateDisplayedOpacity(pass);
}

void Node::setColor(const Color3B& color) {
    realColor_ = color;
    const Color3B parentColor =
        (parent_ && parent_->isCascadeColorEnabled()) ? parent_->getDisplayedColor() : Color3B::WHITE;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& pc) {
    // Each channel is multiplied separately, and white leaves the colour unchanged: (200, 100, 50)
    // under (128, 255, 0) shows as (100, 100, 0).
    displayedColor_ = Color3B(static_cast<uint8_t>(realColor_.r * pc.r / 255),
                              static_cast<uint8_t>(realColor_.g * pc.g / 255),
                              static_cast<uint8_t>(realColor_.b * pc.b / 255));
    if (!cascadeColor_) return;
    for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (cascadeColor_ == enabled) return;
    cascadeColor_ = enabled;
    const Color3B pass = enabled ? displayedColor_ : Color3B::WHITE;
    for (Node* child : children_) child->updateDisplayedColor(pass);
}

// --- children --------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int z, int tag) {
    if (!child) return;
    child->setTag(tag);
    addChild(child, z);
}

void Node::addChild(Node* child, int z, const std::string& name) {
    if (!child) return;
    child->setName(name);
    addChild(child, z);
}

// The other overloads end up here. The checks come before any link is changed, so a refused child
// keeps its parent, z order and reference count.
void Node::addChild(Node* child, int z) {
    if (!child) {
        logError("Node::addChild: the child is null");
        return;
    }
    if (child->parent_) {
        logError("Node::addChild: the child already has a parent");
        return;
    }
    // Adding an ancestor below itself would close a loop, and the walks up through parent_ would
    // never end.
    for (const Node* n = this; n; n = n->parent_) {
        if (n == child) {
            logError("Node::addChild: a node cannot be added to itself or to one of its descendants");
            return;
        }
    }
    insertChild(child, z);
    // Called after linking, so the child's hook already sees its parent. Under a parent that is
    // not running, the child enters later, with the parent's own onEnter.
    if (running_) child->onEnter();
}

void Node::insertChild(Node* child, int z) {
    // This is the parent's reference; detachChild or the destructor gives it back.
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = z;
    child->orderOfArrival_ = nextOrderOfArrival();
    children_.push_back(child);
    // Sorting waits until the order is needed, so adding many children in a row costs one sort.
    childrenDirty_ = true;
    // The child may carry displayed values from an earlier parent, so they are recomputed for its
    // whole cascading subtree.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::WHITE);
    onChildrenOrderChanged();
}

void Node::setLocalZOrder(int z) {
    if (localZOrder_ == z) return;
    localZOrder_ = z;
    // A new arrival number puts the node on top of its new level: if A moves from z 0 to z 1,
    // where B already is, A draws after B.
    orderOfArrival_ = nextOrderOfArrival();
    if (parent_) {
        parent_->childrenDirty_ = true;
        parent_->onChildrenOrderChanged();
    }
}

void Node::sortAllChildren() const {
    if (!childrenDirty_) return;
    // Arrival numbers do not repeat, so two siblings with the same z still have a definite order.
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenDirty_ = false;
}

const std::vector<Node*>& Node::getChildren() const {
    // The caller gets a reference to the live list, so code that runs hooks while looping should
    // copy it first, as onEnter does.
    sortAllChildren();
    return children_;
}

void Node::detachChild(size_t index, bool doCleanup) {
    Node* child = children_[index];
    // Keep the child alive through its exit and cleanup hooks, which may
    // also add or remove siblings (so the index is looked up again).
    child->retain();
    // Exit comes before cleanup, so the hook still finds the node's actions and callbacks
    // registered, though Node::onExit pauses them.
    if (child->running_) child->onExit();
    if (doCleanup) child->cleanup();
    auto it = std::find(children_.begin(), children_.end(), child);
    // A hook may have removed the child already. The parent's reference is then gone, and
    // releasing it again would take one that belongs to someone else.
    if (it != children_.end() && child->parent_ == this) {
        children_.erase(it);
        child->parent_ = nullptr;
        child->release();  // the parent's reference
    }
    child->release();  // ours
}

// A node that is not a direct child is ignored. With doCleanup false the actions and callbacks are
// merely paused by onExit, so the child can be added again and carry on through onEnter.
void Node::removeChild(Node* child, bool doCleanup) {
    if (!child) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(static_cast<size_t>(it - children_.begin()), doCleanup);
}

void Node::removeChildByTag(int tag, bool doCleanup) { removeChild(getChildByTag(tag), doCleanup); }
void Node::removeChildByName(const std::string& name, bool doCleanup) { removeChild(getChildByName(name), doCleanup); }

void Node::removeAllChildrenWithCleanup(bool doCleanup) {
    // From a copy: a child's exit hook may change the list.
    std::vector<Node*> children = children_;
    // Holding every child up front keeps the copied pointers valid even when one child's hook
    // removes another.
    for (Node* c : children) c->retain();
    for (Node* c : children) {
        // Skips children that a hook has already removed or moved to another parent. Children
        // added by a hook are not in the copy and stay.
        if (c->parent_ == this) {
            auto it = std::find(children_.begin(), children_.end(), c);
            if (it != children_.end()) detachChild(static_cast<size_t>(it - children_.begin()), doCleanup);
        }
        c->release();
    }
}

void Node::removeFromParentAndCleanup(bool doCleanup) {
    if (parent_) parent_->removeChild(this, doCleanup);
}

Node* Node::getChildByTag(int tag) const {
    // When several children share a tag, the first in the list's present order wins, and that
    // order can change with the next sort.
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* top = this;
    while (top->parent_) top = top->parent_;
    // A tree whose root is not a Scene, such as one not yet added to any, yields null.
    return dynamic_cast<Scene*>(const_cast<Node*>(top));
}

// --- life ------------------------------------------------------------------

void Node::onEnter() {
    // Set first, so a child added from a hook further down enters at once through addChild; the
    // running_ test in the loop then keeps it from entering twice.
    running_ = true;
    Director* director = Director::getInstance();
    director->getActionManager()->resumeTarget(this);
    director->getScheduler()->resumeTarget(this);
    director->getEventDispatcher()->resumeEventListenersForTarget(this);
    // Copy: a child's onEnter may add or remove siblings.
    std::vector<Node*> children = getChildren();
    for (Node* c : children) c->retain();
    for (Node* c : children) {
        // An earlier sibling's hook may have removed this child, or already made it enter.
        if (c->parent_ == this && !c->running_) c->onEnter();
        c->release();
    }
}

void Node::onExit() {
    // Cleared before the children exit, so a child added by one of their hooks is not entered
    // under a node on its way out.
    running_ = false;
    Director* director = Director::getInstance();
    director->getActionManager()->pauseTarget(this);
    director->getScheduler()->pauseTarget(this);
    director->getEventDispatcher()->pauseEventListenersForTarget(this);
    std::vector<Node*> children = children_;
    for (Node* c : children) c->retain();
    for (Node* c : children) {
        // A child removed by a sibling's hook has already exited and is passed over.
        if (c->running_) c->onExit();
        c->release();
    }
}

void Node::cleanup() {
    // Strips the registrations from the whole subtree but leaves the children attached; detaching
    // is detachChild's job.
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    std::vector<Node*> children = children_;
    for (Node* c : children) c->cleanup();
}

// --- actions -----------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        logError("Node::runAction: the action is null");
        return nullptr;
    }
    // On a node that is not running the action is added paused and waits for resumeTarget in
    // onEnter.
    Director::getInstance()->getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { Director::getInstance()->getActionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager()->removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}
size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}
void Node::stopAllActionsByTag(int tag) {
    Director::getInstance()->getActionManager()->removeAllActionsByTag(tag, this);
}
size_t Node::getNumberOfRunningActionsByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsByTag(tag, this);
}

// --- scheduling ----------------------------------------------------------------

void Node::schedule(const ScheduleCallback& cb, const std::string& key) { schedule(cb, 0.0f, key); }

void Node::schedule(const ScheduleCallback& cb, float interval, const std::string& key) {
    schedule(cb, interval, Scheduler::REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const ScheduleCallback& cb, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    // The other schedule overloads and scheduleOnce lead here. Like actions, a callback starts
    // paused while the node is not running. The key together with this node identifies it for
    // unschedule.
    Director::getInstance()->getScheduler()->schedule(cb, this, interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(const ScheduleCallback& cb, float delay, const std::string& key) {
    // A repeat count of 0 with no interval leaves the delay as the one thing that sets the time of
    // the call.
    schedule(cb, 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler()->unschedule(key, this); }

void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(key, const_cast<Node*>(this));
}

void Node::scheduleUpdate() {
    // The lambda holds a bare pointer to the node and does not keep it alive, so the callback must
    // be gone before the node is. The destructor sees to that with unscheduleAllForTarget.
    Director::getInstance()->getScheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, !running_);
}

void Node::unscheduleUpdate() { Director::getInstance()->getScheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

// --- drawing ---------------------------------------------------------------------

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    // Hiding a node hides its whole subtree, as the children are reached from here.
    if (!visible_) return;
    // Building on the parent's finished world transform costs one multiplication per node, where
    // getNodeToWorldTransform would climb to the root each time.
    const AffineTransform world = parentTransform.concat(getNodeToParentTransform());
    // The loops below split the list at the first z that is not negative, which works only on a
    // sorted list.
    sortAllChildren();
    size_t i = 0;
    // Children with negative z draw behind their parent.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) children_[i]->visit(renderer, world);
    draw(renderer, world);
    // Continues at the index where the first loop stopped: with z values -1, 0 and 2, the -1 child
    // draws first, then this node, then 0 and 2.
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, world);
}

void Node::draw(Renderer*, const AffineTransform&) {}

}  // namespace eng
