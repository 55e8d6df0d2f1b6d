/*
 * Plays through the message box, the load prompt and the exit prompt with taps, back key presses
 * and stepped time, and checks what each answer does and when. The fixtures start a scene and step
 * one frame; a test then opens a prompt, lets time pass, taps a button found by name and lets time
 * pass again before it looks at the result. Message box answers land in a list, so a missing
 * answer shows as clearly as a repeated one. The box is looked up in the window registry, so a
 * null box means that none is registered.
 */
#include "PromptFixture.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/MessageBox.h"
#include "GUI/UIFactory.h"
#include "GUI/UIManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLookup.h"

namespace {

using eng::ui::Widget;

struct Answers {
    // Static, because this form of AlertHandler takes a plain function and a data pointer. The
    // pointer must be an Answers that is still alive when the answer comes, as the cast checks
    // nothing.
    static void record(MBCLICK_TYPE answer, void* data) { static_cast<Answers*>(data)->heard.push_back(answer); }
    std::vector<MBCLICK_TYPE> heard;
};

class Dialog : public PromptTest {
protected:
    void SetUp() override {
        PromptTest::SetUp();
        scene = runScene();
        step(1.0f / 60);
    }
    Form* box() const { return UIManager::instance()->findForm(WINDOW_MESSAGE_BOX); }
    // Looks the box up afresh on each call, so after it has closed this gives null and not a stale
    // widget.
    Widget* find(const char* name) const { return box() ? eng::ui::seekWidgetByName(box(), name) : nullptr; }
    eng::Scene* scene = nullptr;
    Answers answers;
};

TEST_F(Dialog, YesNoAnswersOnceAfterTheBoxHasClosed) {
    struct Case {
        const char* button;
        MBCLICK_TYPE answer;
    };
    for (const Case& c : {Case{"Button_yes", MB_CLICK_YES}, Case{"Button_no", MB_CLICK_NO}}) {
        SCOPED_TRACE(c.button);
        answers.heard.clear();
        showMessageBox("Go?", AlertHandler(&Answers::record, &answers), MT_YESNO);
        advance(0.3f);
        Widget* button = find(c.button);
        tap(button);
        // This tap and the one on the other button come after the choice is made; neither may add
        // a second answer or change the first.
        tap(button);
        // Wrapping one side in std::string compares the text; two bare char pointers would compare
        // addresses.
        tap(find(c.button == std::string("Button_yes") ? "Button_no" : "Button_yes"));
        EXPECT_TRUE(answers.heard.empty());
        advance(0.3f);
        ASSERT_EQ(answers.heard.size(), 1u);
        EXPECT_EQ(answers.heard[0], c.answer);
        EXPECT_EQ(box(), nullptr);
    }
}

TEST_F(Dialog, OneButtonBoxCentresItsButtonAndAnswersAtOnce) {
    showMessageBox("Saved", AlertHandler(&Answers::record, &answers), MT_YES);
    step(1.0f / 60);
    Widget* bg = find("Image_messagebg");
    ASSERT_NE(bg, nullptr);
    EXPECT_FLOAT_EQ(find("Button_yes")->getPositionX(), bg->getContentSize().width / 2);
    // The unused button stays in the layout and is only hidden, so the lookup still finds it.
    EXPECT_FALSE(find("Button_no")->isVisible());
    auto* label = dynamic_cast<eng::ui::Text*>(find("Label_text"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Saved");
    advance(0.3f);
    tap(find("Button_yes"));
    ASSERT_EQ(answers.heard.size(), 1u);
    // Here the answer arrives while the box is still registered, the reverse of the yes/no order;
    // the box itself goes within the next 0.3 s.
    EXPECT_NE(box(), nullptr);
    advance(0.3f);
    EXPECT_EQ(box(), nullptr);
}

// A form that asks a question and hears the answer through a member.
class AskingForm : public TestForm {
public:
    AskingForm() : TestForm(WINDOW_BAND_AID) {}
    void onAnswer(MBCLICK_TYPE answer, void* data) {
        EXPECT_EQ(alive, 1) << "the form is still there to hear it";
        static_cast<Answers*>(data)->heard.push_back(answer);
    }
};

TEST_F(Dialog, AFormThatClosesBeforeTheAnswerStillHearsIt) {
    auto* asking = new AskingForm();
    // From here on the test owns no reference: the scene keeps the form, and once it is removed
    // only the handler of the open box does.
    asking->autorelease();
    scene->addChild(asking);
    showMessageBox("Go?", AlertHandler(asking, &AskingForm::onAnswer, &answers), MT_YESNO);
    advance(0.3f);
    asking->removeFromParent();  // e.g. its own timer closed it
    tap(find("Button_no"));
    advance(0.3f);
    ASSERT_EQ(answers.heard.size(), 1u);
    EXPECT_EQ(answers.heard[0], MB_CLICK_NO);
    EXPECT_EQ(box(), nullptr);
    EXPECT_EQ(TestForm::alive, 0) << "and goes with the box";
}

// Counts live instances, so the test can tell a destroyed scene from one that is merely no longer
// running.
struct CountedScene : eng::Scene {
    CountedScene() { ++alive; }
    ~CountedScene() override { --alive; }
    void onAnswer(MBCLICK_TYPE, void*) {}
    static int alive;
};
int CountedScene::alive = 0;

// Unlike a form, the scene owns the box as its child. A handler that retained the scene would
// close a cycle, and neither of the two would ever be freed.
TEST_F(Dialog, ASceneThatAsksIsNotKeptAliveByItsOpenBox) {
    auto* asking = eng::createAndInit(new CountedScene());
    eng::Director::getInstance()->replaceScene(asking);
    // One frame lets the swap take effect, so that the box opened next goes into this scene.
    step(1.0f / 60);
    showMessageBox("Go?", AlertHandler(asking, &CountedScene::onAnswer, nullptr), MT_YESNO);
    step(1.0f / 60);
    ASSERT_NE(box(), nullptr);
    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    step(1.0f / 60);
    EXPECT_EQ(CountedScene::alive, 0);
    EXPECT_EQ(box(), nullptr);
}

class TreatmentBackKey : public Dialog {
protected:
    void SetUp() override {
        Dialog::SetUp();
        EntityMgr::instance()->createPlayer();
        Tavrin::instance()->onStatusChanged(SCENE_GAME);
        step(1.0f / 60);
        Tavrin::instance()->getCurrentScene()->addChild(TestForm::create(WINDOW_GAME));
        step(1.0f / 60);
    }
};

TEST_F(TreatmentBackKey, AsksThenASecondPressDismisses) {
    pressBack();
    ASSERT_NE(box(), nullptr);
    auto* label = dynamic_cast<eng::ui::Text*>(find("Label_text"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Do you want to go home now?");
    // The second press closes the box without making a choice, so the scene stays as it was.
    pressBack();
    EXPECT_EQ(box(), nullptr);
    EXPECT_EQ(Tavrin::instance()->getCurrentSceneId(), SCENE_GAME);
}

TEST_F(TreatmentBackKey, YesGoesHome) {
    pressBack();
    advance(0.3f);
    tap(find("Button_yes"));
    // A yes/no box answers only once it has closed, so the wait covers the closing time and leaves
    // a little for the scene change.
    advance(0.35f);
    EXPECT_EQ(Tavrin::instance()->getCurrentSceneId(), SCENE_HOME);
}

}  // namespace

namespace {

class Prompts : public PromptTest {
protected:
    void SetUp() override {
        PromptTest::SetUp();
        scene = runScene();
        step(1.0f / 60);
    }
    // Needs a form that is not null; the tests assert that before their first lookup.
    Widget* find(Form* form, const char* name) const { return eng::ui::seekWidgetByName(form, name); }
    eng::Scene* scene = nullptr;
};

TEST_F(Prompts, LoadPromptShowsItsButtonAfterThreeSecondsAndLeadsOn) {
    Tavrin::instance()->onStatusChanged(SCENE_HOME);
    step(1.0f / 60);
    Form* load = UIFactory::instance()->showLoadMessageForm();
    ASSERT_NE(load, nullptr);
    // The factory returns the form unattached, and the caller has to add it to a scene to keep it.
    Tavrin::instance()->getCurrentScene()->addChild(load, 100);
    Widget* button = find(load, "Button_yes");
    ASSERT_NE(button, nullptr);
    // 2.9 s stays just short of the three seconds, and the next 0.4 s brings the total to 3.3 s,
    // so the button has to appear in between.
    advance(2.9f);
    EXPECT_FALSE(button->isVisible());
    advance(0.4f);
    EXPECT_TRUE(button->isVisible());
    eng::Scene* before = Tavrin::instance()->getCurrentScene();
    tap(button);
    EXPECT_EQ(Tavrin::instance()->getCurrentSceneId(), SCENE_HOME);
    advance(0.1f);
    EXPECT_EQ(Tavrin::instance()->getCurrentSceneId(), SCENE_SELECT_ROLE);
    // Only the address is compared; the old scene may be gone by now and must not be read through
    // this pointer.
    EXPECT_NE(Tavrin::instance()->getCurrentScene(), before);
}

TEST_F(Prompts, ExitPromptNoCloses) {
    Form* exit = UIFactory::instance()->showExitForm();
    ASSERT_NE(exit, nullptr);
    scene->addChild(exit);
    advance(0.5f);
    tap(find(exit, "Button_no"));
    advance(0.6f);
    EXPECT_EQ(UIManager::instance()->findForm(WINDOW_EXIT), nullptr);
    EXPECT_FALSE(eng::Director::getInstance()->isEndRequested());
}

TEST_F(Prompts, ExitPromptYesEnds) {
    Form* exit = UIFactory::instance()->showExitForm();
    ASSERT_NE(exit, nullptr);
    scene->addChild(exit);
    advance(0.5f);
    tap(find(exit, "Button_yes"));
    // The tap alone does not end the game; the request follows within the next 0.2 s.
    EXPECT_FALSE(eng::Director::getInstance()->isEndRequested());
    advance(0.2f);
    EXPECT_TRUE(eng::Director::getInstance()->isEndRequested());
    EXPECT_TRUE(logged("exit game is over  yes"));
}

}  // namespace
