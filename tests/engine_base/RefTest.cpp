/*
 * Checks when reference-counted nodes are destroyed, using two node types that count their
 * instances and a director step to end the frame.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace {

struct Probe : eng::Node {
    static int alive;
    Probe() { ++alive; }
    ~Probe() override { --alive; }
    static Probe* create() { return eng::createAndInit(new Probe()); }
};
int Probe::alive = 0;

struct Failing : eng::Node {
    static int destroyed;
    ~Failing() override { ++destroyed; }
    bool init() override { return false; }
};
int Failing::destroyed = 0;

TEST(Autorelease, UnattachedObjectDiesAtEndOfFrame) {
    Probe::create();
    EXPECT_EQ(Probe::alive, 1);
    eng::Director::getInstance()->step(1.0f / 60);
    EXPECT_EQ(Probe::alive, 0);
}

TEST(Autorelease, AttachedObjectLivesUntilRemoved) {
    auto* parent = eng::Node::create();
    // Without this reference the step would destroy the parent, and its child with it.
    parent->retain();
    parent->addChild(Probe::create());
    eng::Director::getInstance()->step(1.0f / 60);
    EXPECT_EQ(Probe::alive, 1);
    // The parent held the last reference, so the child dies here at once, without another step.
    parent->removeAllChildren();
    EXPECT_EQ(Probe::alive, 0);
    parent->release();
}

TEST(Autorelease, FailedInitReleasesAndReturnsNull) {
    EXPECT_EQ(eng::createAndInit(new Failing()), nullptr);
    EXPECT_EQ(Failing::destroyed, 1);
}

}  // namespace
