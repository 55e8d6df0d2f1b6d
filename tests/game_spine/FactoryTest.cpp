/*
 * Checks that the factory refuses a second exit or load prompt while the first one exists, that
 * message boxes may stack instead, and that the window registry follows forms as they come and go.
 * A form is registered once it is built, before anyone attaches it, so two shows in one frame
 * already collide. The fixture runs an empty scene for the tests to attach forms to.
 */
#include "SpineFixture.h"
#include "GUI/MessageBox.h"
#include "GUI/UIFactory.h"
#include "GUI/UIManager.h"
#include "engine/scene/Scene.h"

namespace {

using eng::Director;

class Factory : public SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        scene = eng::Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    eng::Scene* scene = nullptr;
};

TEST_F(Factory, TwoShowsInOneFrameBuildOneForm) {
    Form* first = UIFactory::instance()->showExitForm();
    Form* second = UIFactory::instance()->showExitForm();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(UIManager::instance()->findForm(WINDOW_EXIT), first);
}

TEST_F(Factory, AFormNobodyAttachedDiesAtTheEndOfTheFrame) {
    ASSERT_NE(UIFactory::instance()->showExitForm(), nullptr);
    // The end of the frame drops references that nobody took over, so an unattached form dies here
    // and frees its place.
    step(1.0f / 60);
    EXPECT_EQ(UIManager::instance()->findForm(WINDOW_EXIT), nullptr);
    EXPECT_NE(UIFactory::instance()->showExitForm(), nullptr);
}

TEST_F(Factory, RebuildsAfterTheFormIsGone) {
    Form* first = UIFactory::instance()->showLoadMessageForm();
    ASSERT_NE(first, nullptr);
    scene->addChild(first);
    step(1.0f / 60);
    EXPECT_EQ(UIFactory::instance()->showLoadMessageForm(), nullptr);
    first->removeFromParent();
    // No step is needed: removal clears the entry at once.
    EXPECT_EQ(UIManager::instance()->findForm(WINDOW_LOAD_MESSAGE), nullptr);
    Form* again = UIFactory::instance()->showLoadMessageForm();
    EXPECT_NE(again, nullptr);
}

TEST_F(Factory, MessageBoxesStackAtTwoHundred) {
    showMessageBox("one");
    showMessageBox("two", AlertHandler(), MT_YESNO);
    step(1.0f / 60);
    std::vector<Form*> boxes;
    for (eng::Node* child : scene->getChildren()) {
        if (auto* form = dynamic_cast<Form*>(child)) {
            // With equal z orders the order of insertion decides, which puts the later box last in
            // the list.
            EXPECT_EQ(child->getLocalZOrder(), 200);
            boxes.push_back(form);
        }
    }
    ASSERT_EQ(boxes.size(), 2u);
    // The later one is on top and in the registry; removing either empties it.
    EXPECT_EQ(scene->getChildren().back(), boxes[1]);
    EXPECT_EQ(UIManager::instance()->findForm(WINDOW_MESSAGE_BOX), boxes[1]);
    boxes[0]->removeFromParent();
    EXPECT_EQ(UIManager::instance()->findForm(WINDOW_MESSAGE_BOX), nullptr);
}

}  // namespace
