#pragma once
// Base of every action. An action is started on a target node, then advanced
// by the action manager with each frame's dt until it is done.
//
// Timing rules that the game's animations rely on:
//  - an action run before a frame's action update advances by that frame's
//    whole dt (a 0.3 s move run before three steps of 0.1 s is done after
//    the third);
//  - an action run from inside the action update (a call that starts
//    another action) starts at the frame's time: it is stepped by 0 at once,
//    so an instant action completes in that same frame;
//  - composites carry the leftover time of a finished step into the next
//    one, so a sequence ends at the exact sum of its durations.
//
// Actions never retain their target; a node's destructor removes them.
#include "engine/base/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual void startWithTarget(Node* target);
    // Ends the action early or after its last step; the target is forgotten.
    virtual void stop();
    // Advances the action by dt seconds.
    virtual void step(float dt) = 0;
    // Sets the progress, 0 at the start and 1 at the end (eases may pass
    // values outside that range).
    virtual void update(float progress);
    virtual bool isDone() const { return true; }

    // A fresh copy of the action, not started.
    virtual Action* clone() const = 0;
    // The action that plays this one backwards, or null (with a log line)
    // when there is no natural reverse, as for the "to" actions.
    virtual Action* reverse() const;

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;

private:
    int tag_ = INVALID_TAG;
};

// An action with a known duration (0 for instant actions); the only kind
// that sequences, spawns, repeats and eases are built of.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds > 0 ? seconds : 0; }

    // Puts the action at `seconds` from its start (clamped to its duration).
    // Composites use it so that their children see exact times.
    virtual void updateAtTime(float seconds);

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override;

    // Time differences below this count as equal, so that frame times that
    // add up to a duration with float rounding still end the step.
    static constexpr float TIME_EPSILON = 1e-5f;

protected:
    FiniteTimeAction() = default;
    float duration_ = 0;
};

}  // namespace eng
