/*
 * Checks the notification centre, above all what happens when its observers change while a post is
 * under way. The first fixture registers three observers that write their labels to a list, and
 * post() returns that list as one string to compare. The second covers payloads, sender filters,
 * member function callbacks and the clearing of observers by the director's reset. The centre is a
 * singleton holding callbacks into the running test, so each TearDown destroys it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace {

using eng::NotificationCenter;

// Three observers "A", "B", "C" of "n", added in that order; each call is
// written to `calls`. `duringA` runs inside A's callback on the first post.
struct NotificationFixture : ::testing::Test {
    std::vector<std::string> calls;
    int a = 0, b = 0, c = 0, d = 0;  // targets
    bool firstPost = true;
    std::function<void()> duringA;

    // Looked up on each use, since tests destroy the centre midway and a kept pointer would
    // dangle.
    NotificationCenter* nc() { return NotificationCenter::getInstance(); }

    void observe(const int* target, const std::string& label, const std::string& name = "n") {
        nc()->addObserver(target, [this, label](eng::Ref*) {
            calls.push_back(label);
            if (label == "A" && firstPost && duringA) duringA();
        }, name);
    }

    std::string post() {
        calls.clear();
        nc()->postNotification("n");
        // Cleared after the first post, so the change made by duringA happens once and the second
        // post shows its lasting effect.
        firstPost = false;
        std::string joined;
        for (const auto& s : calls) joined += (joined.empty() ? "" : " ") + s;
        return joined;
    }

    void SetUp() override {
        observe(&a, "A");
        observe(&b, "B");
        observe(&c, "C");
    }
    void TearDown() override { NotificationCenter::destroyInstance(); }
};

struct ReentrancyCase {
    const char* what;
    std::function<void(NotificationFixture&)> duringA;
    const char* firstPost;
    const char* secondPost;
};

TEST_F(NotificationFixture, ObserversChangingDuringAPost) {
    // A removal takes effect at once, even within the running post; an addition is heard from the
    // next post on. Adding B again under the same name is ignored, so B2 never appears. B removed
    // and added back counts as new: it misses the first post and comes last in the second. A
    // nested post runs to its end before the outer one goes on, which puts D between A and B.
    const ReentrancyCase cases[] = {
        {"nothing", nullptr, "A B C", "A B C"},
        {"A removes itself", [](NotificationFixture& f) { f.nc()->removeObserver(&f.a, "n"); }, "A B C", "B C"},
        {"A removes B", [](NotificationFixture& f) { f.nc()->removeObserver(&f.b, "n"); }, "A C", "A C"},
        {"A removes all of C", [](NotificationFixture& f) { f.nc()->removeAllObservers(&f.c); }, "A B", "A B"},
        {"A adds D", [](NotificationFixture& f) { f.observe(&f.d, "D"); }, "A B C", "A B C D"},
        {"A adds B again", [](NotificationFixture& f) { f.observe(&f.b, "B2"); }, "A B C", "A B C"},
        {"A posts another name", [](NotificationFixture& f) {
             f.observe(&f.d, "D", "m");
             f.nc()->postNotification("m");
         }, "A D B C", "A B C"},
        {"A removes B and adds it back", [](NotificationFixture& f) {
             f.nc()->removeObserver(&f.b, "n");
             f.observe(&f.b, "B");
         }, "A C", "A C B"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        // GoogleTest has already run SetUp once, so the centre is dropped and filled again to give
        // each case just A, B and C.
        NotificationCenter::destroyInstance();
        firstPost = true;
        SetUp();
        // The "nothing" case holds an empty function, and calling that would throw, hence the
        // check.
        duringA = [this, &tc] { if (tc.duringA) tc.duringA(*this); };
        EXPECT_EQ(post(), tc.firstPost);
        EXPECT_EQ(post(), tc.secondPost);
    }
}

TEST_F(NotificationFixture, CentreDestroyedDuringAPostCallsNoOneElse) {
    duringA = [] { NotificationCenter::destroyInstance(); };
    EXPECT_EQ(post(), "A");
    // nc() creates a new centre here, which must not have inherited any observers.
    EXPECT_EQ(nc()->getObserverCount(), 0u);
}

TEST_F(NotificationFixture, RemoveAllTakesOnlyThatTargetsObservers) {
    observe(&a, "A-m", "m");
    EXPECT_EQ(nc()->removeAllObservers(&a), 2);
    EXPECT_EQ(nc()->removeAllObservers(&a), 0);
    EXPECT_EQ(post(), "B C");
    EXPECT_FALSE(nc()->hasObserver(&a, "m"));
    EXPECT_TRUE(nc()->hasObserver(&b, "n"));
}

TEST_F(NotificationFixture, RemovingAnObserverThatIsNotThereChangesNothing) {
    nc()->removeObserver(&d, "n");
    nc()->removeObserver(&a, "other");
    EXPECT_EQ(post(), "A B C");
}

TEST_F(NotificationFixture, NamesAreExactAndUnheardNamesAreHarmless) {
    calls.clear();
    nc()->postNotification("N");
    nc()->postNotification("");
    nc()->postNotification("nobody listens");
    EXPECT_TRUE(calls.empty());
}

// Observers here live on the test's stack: every test leaves an empty centre.
struct Notification : ::testing::Test {
    // The director's reset also drains the autoreleased payload nodes.
    void SetUp() override { eng::Director::getInstance(); }
    void TearDown() override {
        eng::Director::reset();
        NotificationCenter::destroyInstance();
    }
};

TEST_F(Notification, CallbackReceivesThePostedObject) {
    // A non-null start value, never dereferenced, so that the null seen below proves the callback
    // ran.
    eng::Ref* received = reinterpret_cast<eng::Ref*>(1);
    int target = 0;
    auto* nc = NotificationCenter::getInstance();
    nc->addObserver(&target, [&](eng::Ref* o) { received = o; }, "x");
    nc->postNotification("x");
    EXPECT_EQ(received, nullptr);

    eng::Node* node = eng::Node::create();
    nc->postNotification("x", node);
    EXPECT_EQ(received, node);
}

TEST_F(Notification, SenderFilterOnlyHearsThatSender) {
    int target = 0;
    int heard = 0;
    eng::Node* mine = eng::Node::create();
    eng::Node* other = eng::Node::create();
    auto* nc = NotificationCenter::getInstance();
    nc->addObserver(&target, [&](eng::Ref*) { ++heard; }, "x", mine);
    // Neither another sender nor a post without a sender matches the filter.
    nc->postNotification("x", other);
    nc->postNotification("x");
    EXPECT_EQ(heard, 0);
    nc->postNotification("x", mine);
    EXPECT_EQ(heard, 1);
}

struct Form {
    int closed = 0;
    void onClose(eng::Ref*) { ++closed; }
};

TEST_F(Notification, MemberFunctionObserverAndDirectorResetClearsObservers) {
    Form form;
    auto* nc = NotificationCenter::getInstance();
    nc->addObserver(&form, &Form::onClose, "close");
    nc->postNotification("close");
    EXPECT_EQ(form.closed, 1);

    eng::Director::getInstance();
    eng::Director::reset();
    NotificationCenter::getInstance()->postNotification("close");
    EXPECT_EQ(form.closed, 1);
    EXPECT_EQ(NotificationCenter::getInstance()->getObserverCount(), 0u);
}

TEST_F(Notification, DirectorResetClearsObserversEvenWithoutADirector) {
    // SetUp created a director; this first reset removes it, so the second one runs without.
    eng::Director::reset();
    int target = 0;
    NotificationCenter::getInstance()->addObserver(&target, [](eng::Ref*) {}, "x");
    eng::Director::reset();
    EXPECT_EQ(NotificationCenter::getInstance()->getObserverCount(), 0u);
}

}  // namespace
