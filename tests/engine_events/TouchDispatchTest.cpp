/*
 * Checks how touches travel through the dispatcher to listeners in a running scene. Callbacks
 * append labels to a shared log through record(), and tests compare the joined log from taken()
 * with an expected string. A test adds nodes, attaches listeners to them by name, sends phases
 * with play() and then takes the log, which empties it. Nodes must come before their listeners,
 * since listen() looks the node up by name. Table tests call restart() for each row, so that no
 * node, hook or claimed touch carries over from the row before.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

using eng::EventListenerTouchOneByOne;
using eng::TouchPhase;
using eng::Vec2;

// A running scene whose nodes carry listeners that write what they get into
// `events`: "a" for a began, "a:moved", "a:ended", "a:cancelled". A hook
// registered under such a label runs inside that callback.
struct InputFixture : ::testing::Test {
    // Replaced by SetUp(), so a pointer taken before restart() must not be used after it.
    eng::Scene* scene = nullptr;
    std::vector<std::string> events;
    // Plain pointers that keep nothing alive: once a node has been removed, its entry may point at
    // a dead object until restart() clears it.
    std::map<std::string, eng::Node*> nodes;
    // Filled by makeListener() even when the listener is never registered. A repeated name
    // replaces the entry.
    std::map<std::string, EventListenerTouchOneByOne*> listeners;
    std::map<std::string, std::function<void()>> hooks;

    // Also runs from restart(), so it has to work again after each TearDown().
    void SetUp() override {
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { eng::Director::reset(); }

    // Asked of the Director on each call, so no dispatcher pointer from before a restart() stays
    // behind in the fixture.
    eng::EventDispatcher* dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }

    // An empty parent means the scene itself. Any other parent must already have been added,
    // because nodes.at() throws for an unknown name.
    eng::Node* addNode(const std::string& name, const std::string& parent = "", int z = 0) {
        eng::Node* node = eng::Node::create();
        (parent.empty() ? scene : nodes.at(parent))->addChild(node, z);
        nodes[name] = node;
        return node;
    }

    // Logs before the hook runs, so the label is there even when the hook removes the very
    // listener that is being called.
    void record(const std::string& label) {
        events.push_back(label);
        auto found = hooks.find(label);
        if (found == hooks.end()) return;
        auto hook = found->second;  // a hook may erase itself
        hook();
    }

    // Builds a listener without registering it; the caller picks the node or the fixed priority.
    // The callbacks hold the name by value, so the labels stay valid after this call returns.
    EventListenerTouchOneByOne* makeListener(const std::string& name, bool claims, bool swallows) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallows);
        // The return value is the claim. A hook runs inside record(), so it acts before the
        // dispatcher learns whether the touch was claimed.
        l->onTouchBegan = [this, name, claims](eng::Touch*, eng::Event*) {
            record(name);
            return claims;
        };
        l->onTouchMoved = [this, name](eng::Touch*, eng::Event*) { record(name + ":moved"); };
        l->onTouchEnded = [this, name](eng::Touch*, eng::Event*) { record(name + ":ended"); };
        l->onTouchCancelled = [this, name](eng::Touch*, eng::Event*) { record(name + ":cancelled"); };
        listeners[name] = l;
        return l;
    }

    // Attaches the listener to the node of the same name, which must exist. The returned listener
    // lets a test replace callbacks after registration.
    EventListenerTouchOneByOne* listen(const std::string& name, bool claims = true, bool swallows = false) {
        auto* l = makeListener(name, claims, swallows);
        dispatcher()->addEventListenerWithSceneGraphPriority(l, nodes.at(name));
        return l;
    }

    // "b m e c" = began, moved, ended, cancelled of touch 0.
    void play(const std::string& script) {
        // A space is skipped and merely separates letters. A letter other than the four falls to
        // the last branch and goes out as a began. For example "bme" sends three phases of touch
        // 0, all at (1, 1).
        for (char c : script) {
            const TouchPhase phase = c == 'b' ? TouchPhase::Began
                                   : c == 'm' ? TouchPhase::Moved
                                   : c == 'e' ? TouchPhase::Ended
                                   : c == 'c' ? TouchPhase::Cancelled
                                              : TouchPhase::Began;
            if (c != ' ') dispatcher()->dispatchTouch(phase, 0, Vec2(1, 1));
        }
    }

    // Empties the log as it reads it, so a second call with no touch in between returns "".
    // Entries "top" and "top:moved" come out as "top top:moved".
    std::string taken() {
        std::string joined;
        for (const auto& e : events) joined += (joined.empty() ? "" : " ") + e;
        events.clear();
        return joined;
    }

    // Drops every node and listener, for the next row of a table.
    void restart() {
        // The Director goes first and the log is cleared later, so anything recorded during
        // teardown cannot leak into the next row. Hooks must go too, or one row's hook would fire
        // in the next.
        TearDown();
        nodes.clear();
        listeners.clear();
        hooks.clear();
        events.clear();
        SetUp();
    }
};

// A parent has to stand earlier in the list than its children, as the nodes are added in list
// order.
struct NodeSpec {
    const char* name;
    const char* parent;
    int z;
};

// The expected string is the log of a single began.
struct OrderCase {
    const char* what;
    std::vector<NodeSpec> nodes;
    const char* expected;
};

// Touch order is the reverse of drawing order: a node draws its negative z children, then itself,
// then the others, and later siblings draw over earlier ones of equal z. With q at 0, p at 1 and n
// at -1 below p, drawing goes q, n, p, so the touch goes p, n, q.
TEST_F(InputFixture, FrontMostNodeHearsATouchFirst) {
    // In the last row c1 leads with z 2. c2 and c4 share z 1, so the later c4 comes first; then
    // comes p itself, and c3 with z -5 is last.
    const OrderCase cases[] = {
        {"later sibling is in front", {{"a", "", 0}, {"b", "", 0}}, "b a"},
        {"higher z is in front", {{"a", "", 1}, {"b", "", 0}}, "a b"},
        {"child is in front of its parent", {{"p", "", 0}, {"c", "p", 0}}, "c p"},
        {"negative z child is behind its parent", {{"p", "", 0}, {"n", "p", -1}}, "p n"},
        {"across the whole tree", {{"p1", "", 0}, {"c1", "p1", 0}, {"p2", "", 0}, {"c2", "p2", 0}}, "c2 p2 c1 p1"},
        {"a front parent's negative child is above a back sibling", {{"q", "", 0}, {"p", "", 1}, {"n", "p", -1}},
         "p n q"},
        {"children by z, then arrival", {{"p", "", 0}, {"c1", "p", 2}, {"c2", "p", 1}, {"c3", "p", -5}, {"c4", "p", 1}},
         "c1 c4 c2 p c3"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        restart();
        for (const auto& n : tc.nodes) addNode(n.name, n.parent, n.z);
        // Listeners are added in reverse so that arrival of listeners cannot
        // stand in for the order of the nodes.
        for (auto it = tc.nodes.rbegin(); it != tc.nodes.rend(); ++it) listen(it->name);
        // Listeners made with the defaults claim but do not swallow, so one began reaches all of
        // them and the log shows the complete order.
        play("b");
        EXPECT_EQ(taken(), tc.expected);
    }
}

TEST_F(InputFixture, ReorderingANodeChangesWhoIsInFront) {
    addNode("a");
    addNode("b");
    listen("a");
    listen("b");
    // With equal z the later b would hear first. The change comes after both listeners are
    // registered, so an order settled at registration would give "b a".
    nodes["a"]->setLocalZOrder(5);
    play("b");
    EXPECT_EQ(taken(), "a b");
}

TEST_F(InputFixture, FixedPrioritiesGoAroundTheSceneGraph) {
    addNode("node");
    listen("node");
    // Negative priorities go before the scene graph, and zero and above after it. The list is out
    // of order on purpose: f-2 must overtake f-1, while f1 and f1b share priority 1 and keep the
    // order in which they were added.
    const std::pair<const char*, int> fixed[] = {{"f1", 1}, {"f-1", -1}, {"f0", 0}, {"f-2", -2}, {"f1b", 1}};
    for (const auto& [name, priority] : fixed) {
        dispatcher()->addEventListenerWithFixedPriority(makeListener(name, true, false), priority);
    }
    play("b");
    EXPECT_EQ(taken(), "f-2 f-1 node f0 f1 f1b");
}

TEST_F(InputFixture, SeveralListenersOnOneNodeGoInTheOrderAdded) {
    addNode("n");
    // Registered by hand, since listen() would look for nodes called "first" and "second". On one
    // node the earlier listener goes first, unlike siblings, where the later one does.
    dispatcher()->addEventListenerWithSceneGraphPriority(makeListener("first", true, false), nodes["n"]);
    dispatcher()->addEventListenerWithSceneGraphPriority(makeListener("second", true, false), nodes["n"]);
    play("b");
    EXPECT_EQ(taken(), "first second");
}

// The bottom listener never swallows, so each row varies just whether top claims and swallows and
// whether bottom claims.
struct SwallowCase {
    const char* what;
    bool topClaims, topSwallows, bottomClaims;
    const char* expected;  // after began, moved, ended
};

// The node "top" is the later sibling and hears each began first. Swallowing counts only together
// with a claim: in the third row top asks to swallow but returns false, so bottom still gets the
// touch and is alone in following it.
TEST_F(InputFixture, ClaimsAndSwallowing) {
    const SwallowCase cases[] = {
        {"swallowing claim keeps it from below", true, true, true, "top top:moved top:ended"},
        {"claim without swallowing shares it", true, false, true,
         "top bottom top:moved bottom:moved top:ended bottom:ended"},
        {"swallowing without a claim passes it on", false, true, true, "top bottom bottom:moved bottom:ended"},
        {"unclaimed touch has no follow-up", false, false, false, "top bottom"},
        {"only the claimant follows", true, false, false, "top bottom top:moved top:ended"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        restart();
        addNode("bottom");
        addNode("top");
        listen("top", tc.topClaims, tc.topSwallows);
        listen("bottom", tc.bottomClaims);
        play("bme");
        EXPECT_EQ(taken(), tc.expected);
        play("m");  // the touch is over
        EXPECT_EQ(taken(), "");
    }
}

TEST_F(InputFixture, CancelEndsTheTouch) {
    addNode("n");
    listen("n");
    // The moved after the cancel must reach nobody, as the claim ended with the cancel.
    play("bcm");
    EXPECT_EQ(taken(), "n n:cancelled");
}

TEST_F(InputFixture, StopPropagationEndsTheBegan) {
    addNode("bottom");
    addNode("top");
    listen("bottom");
    // Replaces the began made by listen(). It returns false and the listener does not swallow, so
    // stopPropagation() is the one thing that keeps the touch from bottom.
    listen("top", false)->onTouchBegan = [this](eng::Touch*, eng::Event* e) {
        record("top");
        EXPECT_EQ(e->getCurrentTarget(), nodes["top"]);
        e->stopPropagation();
        return false;
    };
    play("b");
    EXPECT_EQ(taken(), "top");
}

TEST_F(InputFixture, TouchCarriesStartPreviousAndCurrentLocation) {
    addNode("n");
    std::vector<std::vector<Vec2>> seen;  // start, previous, location
    auto* l = listen("n");
    // Shared by all three phases. Touch 3 is used instead of play()'s touch 0, to show that the id
    // reaches the callbacks.
    auto keep = [&](eng::Touch* t, eng::Event*) {
        EXPECT_EQ(t->getId(), 3);
        seen.push_back({t->getStartLocation(), t->getPreviousLocation(), t->getLocation()});
    };
    // Needs a wrapper because a began must return its claim and `keep` returns nothing. Without
    // the claim no moved or ended would follow.
    l->onTouchBegan = [&](eng::Touch* t, eng::Event* e) { keep(t, e); return true; };
    l->onTouchMoved = keep;
    l->onTouchEnded = keep;
    dispatcher()->dispatchTouch(TouchPhase::Began, 3, Vec2(10, 20));
    dispatcher()->dispatchTouch(TouchPhase::Moved, 3, Vec2(15, 25));
    dispatcher()->dispatchTouch(TouchPhase::Ended, 3, Vec2(30, 50));
    // The previous location trails by one event: the ended at (30, 50) reports (15, 25), where the
    // moved left it. The start stays at (10, 20), and at the began all three are equal.
    const std::vector<std::vector<Vec2>> expected = {
        {{10, 20}, {10, 20}, {10, 20}},
        {{10, 20}, {10, 20}, {15, 25}},
        {{10, 20}, {15, 25}, {30, 50}},
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(InputFixture, EachFingerGoesToItsOwnClaimant) {
    addNode("left");
    addNode("right");
    auto* left = listen("left", true, true);
    auto* right = listen("right", true, true);
    // Each claims only the finger on its side.
    left->onTouchBegan = [this](eng::Touch* t, eng::Event*) { record("left"); return t->getLocation().x < 100; };
    right->onTouchBegan = [this](eng::Touch* t, eng::Event*) { record("right"); return t->getLocation().x >= 100; };
    // The node "right" is in front and hears finger 0 first, but 10 is below 100, so it declines
    // and left claims. Finger 1 at 200 is claimed and swallowed by right, so left never hears of
    // it.
    dispatcher()->dispatchTouch(TouchPhase::Began, 0, Vec2(10, 0));
    dispatcher()->dispatchTouch(TouchPhase::Began, 1, Vec2(200, 0));
    // The began labels are dropped, as only the follow-ups are under test.
    events.clear();
    // The fingers move and end in a different order than they went down, so each follow-up has to
    // be matched by touch id.
    dispatcher()->dispatchTouch(TouchPhase::Moved, 1, Vec2(210, 0));
    dispatcher()->dispatchTouch(TouchPhase::Ended, 0, Vec2(10, 0));
    EXPECT_EQ(taken(), "right:moved left:ended");
}

TEST_F(InputFixture, AFingerDownAgainCancelsItsLostTouch) {
    addNode("n");
    listen("n");
    // The second began arrives without an ended for the first. The claimant gets a cancel for the
    // old touch before it hears the new began, so each began is paired with an end.
    play("bb");
    EXPECT_EQ(taken(), "n n:cancelled n");
}

// Here `arrange` runs once p, its child n and the listener on n exist, and before the single
// began. An empty `expected` means that nobody hears it.
struct SkipCase {
    const char* what;
    std::function<void(InputFixture&)> arrange;
    const char* expected;
};

TEST_F(InputFixture, ListenersThatCannotBeTouched) {
    const SkipCase cases[] = {
        {"visible and running", [](InputFixture&) {}, "n"},
        {"invisible", [](InputFixture& f) { f.nodes["n"]->setVisible(false); }, ""},
        {"invisible parent", [](InputFixture& f) { f.nodes["p"]->setVisible(false); }, ""},
        {"off the scene", [](InputFixture& f) { f.nodes["p"]->removeFromParentAndCleanup(false); }, ""},
        {"off the scene and back", [](InputFixture& f) {
             // Holds p while it has no parent; without this reference the removal could destroy it
             // before it is added again.
             eng::RefPtr<eng::Node> keep(f.nodes["p"]);
             f.nodes["p"]->removeFromParentAndCleanup(false);
             f.scene->addChild(f.nodes["p"]);
         }, "n"},
        {"paused", [](InputFixture& f) { f.dispatcher()->pauseEventListenersForTarget(f.nodes["n"]); }, ""},
        {"paused and resumed", [](InputFixture& f) {
             // The listener sits on n, so p is named with `true` to include the nodes below it.
             f.dispatcher()->pauseEventListenersForTarget(f.nodes["p"], true);
             f.dispatcher()->resumeEventListenersForTarget(f.nodes["p"], true);
         }, "n"},
        {"disabled", [](InputFixture& f) { f.listeners["n"]->setEnabled(false); }, ""},
        {"dispatcher disabled", [](InputFixture& f) { f.dispatcher()->setEnabled(false); }, ""},
        {"removed with its parent's listeners", [](InputFixture& f) {
             // With `true` the removal reaches the listeners of p's children. The next row leaves
             // it out, and the listener on n stays.
             f.dispatcher()->removeEventListenersForTarget(f.nodes["p"], true);
         }, ""},
        {"only the parent's own listeners removed",
         [](InputFixture& f) { f.dispatcher()->removeEventListenersForTarget(f.nodes["p"]); }, "n"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        restart();
        addNode("p");
        addNode("n", "p");
        listen("n");
        tc.arrange(*this);
        play("b");
        EXPECT_EQ(taken(), tc.expected);
    }
}

TEST_F(InputFixture, ListenerOfANodeOutsideTheRunningSceneWaitsForIt) {
    // Held here because the Director does not run this scene until replaceScene().
    eng::RefPtr<eng::Scene> other(eng::Scene::create());
    // Entered into the map by hand so that listen() can find it; addNode() would put it into the
    // running scene.
    nodes["n"] = eng::Node::create();
    other->addChild(nodes["n"]);
    auto* l = listen("n");
    EXPECT_TRUE(l->isPaused());
    play("b");
    EXPECT_EQ(taken(), "");
    // No step() follows, so the listener has to be resumed by the time this call returns.
    eng::Director::getInstance()->replaceScene(other.get());
    EXPECT_FALSE(l->isPaused());
    play("b");
    EXPECT_EQ(taken(), "n");
}

// Here `arrange` only installs hooks; the changes happen later, inside the callbacks, while
// `script` is played.
struct ChangeCase {
    const char* what;
    std::function<void(InputFixture&)> arrange;  // installs hooks
    const char* script;
    const char* expected;
};

// Both listeners claim without swallowing and top hears first, so unless a hook interferes both
// labels appear for each phase. Each expected string shows which listener still counts after the
// change.
TEST_F(InputFixture, ListenersChangingDuringDispatch) {
    const ChangeCase cases[] = {
        {"top removes itself as it claims", [](InputFixture& f) {
             // The listener is removed before its began returns true, so the claim must come to
             // nothing and bottom follows alone.
             f.hooks["top"] = [&f] { f.dispatcher()->removeEventListener(f.listeners["top"]); };
         }, "bme", "top bottom bottom:moved bottom:ended"},
        {"top removes the bottom listener", [](InputFixture& f) {
             // Bottom is removed before its turn in the same began, so it must not be called
             // although the dispatch has already started.
             f.hooks["top"] = [&f] { f.dispatcher()->removeEventListener(f.listeners["bottom"]); };
         }, "bme", "top top:moved top:ended"},
        {"top removes itself when moved", [](InputFixture& f) {
             // The script has two moves: top hears the first and removes itself in it, so the
             // second reaches bottom alone.
             f.hooks["top:moved"] = [&f] { f.dispatcher()->removeEventListener(f.listeners["top"]); };
         }, "bmme", "top bottom top:moved bottom:moved bottom:moved bottom:ended"},
        {"top's node leaves and dies in its own end", [](InputFixture& f) {
             // The node is removed while its own listener's callback is still running, so the
             // listener must last until that callback returns.
             f.hooks["top:ended"] = [&f] { f.nodes["top"]->removeFromParent(); };
         }, "beb", "top bottom top:ended bottom:ended bottom"},
        {"bottom's node is removed while top handles the began", [](InputFixture& f) {
             f.hooks["top"] = [&f] { f.nodes["bottom"]->removeFromParent(); };
         }, "bme", "top top:moved top:ended"},
        {"a listener added during a began waits for the next touch", [](InputFixture& f) {
             // Erases itself first, or the second began would add another "front". record() runs a
             // copy, so the erased function is not destroyed while it executes.
             f.hooks["top"] = [&f] {
                 f.hooks.erase("top");
                 // With z 10 the new node is in front of both others, so it leads the second began
                 // but is absent from the first.
                 f.addNode("front", "", 10);
                 f.listen("front");
             };
         }, "beb", "top bottom top:ended bottom:ended front top bottom"},
        {"everything removed in a began", [](InputFixture& f) {
             // Bottom loses its began as well, and top's claim brings no moved or ended.
             f.hooks["top"] = [&f] { f.dispatcher()->removeAllEventListeners(); };
         }, "bme", "top"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        restart();
        addNode("bottom");
        addNode("top");
        listen("top");
        listen("bottom");
        tc.arrange(*this);
        play(tc.script);
        EXPECT_EQ(taken(), tc.expected);
    }
}

TEST_F(InputFixture, NodeDestroyedWhileItHoldsATouch) {
    addNode("bottom");
    addNode("top");
    listen("top");
    listen("bottom");
    play("b");
    // Unlike the hooks above, this happens between two dispatches. The claim has to go with the
    // node, leaving bottom as the only follower.
    nodes["top"]->removeFromParent();
    eng::Director::getInstance()->step(1.0f / 60);  // the node is gone for good
    play("me");
    EXPECT_EQ(taken(), "top bottom bottom:moved bottom:ended");
}

TEST_F(InputFixture, ReleasingAListenerThatHoldsTheLastReferenceToANode) {
    // The node dies inside the removal and unregisters its own listener.
    for (int removeHow = 0; removeHow < 3; ++removeHow) {
        SCOPED_TRACE(removeHow);
        restart();
        eng::Node* held = eng::Node::create();
        eng::RefPtr<eng::Node> onlyRef(held);
        eng::Director::getInstance()->step(1.0f / 60);  // the pool lets go
        dispatcher()->addEventListenerWithSceneGraphPriority(makeListener("held", true, false), held);
        auto* holder = makeListener("holder", true, false);
        // The callback carries its own copy of the reference. Once `onlyRef` is reset, the node
        // lives exactly as long as this listener does.
        holder->onTouchEnded = [keep = onlyRef](eng::Touch*, eng::Event*) {};
        onlyRef.reset();
        dispatcher()->addEventListenerWithFixedPriority(holder, 1);
        eng::Director::getInstance()->step(1.0f / 60);  // only the dispatcher holds the listeners now
        ASSERT_EQ(dispatcher()->getListenerCount(), 2u);
        // Releasing the holder destroys its callback, then the node, which unregisters "held"
        // while the dispatcher is still removing. One removal therefore takes the count from 2 to
        // 0.
        if (removeHow == 0) dispatcher()->removeEventListener(holder);
        if (removeHow == 1) dispatcher()->removeAllEventListeners();
        if (removeHow == 2) {
            // The holder claims this touch, so removing it does not yet free it. The node goes
            // when the touch ends, which is why the count is checked after the "e".
            play("b");  // the touch keeps the holder too
            dispatcher()->removeEventListener(holder);
            play("e");
        }
        EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
    }
}

TEST_F(InputFixture, RegisteringTwiceOrWithoutANodeIsIgnored) {
    addNode("n");
    auto* l = listen("n");
    // The listener is already registered, so neither of these two calls may add it again. The null
    // node and null listener after them are ignored too, which leaves the count at 1 and a single
    // "n" in the log.
    dispatcher()->addEventListenerWithSceneGraphPriority(l, nodes["n"]);
    dispatcher()->addEventListenerWithFixedPriority(l, 1);
    dispatcher()->addEventListenerWithSceneGraphPriority(makeListener("x", true, false), nullptr);
    dispatcher()->addEventListenerWithFixedPriority(nullptr, 1);
    EXPECT_EQ(dispatcher()->getListenerCount(), 1u);
    play("b");
    EXPECT_EQ(taken(), "n");
}

TEST_F(InputFixture, QueuedTouchesFromAnotherThreadArriveInTheNextStep) {
    addNode("n");
    listen("n");
    std::thread input([this] {
        dispatcher()->queueTouch(TouchPhase::Began, 0, Vec2(1, 1));
        dispatcher()->queueTouch(TouchPhase::Moved, 0, Vec2(2, 2));
        dispatcher()->queueTouch(TouchPhase::Ended, 0, Vec2(3, 3));
    });
    // All three touches are queued once this returns, yet the log must still be empty. The log has
    // no lock, so the callbacks have to run inside step(), on the test's own thread.
    input.join();
    EXPECT_EQ(taken(), "");
    eng::Director::getInstance()->step(1.0f / 60);
    EXPECT_EQ(taken(), "n n:moved n:ended");
}

}  // namespace
