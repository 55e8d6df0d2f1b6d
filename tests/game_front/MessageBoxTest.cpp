/*
 * Checks the message box alone on an empty scene, then as the question that the back key asks
 * during the treatment. A tap on a button starts the closing animation, and the answer reaches the
 * callback only after that, so the tests advance time once to let the box open and again to let it
 * close. The back key tests follow the answer through to the scene change.
 */
#include "FrontFixture.h"
#include "GUI/Game/GameScene.h"
#include "GUI/MessageBox.h"

namespace {

// Collects the answers in order. The box gets a plain function and a data pointer, so the object
// must outlive the box.
struct Answers {
    std::vector<MBCLICK_TYPE> got;
    static void record(MBCLICK_TYPE answer, void* data) { static_cast<Answers*>(data)->got.push_back(answer); }
};

class MessageBoxTest : public FrontTest {
protected:
    // A running scene must exist before a message box is shown, since the box appears in it.
    void SetUp() override {
        FrontTest::SetUp();
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
    }
    // Null both when no box is registered and when the registered form is of another type.
    DialogBase* box() { return dynamic_cast<DialogBase*>(UIManager::instance()->findForm(WINDOW_MESSAGE_BOX)); }
    eng::Scene* scene = nullptr;
};

TEST_F(MessageBoxTest, OneButtonBoxIsCentredAndAnswersNobody) {
    showMessageBox("Your photo is saved!");
    DialogBase* b = box();
    ASSERT_NE(b, nullptr);
    eng::ui::Widget* bg = find(b, "Image_messagebg");
    eng::ui::Widget* yes = find(b, "Button_yes");
    ASSERT_NE(bg, nullptr);
    ASSERT_NE(yes, nullptr);
    // Half the background's width is its middle, as the button's position is measured inside the
    // background.
    EXPECT_FLOAT_EQ(yes->getPositionX(), bg->getContentSize().width / 2);
    EXPECT_FALSE(find(b, "Button_no")->isVisible());
    advance(0.3f);  // opened
    tap(yes);
    // The two checks enclose the closing time: still there after 0.25 s, gone after 0.35 s.
    advance(0.25f);
    EXPECT_NE(box(), nullptr) << "still closing";
    advance(0.1f);
    EXPECT_EQ(box(), nullptr);
}

struct TapCase {
    const char* button;
    MBCLICK_TYPE answer;
};

class TwoButtons : public MessageBoxTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TwoButtons, AnswerOnceAfterTheBoxCloses) {
    Answers answers;
    showMessageBox("Go home?", AlertHandler(&Answers::record, &answers), MT_YESNO);
    DialogBase* b = box();
    ASSERT_NE(b, nullptr);
    advance(0.3f);
    eng::ui::Widget* button = find(b, GetParam().button);
    // Three taps during one closing: only the first may count, even when the last is on the other
    // button.
    tap(button);
    tap(button);
    tap(find(b, "Button_no"));
    EXPECT_TRUE(answers.got.empty()) << "the answer comes after the closing animation";
    advance(0.3f);
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_EQ(answers.got[0], GetParam().answer);
    EXPECT_EQ(box(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Buttons, TwoButtons,
                         ::testing::Values(TapCase{"Button_yes", MB_CLICK_YES}, TapCase{"Button_no", MB_CLICK_NO}));

TEST_F(MessageBoxTest, TextComesFromTheMessageTable) {
    EXPECT_FALSE(getMessageStringID("Item1").empty());
    EXPECT_FALSE(getMessageStringID("Item2").empty());
    EXPECT_FALSE(getMessageStringID("Item3").empty());
    // An unknown ID gives an empty text, so the checks above prove that the entries exist.
    EXPECT_EQ(getMessageStringID("NoSuchItem"), "");
}

// The back key in the treatment asks before going home.
class TreatmentBackKey : public FrontTest {
protected:
    void SetUp() override {
        FrontTest::SetUp();
        player();
        Tavrin::instance()->onStatusChanged(SCENE_GAME);
        step(1.0f / 60);
        // The treatment form listens to the back key like every form.
        eng::Scene* game = Tavrin::instance()->getCurrentScene();
        ASSERT_NE(game, nullptr);
        // The form is created with one reference, which autorelease gives up later; adding it to
        // the scene before the next frame keeps it alive.
        auto* form = new Form(WINDOW_GAME);
        form->init();
        form->autorelease();
        game->addChild(form);
        step(1.0f / 60);
    }
    Form* box() { return UIManager::instance()->findForm(WINDOW_MESSAGE_BOX); }
};

TEST_F(TreatmentBackKey, FirstPressAsksSecondPressDismisses) {
    // Starts from false, so that true afterwards can only come from the key press.
    player()->setHomePromptAd(false);
    pressBack();
    Form* b = box();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getLocalZOrder(), 200);
    EXPECT_TRUE(player()->isHomePromptAd());
    EXPECT_TRUE(find(b, "Button_no")->isVisible()) << "a yes/no box";
    pressBack();
    // No time passes after the second press: the back key removes the box at once, while a button
    // lets it close with an animation.
    EXPECT_EQ(box(), nullptr);
    EXPECT_EQ(Tavrin::instance()->getCurrentSceneId(), SCENE_GAME);
}

TEST_F(TreatmentBackKey, YesGoesHomeNoStays) {
    pressBack();
    advance(0.3f);
    tap(find(box(), "Button_no"));
    advance(0.3f);
    EXPECT_EQ(box(), nullptr);
    EXPECT_EQ(Tavrin::instance()->getCurrentSceneId(), SCENE_GAME);

    pressBack();
    advance(0.3f);
    tap(find(box(), "Button_yes"));
    advance(0.3f);
    EXPECT_EQ(Tavrin::instance()->getCurrentSceneId(), SCENE_HOME);
    EXPECT_NE(dynamic_cast<eng::Scene*>(eng::Director::getInstance()->getRunningScene()), nullptr);
    // Some scene is running, but no longer the treatment.
    EXPECT_EQ(dynamic_cast<GameScene*>(eng::Director::getInstance()->getRunningScene()), nullptr);
}

TEST_F(TreatmentBackKey, IgnoredWhileTheCongratulationIsUp) {
    player()->setBackKeyPrompt(false);
    pressBack();
    EXPECT_EQ(box(), nullptr);
}

}  // namespace
