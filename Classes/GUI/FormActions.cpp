// The shared motions of panels and buttons: every window gets identical
// timings from these. Unless noted, a helper ignores a null node and first
// stops what the node was doing, so calling it twice restarts it.
#include <vector>

#include "GUI/Form.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"

using namespace eng;

namespace {

using Steps = std::vector<FiniteTimeAction*>;

// Appends nothing for an empty callback, because calling an empty std::function would throw. It
// has to come after the motion steps, since its place in the list decides when the callback fires.
void addCallback(Steps& steps, const Form::Callback& callback) {
    if (callback) steps.push_back(CallFunc::create(callback));
}

// Runs the steps once, or for ever.
void runSteps(Node* node, const Steps& steps, bool forever) {
    // With forever set the whole list repeats, including a leading delay, so the pause returns in
    // every round.
    Sequence* sequence = Sequence::create(steps);
    if (forever)
        node->runAction(RepeatForever::create(sequence));
    else
        node->runAction(sequence);
}

}  // namespace

// This is the length of one step, not of the whole motion. delayShowNode uses three, giving 0.15 s
// for fast, 0.3 s for normal and 0.45 s for slow. Unknown values count as normal.
float Form::showSpeedStepTime(int speed) {
    switch (speed) {
        case SHOW_SPEED_FAST: return 0.05f;
        case SHOW_SPEED_SLOW: return 0.15f;
        default: return 0.1f;
    }
}

void Form::BulgeNode(Node* node, const Vec2& from, const Vec2& to, const Callback& callback) {
    if (!node) return;
    node->stopAllActions();
    node->setScale(from.x, from.y);
    // EaseBackOut runs a little past the target scale and then settles on it, which makes the
    // bulge.
    Steps steps{EaseBackOut::create(ScaleTo::create(0.3f, to.x, to.y))};
    addCallback(steps, callback);
    runSteps(node, steps, false);
}

void Form::BulgeNode(Node* node, float from, float to, const Callback& callback) {
    BulgeNode(node, Vec2(from, from), Vec2(to, to), callback);
}

// The end scale comes before the start scale in the parameters: to 0 and from 1 shrinks the node
// away. EaseBackIn first pulls the other way, so it swells slightly before it shrinks.
void Form::BulgeNodeReverse(Node* node, float to, float from, const Callback& callback) {
    if (!node) return;
    node->stopAllActions();
    node->setScale(from);
    Steps steps{EaseBackIn::create(ScaleTo::create(0.3f, to))};
    addCallback(steps, callback);
    runSteps(node, steps, false);
}

void Form::BulgeNode_Bingliben(Node* node, const Vec2& p1, const Vec2& p2, float s1, float s2,
                               const Callback& callback) {
    if (!node) return;
    node->stopAllActions();
    node->setScale(s1);
    node->setPosition(p1);
    // Spawn runs the scaling and the move side by side, so both end after 0.5 s and the callback
    // follows. eng::MoveTo is written in full because inside Form the plain name means the member
    // function.
    Steps steps{Spawn::create(EaseBackOut::create(ScaleTo::create(0.5f, s2)),
                              EaseBackOut::create(eng::MoveTo::create(0.5f, p2)))};
    addCallback(steps, callback);
    runSteps(node, steps, false);
}

// Takes its points and scales in the same order as the forward motion, so the same arguments bring
// the node back from p2 and s2 to p1 and s1, here at an even speed.
void Form::BulgeNodeReverse_Bingliben(Node* node, const Vec2& p1, const Vec2& p2, float s1, float s2,
                                      const Callback& callback) {
    if (!node) return;
    node->stopAllActions();
    node->setScale(s2);
    node->setPosition(p2);
    Steps steps{Spawn::create(ScaleTo::create(0.5f, s1), eng::MoveTo::create(0.5f, p1))};
    addCallback(steps, callback);
    runSteps(node, steps, false);
}

