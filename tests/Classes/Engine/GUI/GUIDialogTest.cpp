// The message box: the question form answers 1 or 0, the notice form answers nothing,
// a question is cut at 305 bytes (never inside a character), boxes stack and each
// answers its own caller, and a long message makes the box taller.
#include "tests/support/ScreenFixture.h"

#include "BaseCode/BaseGUI/ButtonTitle.h"
#include "BaseCode/BaseGUI/ModalLayer.h"
#include "Classes/Engine/GUI/GUIDialog.h"
#include "Platform/Scene/Label.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every test starts with the lobby as the main layer, so a box opens above a real screen and the
// tests can check that the lobby is still there after it closes.
class GUIDialogTest : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        openScreen(LayerMgr::kLobby);
    }
    // Passing a callback is what selects the question form. The callback holds a reference to
    // `answers`, so the caller's vector must outlive the box. A failed cast is only reported here,
    // as ASSERT cannot be used in a function that returns a value; null is then returned.
    GUIDialog* question(const std::string& text, std::vector<int>& answers) {
        auto* dialog = dynamic_cast<GUIDialog*>(
            g_layerMgr->showDialogBox(text, [&answers](int answer) { answers.push_back(answer); }));
        EXPECT_NE(dialog, nullptr);
        runSeconds(0.5f); // the appearance has ended: the fog answers taps
        return dialog;
    }
    // Reads the text the box really holds, after any cutting, rather than the text it was given.
    static std::string message(GUIDialog* dialog) {
        return dynamic_cast<platform::Text*>(dialog->getControl("txtMessage"))->getString();
    }
    // Taps the fog outside the box (a corner of the screen).
    void tapFog() {
        // Press and release land on the same point, each followed by a frame, so the press is
        // processed before the release arrives.
        director().dispatchTouch(platform::TouchPhase::Began, {20, 20});
        frames(1);
        director().dispatchTouch(platform::TouchPhase::Ended, {20, 20});
        frames(1);
    }
};

TEST_F(GUIDialogTest, EachFormAnswersItsButtonsAndTheFogThenCloses) {
    enum class Form { Question, Notice };
    struct Case {
        const char* name;
        Form form;
        int tag; // the button tapped, 0 for the fog
        std::vector<int> answers;
    };
    const Case cases[] = {
        {"confirm", Form::Question, GUIDialog::kTagConfirm, {1}},
        {"cancel", Form::Question, GUIDialog::kTagCancel, {0}},
        {"question fog", Form::Question, 0, {0}},
        {"close", Form::Notice, GUIDialog::kTagClose, {}},
        {"notice fog", Form::Notice, 0, {}},
    };
    // The cases share one lobby, so each box has to be fully closed before the next round opens
    // another.
    for (const Case& c : cases) {
        std::vector<int> answers;
        GUIDialog* dialog = c.form == Form::Question
                                ? question("Leave?", answers)
                                : dynamic_cast<GUIDialog*>(g_layerMgr->showDialogBox("Coming soon"));
        ASSERT_NE(dialog, nullptr) << c.name;
        // The question helper has already waited for the appearance to end; the notice, opened
        // directly, gets its wait here.
        runSeconds(0.5f);
        // The form's buttons: the question has confirm and cancel, the notice close.
        const bool question = c.form == Form::Question;
        // Both forms hold all three buttons and differ only in which are visible. From here
        // `question` is the local flag and hides the helper of the same name.
        EXPECT_EQ(dialog->getButton(GUIDialog::kTagConfirm)->isVisible(), question) << c.name;
        EXPECT_EQ(dialog->getButton(GUIDialog::kTagCancel)->isVisible(), question) << c.name;
        EXPECT_EQ(dialog->getButton(GUIDialog::kTagClose)->isVisible(), !question) << c.name;
        // Tag 0 means the fog, which relies on the real button tags not being 0.
        if (c.tag)
            tap(dialog->getButton(c.tag));
        else
            tapFog();
        runSeconds(0.5f);
        // A notice is never given the vector, so for those cases the list stays empty and the
        // closing checks below carry the test.
        EXPECT_EQ(answers, c.answers) << c.name;
        EXPECT_TRUE(layersOf(LayerMgr::kMessageBox).empty()) << c.name;
        EXPECT_EQ(g_layerMgr->getMainLayerId(), LayerMgr::kLobby) << c.name;
    }
}

