/*
 * Tests popups from creation to answer: the button row's layout, opening on a screen, closing by
 * button, key or controller, and the optional text input. MakePopup builds a parentless popup and
 * registers a handler that appends each closing result to m_Results. CPopup::Open then places it
 * on m_Screen, where a second one is refused while the first is open. Typed characters go through
 * m_Device, which is installed as the text event sink for the fixture's lifetime.
 */
#include "ControlFixture.h"

#include "Input/TextDevice.h"
#include "Interface/Container.h"
#include "Interface/Control/Dialog.h"
#include "Interface/Control/EditableText.h"
#include "Interface/Control/Popup.h"
#include "Interface/ControlCodes.h"
#include "Interface/PopupDesc.h"
#include "System/TextEventSink.h"

#include <string>
#include <vector>

namespace
{

using namespace Corvath;

class PopupTest : public ControlFixture
{
protected:
    PopupTest() { SetTextEventSink(&m_Device); }
    ~PopupTest() override
    {
        // The interface goes first, while the text device its frames may depend on is still alive;
        // members of this class would otherwise be destroyed before the base's interface. The sink
        // is cleared next so that it does not point at a dead device.
        m_Interface.reset();
        SetTextEventSink(nullptr);
    }

    // An id of -1 makes a button answer with its index, as the second button of {10, -1} does with
    // 1. The popup stays without a parent until it is opened.
    CPopup* MakePopup(const std::vector<int32_t>& ids, bool input = false, int32_t lines = 1,
                      float width = 12.0f)
    {
        SPopupDesc desc;
        desc.m_Text = "Quit the game?";
        for (const int32_t id : ids)
        {
            desc.m_Buttons.push_back({id, "button", "BUTTON"});
        }
        desc.m_InputShown = input ? 1 : 0;
        desc.m_InputLines = lines;
        auto* const popup = dynamic_cast<CPopup*>(Factory().CreatePopup(&desc, nullptr, 0.0f, width, 10.0f));
        EXPECT_NE(popup, nullptr);
        popup->AddHandler(kPopupCode, POPUP_CLOSED, &PopupTest::Closed, this);
        return popup;
    }
    // The character is fed to the device and not to a frame, so the test also covers the way to
    // whichever field has the focus.
    void Type(uint32_t character) { m_Device.FireTextEvent(character, kTextEventType, TEXT_EVENT_CHARACTER); }