// The two moves are relative and cancel out, so a repeating jump does not drift. One round lasts
// the delay plus twice the time, and the bounce easing belongs to the way down.
void Form::JeteNode3(Node* node, float height, float time, bool forever, float delay) {
    if (!node) return;
    node->stopAllActions();
    runSteps(node,
             {DelayTime::create(delay), EaseExponentialIn::create(MoveBy::create(time, Vec2(0, height))),
              EaseBounceOut::create(MoveBy::create(time, Vec2(0, -height)))},
             forever);
}

// Unlike JeteNode3 this uses absolute values, so a restart begins again from the same scale
// wherever the last run was stopped.
void Form::JeteNode3Scale(Node* node, float from, float to, float time, bool forever, float delay) {
    if (!node) return;
    node->stopAllActions();
    node->setScale(from);
    runSteps(node,
             {DelayTime::create(delay), EaseExponentialIn::create(ScaleTo::create(time, to)),
              EaseBounceOut::create(ScaleTo::create(time, from))},
             forever);
}

void Form::PulseNode(Node* node, float s1, float s2, float time, bool forever, bool stopFirst) {
    if (!node) return;
    // With stopFirst false the pulse is added to what the node is doing. No start scale is set, so
    // the first round begins at the node's present scale and later ones at s2.
    if (stopFirst) node->stopAllActions();
    runSteps(node,
             {EaseExponentialIn::create(ScaleTo::create(time, s1)), EaseExponentialOut::create(ScaleTo::create(time, s2))},
             forever);
}

void Form::FadeInNode(Node* node, bool fromZero, float time) {
    if (!node) return;
    node->stopAllActions();
    node->setVisible(true);
    if (fromZero) node->setOpacity(0);
    node->runAction(FadeIn::create(time));
}

// The node ends transparent but is still marked visible and still has its parent; hiding or
// removing it is left to the callback.
void Form::FadeOutNode(Node* node, float time, const Callback& callback) {
    if (!node) return;
    node->stopAllActions();
    Steps steps{FadeOut::create(time)};
    addCallback(steps, callback);
    runSteps(node, steps, false);
}

// The three moves share the 0.5 s length and differ in easing. This one draws back before it
// leaves, MoveTo2 slows down towards the target, and MoveTo3 runs past it and returns.
void Form::MoveTo(Node* node, const Vec2& target, float delay) {
    if (!node) return;
    node->stopAllActions();
    runSteps(node, {DelayTime::create(delay), EaseBackIn::create(eng::MoveTo::create(0.5f, target))}, false);
}

void Form::MoveTo2(Node* node, const Vec2& target, float delay) {
    if (!node) return;
    node->stopAllActions();
    runSteps(node, {DelayTime::create(delay), EaseExponentialOut::create(eng::MoveTo::create(0.5f, target))}, false);
}

void Form::MoveTo3(Node* node, const Vec2& target, float delay) {
    if (!node) return;
    node->stopAllActions();
    runSteps(node, {DelayTime::create(delay), EaseBackOut::create(eng::MoveTo::create(0.5f, target))}, false);
}

// The zero-length move places the node at its start point only once the delay is over; until then
// it stays where it was.
void Form::NodeIn(Node* node, const Vec2& from, const Vec2& to, float delay) {
    if (!node) return;
    // Adds to what the node is doing.
    runSteps(node,
             {DelayTime::create(delay), eng::MoveTo::create(0.0f, from),
              EaseExponentialOut::create(eng::MoveTo::create(0.5f, to))},
             false);
}

void Form::NodeOut(Node* node, const Vec2& to) {
    if (!node) return;
    node->stopAllActions();
    node->runAction(EaseExponentialIn::create(eng::MoveTo::create(0.5f, to)));
}

// Squashes wide, then tall, then back to 1 within 0.3 s, so the node ends at scale 1 whatever it
// had before. The stop also drops a delayExecute or delayEnableWidget still waiting on the same
// node.
void Form::ButtonAction(Node* node, const Callback& callback) {
    if (!node) return;
    node->stopAllActions();
    Steps steps{ScaleTo::create(0.1f, 1.3f, 0.7f), ScaleTo::create(0.1f, 0.7f, 1.3f), ScaleTo::create(0.1f, 1.0f, 1.0f)};
    addCallback(steps, callback);
    runSteps(node, steps, false);
}