// The first tap answers 1. Had any later input counted, the list would hold a second entry:
// another 1 from confirm, or a 0 from the fog or the back key. No time is run between the inputs
// beyond what the taps themselves take, so they arrive before the box is gone.
TEST_F(GUIDialogTest, TapsWhileTheBoxClosesAreIgnoredSoTheCallerGetsOneAnswer) {
    std::vector<int> answers;
    GUIDialog* dialog = question("Restart?", answers);
    tap(dialog->getButton(GUIDialog::kTagConfirm));
    tap(dialog->getButton(GUIDialog::kTagConfirm)); // the box is still there, shrinking
    tapFog();
    // Sent straight to this box rather than through the layer manager, so it reaches the box even
    // while it is closing.
    dialog->onBackKeyPress();
    runSeconds(0.5f);
    EXPECT_EQ(answers, std::vector<int>{1});
    EXPECT_TRUE(layersOf(LayerMgr::kMessageBox).empty());
}

TEST_F(GUIDialogTest, ATapOnTheBoxItselfIsNoTapOnTheFog) {
    std::vector<int> answers;
    GUIDialog* dialog = question("Leave?", answers);
    auto* box = dialog->getControl("imgDialog");
    // The box is expected to be at least 460 high, so its top edge lies 230 or more above the
    // centre and a point 120 above the centre is well inside it.
    const auto at = centreOf(box);
    director().dispatchTouch(platform::TouchPhase::Began, {at.x, at.y + 120});
    frames(1);
    director().dispatchTouch(platform::TouchPhase::Ended, {at.x, at.y + 120});
    runSeconds(0.5f);
    // Both checks are needed: the tap must neither answer the question nor close the box silently.
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(layersOf(LayerMgr::kMessageBox).size(), 1u);
}

// The limit counts bytes, not characters. With three-byte characters, 305 / 3 leaves 101 whole
// ones and 2 bytes over, so the cut goes back to 101 * 3 = 303.
TEST_F(GUIDialogTest, AQuestionShowsAtMost305BytesAndNeverHalfACharacter) {
    struct Case {
        const char* name;
        std::string text;
        size_t shown; // bytes of the question's message
    };
    const std::string ascii(400, 'a');
    std::string vietnamese; // "ế" is 3 bytes: 305 falls inside the 102nd
    // 120 characters of 3 bytes make 360 bytes, enough to pass the limit.
    for (int i = 0; i < 120; ++i)
        vietnamese += "ế";
    const Case cases[] = {
        {"short", "Bạn có muốn thoát?", std::string("Bạn có muốn thoát?").size()},
        {"exactly 305", std::string(305, 'b'), 305},
        {"ascii", ascii, 305},
        {"three-byte characters", vietnamese, 303},
    };
    for (const Case& c : cases) {
        std::vector<int> answers;
        GUIDialog* asked = question(c.text, answers);
        // Comparing with a prefix of the input also proves that nothing, such as an ellipsis, is
        // appended after the cut.
        EXPECT_EQ(message(asked), c.text.substr(0, c.shown)) << c.name;
        // The same text as a notice is shown whole.
        auto* told = dynamic_cast<GUIDialog*>(g_layerMgr->showDialogBox(c.text));
        ASSERT_NE(told, nullptr);
        EXPECT_EQ(message(told), c.text) << c.name;
        // Both boxes are closed without a tap. The question's callback refers to this round's
        // `answers`, so its box should be gone before the round ends.
        asked->hideGUI();
        told->hideGUI();
        runSeconds(0.5f);
    }
}