    CTextDevice m_Device;
    // This initialiser needs the base's interface, so the base constructor must already have made
    // it.
    IFrame* m_Screen = Factory().CreateContainer(m_Interface.get(), 0.0f, 0.0f, 30.0f, 20.0f);
    std::vector<SPopupResult> m_Results;

private:
    static bool Closed(IFrame*, SEvent, void* parameter, void* user)
    {
        // The result is copied because the handler only borrows it for the length of the call. The
        // user pointer leads back to the test, as a static function has no object of its own.
        static_cast<PopupTest*>(user)->m_Results.push_back(*static_cast<const SPopupResult*>(parameter));
        return false;
    }
};

TEST_F(PopupTest, ButtonsShareTheRowWithEqualGaps)
{
    struct SRowCase
    {
        size_t buttons;
        std::vector<float> centres;
        float width;
    };
    // The row is 12 wide. Three buttons are 12 / 3 - 0.25 = 3.75 wide and leave 0.75 for four gaps
    // of 0.1875, so the first centre is -6 + 0.1875 + 1.875. One or two buttons stop at a width of
    // 4; two leave 4 for three gaps, which puts the first at -6 + 4 / 3 + 2 = -8 / 3.
    const SRowCase cases[] = {
        {3, {-3.9375f, 0.0f, 3.9375f}, 3.75f},
        {1, {0.0f}, 4.0f},
        {2, {-8.0f / 3.0f, 8.0f / 3.0f}, 4.0f},
    };
    for (const SRowCase& c : cases)
    {
        SCOPED_TRACE(c.buttons);
        CPopup* const popup = MakePopup(std::vector<int32_t>(c.buttons, -1));
        ASSERT_EQ(popup->GetItemCount(), c.buttons);
        for (size_t i = 0; i < c.buttons; ++i)
        {
            EXPECT_NEAR(popup->GetItem(i)->m_Button->GetX(), c.centres[i], 1e-5f) << i;
            EXPECT_FLOAT_EQ(popup->GetItem(i)->m_Button->GetWidth(), c.width);
            EXPECT_EQ(popup->GetItem(i)->m_Button->GetParent(), popup->GetDialog()->GetClientFrame());
        }
        EXPECT_EQ(popup->GetItem(c.buttons), nullptr);
        EXPECT_FLOAT_EQ(popup->GetHeight(), popup->GetDialog()->GetHeight());
    }
}

TEST_F(PopupTest, APressedButtonClosesThePopupWithItsResult)
{
    CPopup* const popup = MakePopup({10, -1});
    CPopup::Open(m_Screen, popup);
    EXPECT_EQ(popup->GetParent(), m_Screen);
    popup->GetItem(1)->m_Button->FireEvent(kButtonCode, 0);
    EXPECT_EQ(popup->GetParent(), nullptr);
    ASSERT_EQ(m_Results.size(), 1u);
    EXPECT_EQ(m_Results[0].m_Id, 1);
    // Closing only detaches the popup, so the same one can be opened again and give another
    // answer.
    CPopup::Open(m_Screen, popup);
    popup->GetItem(0)->m_Button->FireEvent(kButtonCode, 0);
    ASSERT_EQ(m_Results.size(), 2u);
    EXPECT_EQ(m_Results[1].m_Id, 10);
}

TEST_F(PopupTest, ReturnPressesTheFirstButtonUnlessTheInputTakesSeveralLines)
{
    struct SReturnCase
    {
        const char* name;
        size_t buttons;
        bool input;
        int32_t lines;
        bool closes;
    };
    // Return closes the popup through its first button, so without buttons it has no effect. In a
    // field of several lines it belongs to the text. The answer carries the typed letter only when
    // the input is shown, and never the return character.
    const SReturnCase cases[] = {
        {"no input", 2, false, 1, true},
        {"one-line input", 2, true, 1, true},
        {"multi-line input", 2, true, 3, false},
        {"no buttons", 0, false, 1, false},
    };
    for (const SReturnCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Results.clear();
        CPopup* const popup = MakePopup(std::vector<int32_t>(c.buttons, -1), c.input, c.lines);
        CPopup::Open(m_Screen, popup);
        ASSERT_EQ(popup->GetParent(), m_Screen);
        Type('a');
        Type(13);
        EXPECT_EQ(popup->GetParent() == nullptr, c.closes);
        if (c.closes)
        {
            ASSERT_EQ(m_Results.size(), 1u);
            EXPECT_EQ(m_Results[0].m_Id, 0);
            EXPECT_EQ(m_Results[0].m_Text, c.input ? u"a" : u"");
        }
        // Popups that Return did not close are still on the screen and would keep the next case's
        // popup from opening.
        popup->RemoveFromParent();
    }
}

TEST_F(PopupTest, ConfirmPressesTheFirstButtonAndBackTheLast)
{
    for (const uint32_t action : {static_cast<uint32_t>(ACTION_CONFIRM), static_cast<uint32_t>(ACTION_BACK)})
    {
        m_Results.clear();
        CPopup* const popup = MakePopup({5, 6, 7});
        CPopup::Open(m_Screen, popup);
        EXPECT_TRUE(Controller(popup, CONTROLLER_RELEASED, action));
        ASSERT_EQ(m_Results.size(), 1u);
        // The three ids differ from their indexes, so the answer shows which button was pressed: 5
        // is the first and 7 the last.
        EXPECT_EQ(m_Results[0].m_Id, action == ACTION_CONFIRM ? 5 : 7);
    }
    CPopup* const silent = MakePopup({});
    CPopup::Open(m_Screen, silent);
    // Without buttons the release is still reported as handled, but nothing can be answered and
    // the popup stays open.
    EXPECT_TRUE(Controller(silent, CONTROLLER_RELEASED, ACTION_BACK));
    EXPECT_EQ(silent->GetParent(), m_Screen);
}

TEST_F(PopupTest, APopupOpensOnlyWhereNoModalChildIsOpen)
{
    CPopup* const first = MakePopup({-1});
    CPopup* const second = MakePopup({-1});
    Watch(first, kPopupCode, POPUP_OPENED);
    Watch(second, kPopupCode, POPUP_OPENED);
    CPopup::Open(m_Screen, first);
    CPopup::Open(m_Screen, first);
    CPopup::Open(m_Screen, second);
    EXPECT_EQ(second->GetParent(), nullptr);
    // Opening the same popup twice raises one event, and the refused second popup raises none.
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"popu 1"});
    EXPECT_TRUE(first->GetDialog()->IsFocused());
}

