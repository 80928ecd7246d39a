/*
 * Checks the menu's popups: how each kind looks, how it closes, and which question hears the
 * answer. A test opens a popup over a page with a RecordingQuestion, presses one of its buttons or
 * makes a secondary click, and compares the answers noted. The rules covered are one popup at a
 * time on a page, a short delay before a join can be abandoned, and an element remembered until
 * the answer. The last test covers the narrowing of typed text to ASCII.
 */
#include "MenuFixture.h"

#include "Interface/Control/StaticText.h"
#include "Menu/MainMenu/MenuControls.h"

#include "Input/GameControl.h"
#include "Interface/ControlCodes.h"

#include <string>
#include <vector>

namespace
{

// Notes the answers it is given.
class RecordingQuestion : public IMenuQuestion
{
public:
    void OnTextInput(const std::string& text) override { answers.push_back("text " + text); }
    void OnConfirmed() override { answers.push_back("confirmed"); }
    void OnConfirmCancelled() override { answers.push_back("cancelled"); }
    void OnOverwrite() override { answers.push_back("overwrite"); }
    void OnJoinAbandoned() override { answers.push_back("join abandoned"); }

    // The answers are kept in the order heard, so a comparison also catches one that is missing,
    // doubled or unexpected.
    std::vector<std::string> answers;
};

class MenuPopupsTest : public MenuFixture
{
protected:
    CMenuPopups& Popups() { return m_Menu->GetPopups(); }
    Corvath::IFrame* Title() { return m_Menu->GetPage(PAGE_TITLE); }

    void Press(EMenuPopup kind, size_t button)
    {
        const Corvath::CPopup::SItem* const item = Popups().Get(kind)->GetItem(button);
        ASSERT_NE(item, nullptr);
        // The answer is handled within this call, so tests can check the result without running a
        // frame.
        item->m_Button->FireEvent(Corvath::kButtonCode, 0);
    }

    RecordingQuestion m_Question;
};

struct SLookRow
{
    const char* name;
    EMenuPopup kind;
    float width;
    // This is a lower bound, while the width must match exactly.
    float height;
    std::vector<std::string> captions;
    bool input;
};

class PopupLookTest : public MenuFixture, public testing::WithParamInterface<SLookRow>
{
};

TEST_P(PopupLookTest, HasItsSizeButtonsAndInputField)
{
    const Corvath::CPopup& popup = *m_Menu->GetPopups().Get(GetParam().kind);
    EXPECT_FLOAT_EQ(popup.GetWidth(), GetParam().width);
    // The toolkit lays the popup's height out to fit its message, field and buttons.
    EXPECT_GE(popup.GetHeight(), GetParam().height);
    EXPECT_EQ(popup.IsInputShown(), GetParam().input);
    ASSERT_EQ(popup.GetItemCount(), GetParam().captions.size());
    for (size_t i = 0; i < popup.GetItemCount(); ++i)
    {
        const auto* const label =
            dynamic_cast<const Corvath::CStaticText*>(popup.GetItem(i)->m_Button->GetChild(0));
        // The caption is expected as the button's first child, and the cast gives null if that
        // child is not a text.
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetText(), GetParam().captions[i]);
        // Each button's id equals its place in the row, so 0 is the first button from the left of
        // the captions.
        EXPECT_EQ(popup.GetItem(i)->m_Id, static_cast<int32_t>(i));
    }
    // A closed popup has no parent; opening it over a page attaches it there.
    EXPECT_EQ(popup.GetParent(), nullptr) << "made closed";
}

// The overwrite popup is the widest and has a red first caption. The new profile popup has an
// input field but no Cancel, so its buttons offer no way out except Ok.
INSTANTIATE_TEST_SUITE_P(
    Popups, PopupLookTest,
    testing::Values(
        SLookRow{"Notice", MENU_POPUP_NOTICE, 15.0f, 3.0f, {"<0xFFAAAAAA>Ok"}, false},
        SLookRow{"Progress", MENU_POPUP_PROGRESS, 15.0f, 3.0f, {"<0xFFAAAAAA>Cancel"}, false},
        SLookRow{"Confirmation",
                 MENU_POPUP_CONFIRMATION,
                 15.0f,
                 3.0f,
                 {"<0xFFAAAAAA>Ok", "<0xFFAAAAAA>Cancel"},
                 false},
        SLookRow{"Overwrite",
                 MENU_POPUP_OVERWRITE,
                 25.0f,
                 3.0f,
                 {"<0xFFFF0000>Overwrite", "<0xFFAAAAAA>Cancel"},
                 false},
        SLookRow{
            "TextInput", MENU_POPUP_TEXT_INPUT, 15.0f, 3.5f, {"<0xFFAAAAAA>Ok", "<0xFFAAAAAA>Cancel"}, true},
        SLookRow{"NewProfile", MENU_POPUP_NEW_PROFILE, 15.0f, 3.5f, {"<0xFFAAAAAA>Ok"}, true}),
    [](const testing::TestParamInfo<SLookRow>& row) { return row.param.name; });