// The boxes are answered with different values, 1 above and 0 below, so an answer delivered to the
// wrong caller would show.
TEST_F(GUIDialogTest, StackedBoxesEachAnswerTheirOwnCaller) {
    std::vector<int> first, second;
    GUIDialog* lower = question("first", first);
    GUIDialog* upper = question("second", second);
    // The later box is drawn above the earlier one.
    auto* scene = director().getRunningScene();
    const auto& children = scene->getChildren();
    // Finds a layer's place among the scene's children by address; a layer that is not there gets
    // children.size().
    auto pos = [&](const BaseLayer* l) {
        for (size_t i = 0; i < children.size(); ++i)
            if (children[i].get() == l) return i;
        return children.size();
    };
    EXPECT_LT(pos(lower), pos(upper));
    tap(upper->getButton(GUIDialog::kTagConfirm));
    runSeconds(0.5f);
    EXPECT_EQ(second, std::vector<int>{1});
    // Closing the upper box must leave the lower one waiting, with nothing answered yet.
    EXPECT_TRUE(first.empty());
    tap(lower->getButton(GUIDialog::kTagCancel));
    runSeconds(0.5f);
    EXPECT_EQ(first, std::vector<int>{0});
    // Checked again because the lower box's answer must not reach the caller of the upper one.
    EXPECT_EQ(second, std::vector<int>{1});
}

TEST_F(GUIDialogTest, ALongMessageMakesTheBoxTallerAndStaysBetweenTitleAndButtons) {
    std::string longText;
    for (int i = 0; i < 14; ++i)
        longText += "Một dòng chữ khá dài cho hộp thoại này. ";
    // The short text checks the minimum height and the long one the growth; the order of title,
    // message and buttons must hold for both.
    for (const std::string& text : {std::string("Short."), longText}) {
        auto* dialog = dynamic_cast<GUIDialog*>(g_layerMgr->showDialogBox(text));
        ASSERT_NE(dialog, nullptr);
        runSeconds(0.5f);
        const auto box = dialog->getControl("imgDialog")->getBoundingBox();
        // Returns the lower left and upper right corners in world space, so that nodes can be
        // compared whatever parents they hang under.
        auto worldBox = [](platform::Node* n) {
            const auto s = n->getContentSize();
            const auto lo = n->convertToWorldSpace({0, 0});
            const auto hi = n->convertToWorldSpace({s.width, s.height});
            return std::pair{lo, hi};
        };
        auto [msgLo, msgHi] = worldBox(dialog->getControl("txtMessage"));
        auto [titleLo, titleHi] = worldBox(dialog->getControl("txtTitle"));
        auto [btnLo, btnHi] = worldBox(dialog->getButton(GUIDialog::kTagClose));
        // World y grows upwards: the top of the message must be below the bottom of the title, and
        // its bottom above the top of the close button.
        EXPECT_LT(msgHi.y, titleLo.y) << text.size();
        EXPECT_GT(msgLo.y, btnHi.y) << text.size();
        // 460 is the least height a box may have. A short message may leave it at that; the long
        // one must go beyond it.
        EXPECT_GE(box.size.height, 460.f);
        if (text == longText) {
            EXPECT_GT(box.size.height, 460.f);
        }
        dialog->hideGUI();
        runSeconds(0.5f);
    }
}