TEST_F(PopupTest, AShownInputTakesTheFocusAndTheEditText)
{
    CPopup* const popup = MakePopup({-1}, true);
    popup->SetEditText(u"Pilot");
    // Setting the text puts the caret behind its last character, which is why the typed mark lands
    // at the end.
    EXPECT_EQ(popup->GetInputField()->GetCaret(), 5u);
    CPopup::Open(m_Screen, popup);
    EXPECT_TRUE(popup->GetInputField()->IsFocused());
    EXPECT_TRUE(popup->GetInputField()->IsVisible());
    Type('!');
    EXPECT_EQ(popup->GetInputField()->GetContents(), u"Pilot!");
}

TEST_F(PopupTest, TheClientWidthSetsTheDialogsClientAndTheButtonRow)
{
    CPopup* const popup = MakePopup({-1, -1, -1});
    popup->SetClientWidth(15.0f);
    const IFrame* const client = popup->GetDialog()->GetClientFrame();
    EXPECT_FLOAT_EQ(client->GetWidth(), 15.0f);
    EXPECT_FLOAT_EQ(popup->GetWidth(), popup->GetDialog()->GetWidth());
    // Three buttons of 5 - 0.25 in 15: gaps of 0.1875, the first centred at 2.375 + 0.1875 - 7.5.
    EXPECT_NEAR(popup->GetItem(0)->m_Button->GetX(), -4.9375f, 1e-5f);
    EXPECT_FLOAT_EQ(popup->GetItem(0)->m_Button->GetWidth(), 4.75f);
    // The client must follow a smaller width as well as a larger one.
    popup->SetClientWidth(9.0f);
    EXPECT_FLOAT_EQ(client->GetWidth(), 9.0f);
}

TEST_F(PopupTest, AMaskedInputShowsStarsButAnswersWithTheTextAsTyped)
{
    CPopup* const popup = MakePopup({-1}, true);
    popup->SetEditText(u"s3cret");
    popup->SetInputMasked(true);
    EXPECT_TRUE(popup->IsInputMasked());
    EXPECT_EQ(popup->GetInputField()->GetShownText(), u"******");
    // Masking changes only what is shown. The contents stay readable, so the stars never replace
    // the answer.
    EXPECT_EQ(popup->GetInputField()->GetContents(), u"s3cret");
    popup->SetInputMasked(false);
    EXPECT_FALSE(popup->IsInputMasked());
    EXPECT_EQ(popup->GetInputField()->GetShownText(), u"s3cret");
}

TEST_F(PopupTest, TheDialogSlotDecidesTheLookOfAPopupsDialog)
{
    CPopup* const popup = MakePopup({-1});
    EXPECT_NE(dynamic_cast<CWireframeDialog*>(popup->GetDialog()), nullptr);
}

} // namespace
