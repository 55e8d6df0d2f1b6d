#pragma once
// Actions made of other actions: one after another, side by side, repeated.
//
// Composites work in seconds: a step that ends inside a frame hands the rest
// of the frame to the next step, so a sequence of 0.3 s and 0.2 s run with
// two frames of 0.25 s has finished both steps (and any call after them) at
// the second frame. Every step that a frame passes over is finished in
// order, even several in one frame. Null children are skipped (with a log
// line unless it is a trailing nullptr).
//
// Any callback inside a composite may stop the composite's node (or remove
// the node): the composite notices and stops at once.
#include <utility>
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace eng {

class Sequence : public ActionInterval {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    // create(a, b, c); a trailing nullptr is accepted and ignored.
    template <class... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    void updateAtTime(float seconds) override;
    Sequence* clone() const override;
    // The reversed steps in reverse order; null if a step has no reverse.
    Sequence* reverse() const override;
    size_t getActionCount() const { return actions_.size(); }

private:
    std::vector<FiniteTimeAction*> actions_;  // retained
    std::vector<float> startTimes_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs its children together; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    // create(a, b, c); a trailing nullptr is accepted and ignored.
    template <class... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    void updateAtTime(float seconds) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

private:
    std::vector<FiniteTimeAction*> actions_;  // retained
    std::vector<char> finished_;
};

// Plays an action `times` times in a row (0 times: done at once).
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    void updateAtTime(float seconds) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;
    FiniteTimeAction* getInnerAction() const { return inner_; }
    unsigned getTimes() const { return times_; }
    // How many runs have been completed so far.
    unsigned getCompletedTimes() const { return completed_; }

private:
    FiniteTimeAction* inner_ = nullptr;  // retained
    unsigned times_ = 1;
    unsigned completed_ = 0;
    bool innerStarted_ = false;
};

// Plays an action again and again; never done (stop it or its node). An
// action with no duration runs once per frame.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action);
    ~RepeatForever() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    FiniteTimeAction* getInnerAction() const { return inner_; }

private:
    FiniteTimeAction* inner_ = nullptr;  // retained
    float elapsed_ = 0;                 // into the current run
};

}  // namespace eng