TEST_F(MenuPopupsTest, ASecondaryClickClosesEachPopupButTheNewProfileOneWithoutAnAnswer)
{
    // The new profile popup is left out of this list because a secondary click must not close it.
    for (const EMenuPopup kind : {MENU_POPUP_TEXT_INPUT, MENU_POPUP_CONFIRMATION, MENU_POPUP_OVERWRITE,
                                  MENU_POPUP_PROGRESS, MENU_POPUP_NOTICE})
    {
        SCOPED_TRACE(kind);
        Popups().Open(kind, Title(), "a question", &m_Question);
        ASSERT_TRUE(Popups().IsOpen(kind));
        RightClick();
        EXPECT_FALSE(Popups().IsOpen(kind));
        // The click is used up by the popup and does not reach the page below.
        EXPECT_EQ(m_Menu->GetVisiblePage(), PAGE_TITLE);
    }
    // One question served all five rounds, so a single stray answer in any of them would show
    // here.
    EXPECT_TRUE(m_Question.answers.empty()) << "closed without an answer";
}

TEST_F(MenuPopupsTest, APageShowsOnePopupAtATimeAndTheFirstKeepsItsQuestion)
{
    RecordingQuestion second;
    Popups().Open(MENU_POPUP_CONFIRMATION, Title(), "Delete?", &m_Question);
    // The second popup is refused because the page already has one, and its question must not
    // replace the first.
    Popups().Open(MENU_POPUP_NOTICE, Title(), "Note", &second);
    EXPECT_FALSE(Popups().IsOpen(MENU_POPUP_NOTICE));
    EXPECT_EQ(Popups().GetPendingQuestion(), &m_Question);
    Press(MENU_POPUP_CONFIRMATION, 0);
    EXPECT_EQ(m_Question.answers, (std::vector<std::string>{"confirmed"}));
}

TEST_F(MenuPopupsTest, ASecondaryClickOnAPageWithAPopupClosesThePopupAndLeavesThePage)
{
    m_Menu->ShowPage(PAGE_OPTIONS);
    Popups().Open(MENU_POPUP_NOTICE, m_Menu->GetPage(PAGE_OPTIONS), "Something went wrong.", nullptr);
    RightClick();
    EXPECT_FALSE(Popups().IsOpen(MENU_POPUP_NOTICE));
    // Without a popup the same click would count as Back and leave this page.
    EXPECT_EQ(m_Menu->GetVisiblePage(), PAGE_OPTIONS);
}

TEST_F(MenuPopupsTest, TheNewProfilePopupStaysOpenAtASecondaryClickAndThePageStays)
{
    m_Menu->ShowPage(PAGE_OPTIONS);
    Popups().Open(MENU_POPUP_NEW_PROFILE, m_Menu->GetPage(PAGE_OPTIONS), "New Profile", nullptr);
    RightClick();
    EXPECT_TRUE(Popups().IsOpen(MENU_POPUP_NEW_PROFILE));
    EXPECT_EQ(m_Menu->GetVisiblePage(), PAGE_OPTIONS);
}

TEST_F(MenuPopupsTest, EachAnswerGoesToTheQuestionThatOpenedThePopup)
{
    struct SAnswer
    {
        EMenuPopup kind;
        size_t button;
        std::vector<std::string> heard;
    };
    // Cancel is reported only for a confirmation. Cancelling an overwrite or a text input is
    // silent, and so is the Ok of a notice.
    const SAnswer answers[] = {
        {MENU_POPUP_CONFIRMATION, 0, {"confirmed"}},
        {MENU_POPUP_CONFIRMATION, 1, {"cancelled"}},
        {MENU_POPUP_OVERWRITE, 0, {"overwrite"}},
        {MENU_POPUP_OVERWRITE, 1, {}},
        {MENU_POPUP_TEXT_INPUT, 0, {"text name"}},
        {MENU_POPUP_TEXT_INPUT, 1, {}},
        {MENU_POPUP_NOTICE, 0, {}},
    };
    for (const SAnswer& answer : answers)
    {
        SCOPED_TRACE(std::to_string(answer.kind) + " button " + std::to_string(answer.button));
        // Each row gets a fresh question, so answers from earlier rows cannot mix in.
        RecordingQuestion question;
        // The last argument fills the input field before anything is typed. It is passed for every
        // kind, but only the text input sends it back, as "text name".
        Popups().Open(answer.kind, Title(), "a question", &question, nullptr, u"name");
        Press(answer.kind, answer.button);
        EXPECT_FALSE(Popups().IsOpen(answer.kind));
        EXPECT_EQ(question.answers, answer.heard);
    }
}

