/*
 * Checks how UIManager files forms by window id: storing, overwriting, finding and releasing, and
 * how it ignores WINDOW_NONE and ids outside its table.
 */
#include <gtest/gtest.h>

#include "GUI/UIManager.h"

namespace {

class Registry : public ::testing::Test {
protected:
    void TearDown() override { UIManager::destroyInstance(); }
    // Gives distinct made-up addresses, fake(1) being 0x1010 and fake(2) 0x1020. No Form lives
    // there, so a test may only compare the pointers, and UIManager must not dereference them.
    Form* fake(int n) { return reinterpret_cast<Form*>(static_cast<uintptr_t>(0x1000 + n * 16)); }
};

TEST_F(Registry, NoneIsIgnoredEverywhere) {
    UIManager* m = UIManager::instance();
    m->createForm(WINDOW_HOME, fake(1));
    EXPECT_EQ(m->createForm(WINDOW_NONE, fake(2)), nullptr);
    EXPECT_EQ(m->findForm(WINDOW_NONE), nullptr);
    m->releaseForm(WINDOW_NONE);
    EXPECT_EQ(m->findForm(WINDOW_HOME), fake(1));
    // The remaining slots must be empty too, which shows that the refused fake(2) was not filed
    // under another id.
    for (int id = 0; id < WINDOW_COUNT; ++id) {
        if (id != WINDOW_HOME) {
            EXPECT_EQ(m->findForm(static_cast<WINDOW_ID>(id)), nullptr) << id;
        }
    }
}

TEST_F(Registry, CreateOverwritesAndReleaseEmptiesWithoutChecking) {
    UIManager* m = UIManager::instance();
    EXPECT_EQ(m->createForm(WINDOW_MESSAGE_BOX, fake(1)), fake(1));
    EXPECT_EQ(m->createForm(WINDOW_MESSAGE_BOX, fake(2)), fake(2));
    EXPECT_EQ(m->findForm(WINDOW_MESSAGE_BOX), fake(2));
    m->releaseForm(WINDOW_MESSAGE_BOX);
    EXPECT_EQ(m->findForm(WINDOW_MESSAGE_BOX), nullptr);
}

TEST_F(Registry, IdsOutsideTheTableAreIgnored) {
    UIManager* m = UIManager::instance();
    EXPECT_EQ(m->createForm(static_cast<WINDOW_ID>(WINDOW_COUNT), fake(1)), nullptr);
    EXPECT_EQ(m->findForm(static_cast<WINDOW_ID>(99)), nullptr);
    m->releaseForm(static_cast<WINDOW_ID>(-7));
}

}  // namespace