void Form::ButtonActionForever(Node* node) {
    if (!node) return;
    node->stopAllActions();
    // Each round is 0.3 s of motion and 1 s of rest.
    runSteps(node,
             {ScaleTo::create(0.1f, 1.2f, 0.8f), ScaleTo::create(0.1f, 0.8f, 1.2f), ScaleTo::create(0.1f, 1.0f, 1.0f),
              DelayTime::create(1.0f)},
             true);
}

void Form::ButtonBreathAction(Node* node) {
    if (!node) return;
    node->stopAllActions();
    runSteps(node, {ScaleTo::create(1.0f, 1.1f), ScaleTo::create(1.0f, 1.0f)}, true);
}

void Form::delayShowNode(Node* node, float delay, FORM_SHOW_SPEED speed, bool breath) {
    if (!node) {
        ENG_ASSERT_LINE();
        return;
    }
    node->stopAllActions();
    // Zero scale keeps the node unseen during the delay. With a delay of 0.1 s at normal speed it
    // reaches its final size after 0.4 s.
    node->setScale(0.0f);
    const float step = showSpeedStepTime(speed);
    Steps steps{DelayTime::create(delay), ScaleTo::create(step, 1.3f), ScaleTo::create(step, 0.9f),
                ScaleTo::create(step, 1.0f)};
    // Has to stay the last step: ButtonBreathAction stops all the node's actions, this sequence
    // included, so a step behind it would not run.
    if (breath) steps.push_back(CallFunc::create([this, node] { ButtonBreathAction(node); }));
    runSteps(node, steps, false);
}

FiniteTimeAction* Form::genBounceShowAction() {
    // The scale is reset when the sequence starts, not when it is built, so a delay may stand in
    // front. The four stretches after it take 0.7 s together.
    return Sequence::create(CallFuncN::create([](Node* n) { n->setScale(0.0f); }),
                            EaseInOut::create(ScaleTo::create(0.08f, 0.3f, 1.1f), 1.2f),
                            EaseIn::create(ScaleTo::create(0.08f, 0.8f, 1.1f), 1.3f),
                            EaseInOut::create(ScaleTo::create(0.14f, 1.1f, 0.6f), 1.3f),
                            EaseElasticOut::create(ScaleTo::create(0.4f, 1.0f)));
}

FiniteTimeAction* Form::genBounceDisappearAction() {
    return Sequence::create(CallFuncN::create([](Node* n) { n->setScale(1.0f); }), ScaleTo::create(0.1f, 1.1f, 0.65f),
                            ScaleTo::create(0.1f, 0.75f, 1.1f), ScaleTo::create(0.1f, 0.3f, 1.1f),
                            ScaleTo::create(0.08f, 0.0f));
}

void Form::NodeElasticAppear(Node* node, const Callback& callback, float delay) {
    if (!node) return;
    node->stopAllActions();
    node->setVisible(true);
    // Needed besides the reset inside the bounce, which comes only after the delay; without it the
    // node would show at its old size while waiting.
    node->setScale(0.0f);
    Steps steps;
    if (delay > 0) steps.push_back(DelayTime::create(delay));
    steps.push_back(genBounceShowAction());
    addCallback(steps, callback);
    runSteps(node, steps, false);
}

// Shrinks to 0 in 0.38 s after the delay. The node is left visible at zero scale, so a caller that
// wants it gone does that in the callback.
void Form::NodeElasticDisAppear(Node* node, const Callback& callback, float delay) {
    if (!node) return;
    node->stopAllActions();
    node->setVisible(true);
    node->setScale(1.0f);
    Steps steps;
    if (delay > 0) steps.push_back(DelayTime::create(delay));
    steps.push_back(genBounceDisappearAction());
    addCallback(steps, callback);
    runSteps(node, steps, false);
}