TEST_F(MenuPopupsTest, AProgressCancelSoonAfterAJoinBeganKeepsTheJoin)
{
    Popups().OpenJoinProgress(Title(), "Joining", &m_Question);
    m_Time.Advance(0.1);
    // Advancing the time has no effect on the menu until the clock is updated from it.
    m_Clock.Update();
    Press(MENU_POPUP_PROGRESS, 0);
    // The popup closes even when the cancel comes too early; only the question is not told. The
    // limit lies between the 0.1 seconds here and the 0.3 seconds below.
    EXPECT_FALSE(Popups().IsOpen(MENU_POPUP_PROGRESS));
    EXPECT_TRUE(m_Question.answers.empty());

    Popups().OpenJoinProgress(Title(), "Joining", &m_Question);
    m_Time.Advance(0.3);
    m_Clock.Update();
    Press(MENU_POPUP_PROGRESS, 0);
    EXPECT_EQ(m_Question.answers, (std::vector<std::string>{"join abandoned"}));
}

TEST_F(MenuPopupsTest, AProgressCancelOfSomethingOtherThanAJoinAbandonsNothing)
{
    Popups().Open(MENU_POPUP_PROGRESS, Title(), "Downloading", &m_Question);
    // A full second is well past the delay for joins, so the silence comes from using Open in
    // place of OpenJoinProgress.
    m_Time.Advance(1.0);
    m_Clock.Update();
    Press(MENU_POPUP_PROGRESS, 0);
    EXPECT_TRUE(m_Question.answers.empty());
}

TEST_F(MenuPopupsTest, ThePendingElementIsForgottenAfterTheAnswerUnlessKeptForOneMore)
{
    // The popups only remember this pointer, so any frame will do as the element.
    Corvath::IFrame* const row = m_Menu->GetTitleButtons()[2];
    Popups().Open(MENU_POPUP_CONFIRMATION, Title(), "Delete?", &m_Question, row);
    EXPECT_EQ(Popups().GetPendingElement(), row);
    Press(MENU_POPUP_CONFIRMATION, 1);
    EXPECT_EQ(Popups().GetPendingElement(), nullptr);

    Popups().Open(MENU_POPUP_CONFIRMATION, Title(), "Delete?", &m_Question, row);
    // This has to come before the press, because the answer would otherwise clear the element. It
    // holds for one answer only.
    Popups().KeepPending();
    Press(MENU_POPUP_CONFIRMATION, 0);
    EXPECT_EQ(Popups().GetPendingElement(), row) << "kept past the first answer";
    // This popup is opened without an element of its own, and its answer uses up the one that was
    // kept.
    Popups().Open(MENU_POPUP_NOTICE, Title(), "That row cannot be deleted.", nullptr);
    Press(MENU_POPUP_NOTICE, 0);
    EXPECT_EQ(Popups().GetPendingElement(), nullptr) << "forgotten after the next";
}

TEST_F(MenuPopupsTest, TheMessageTakesTheNormalColourAndTheInputItsText)
{
    Popups().Open(MENU_POPUP_TEXT_INPUT, Title(), "Computer Name", &m_Question, nullptr, u"Hangar");
    EXPECT_EQ(Popups().Get(MENU_POPUP_TEXT_INPUT)->GetMessage(), "<0xFFAAAAAA>Computer Name");
    // Ok is pressed without typing, so the answer is the text the field was opened with.
    Press(MENU_POPUP_TEXT_INPUT, 0);
    EXPECT_EQ(m_Question.answers, (std::vector<std::string>{"text Hangar"}));
}

TEST_F(MenuPopupsTest, WhileAPopupIsOpenReturnIsNoLongerThePointersClick)
{
    // Looks through the bindings of the pointer's confirm control for the Return key. It is called
    // anew for each check because the bindings change as popups open and close.
    const auto confirmHasReturn = [this]()
    {
        for (const Corvath::SBinding& binding :
             m_Menu->GetPointer().GetControl(MENU_POINTER_CONFIRM)->m_Bindings)
        {
            if (binding == Corvath::SBinding{0, kReturn})
            {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(confirmHasReturn());
    Popups().Open(MENU_POPUP_NOTICE, Title(), "Note", nullptr);
    // The binding follows the popup's state when a frame runs, so a frame is needed after opening
    // and again after closing.
    Frame();
    EXPECT_FALSE(confirmHasReturn());
    Press(MENU_POPUP_NOTICE, 0);
    Frame();
    EXPECT_TRUE(confirmHasReturn());
}

TEST(NarrowInput, KeepsAsciiAndMarksEverythingElse)
{
    EXPECT_EQ(NarrowInput(u"Ship 7"), "Ship 7");
    // Each character outside ASCII becomes one question mark, so the text keeps its length: five
    // characters go in and five come out.
    EXPECT_EQ(NarrowInput(u"K\u00f6ln\u4e2d"), "K?ln?");
    EXPECT_EQ(NarrowInput(u""), "");
}

} // namespace
