#pragma once
// Runs the actions of every node, in the order they were run.
//
// Actions of a node that is not on the running scene stay paused until the
// node enters. The manager retains each action while it runs, never the
// node. Any action callback may add, stop or remove actions of any node,
// its own included; removals made while the manager is busy are only
// marked and swept afterwards.
#include <cstddef>

#include "engine/base/Ref.h"

namespace eng {

class Action;
class Node;

class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    // Starts `action` on `target`. An action already running is not added again.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    // The first running action of the target with this tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActionsByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActions() const;
    bool isRunning(const Action* action) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    void removeAllActions();

    void update(float dt);

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace eng