TEST_F(GUIDialogTest, ButtonTitlesAreOutlinedInTheColourOfTheirButtonsFace) {
    std::vector<int> answers;
    GUIDialog* dialog = question("Quit?", answers);
    ASSERT_NE(dialog, nullptr);
    // The close button is hidden in a question, yet its title exists and is styled too, so one box
    // is enough to check all three.
    const struct {
        int tag;
        platform::Color4B outline;
    } cases[] = {{GUIDialog::kTagConfirm, ButtonTitle::kOnLacquer},
                 {GUIDialog::kTagCancel, ButtonTitle::kOnWalnut},
                 {GUIDialog::kTagClose, ButtonTitle::kOnWalnut}};
    for (const auto& c : cases) {
        const platform::Label* title = dialog->getButton(c.tag)->getTitleRenderer();
        ASSERT_NE(title, nullptr) << c.tag;
        EXPECT_EQ(title->getOutlineColor(), c.outline) << c.tag;
        EXPECT_EQ(title->getOutlineWidth(), ButtonTitle::kOutlineWidth) << c.tag;
    }
}

} // namespace

namespace {

// The choice form (the "Solved" notice, layer 107 on the screen): the title and both
// buttons' titles as given, the close button hidden; the two buttons answer 1 and 2, the
// back key and the fog 0, each once, and the box closes.
TEST_F(GUIDialogTest, TheChoiceFormAnswersItsTwoButtonsAndClosesWithoutAChoice) {
    // The choice form reuses the confirm and cancel buttons of the question, but cancel answers 2
    // here instead of 0. That leaves 0 free to mean that the box was closed without a choice.
    const struct {
        const char* name;
        int tag; // the button tapped; 0 for the fog, -1 for the back key
        int answer;
    } cases[] = {{"first", GUIDialog::kTagConfirm, GUIDialog::kFirstChoice},
                 {"second", GUIDialog::kTagCancel, GUIDialog::kSecondChoice},
                 {"fog", 0, 0},
                 {"back key", -1, 0}};
    for (const auto& c : cases) {
        auto* dialog = dynamic_cast<GUIDialog*>(g_layerMgr->showSolvedNotice());
        ASSERT_NE(dialog, nullptr) << c.name;
        std::vector<int> answers;
        // The notice is already open at this point; this call fills in its texts and supplies the
        // callback that receives the answer.
        dialog->showChoice("Solved!", "Position 1\n1. C1+4", "Next", "A much longer second title",
                           [&answers](int answer) { answers.push_back(answer); });
        runSeconds(0.5f);
        EXPECT_EQ(dynamic_cast<platform::Text*>(dialog->getControl("txtTitle"))->getString(), "Solved!");
        EXPECT_EQ(message(dialog), "Position 1\n1. C1+4");
        platform::Button* first = dialog->getButton(GUIDialog::kTagConfirm);
        platform::Button* second = dialog->getButton(GUIDialog::kTagCancel);
        EXPECT_TRUE(first->isVisible() && second->isVisible()) << c.name;
        EXPECT_FALSE(dialog->getButton(GUIDialog::kTagClose)->isVisible()) << c.name;
        EXPECT_EQ(first->getTitleText(), "Next");
        EXPECT_EQ(second->getTitleText(), "A much longer second title");
        // One size for both titles, the long one within its button.
        EXPECT_FLOAT_EQ(first->getTitleRenderer()->getScale(), second->getTitleRenderer()->getScale());
        // The drawn width is the label's own width times its scale: a title 300 wide at scale 0.8
        // takes 240. As both titles share one scale, the long second title sets the size of the
        // short first one as well.
        EXPECT_LE(second->getTitleRenderer()->getContentSize().width * second->getTitleRenderer()->getScale(),
                  second->getContentSize().width);
        if (c.tag > 0)
            tap(dialog->getButton(c.tag));
        else if (c.tag == 0)
            tapFog();
        else
            g_layerMgr->backKey(g_layerMgr->getMainLayer());
        runSeconds(0.5f);
        // Comparing the whole list proves the callback ran exactly once, also for the two ways of
        // closing without a choice.
        EXPECT_EQ(answers, std::vector<int>{c.answer}) << c.name;
        EXPECT_EQ(g_layerMgr->topDialog(), nullptr) << c.name;
    }
}

} // namespace
