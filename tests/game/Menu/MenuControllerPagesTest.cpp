/*
 * Tests the page on which a player binds actions to keys, mouse and pad buttons, by firing its
 * buttons and then feeding raw input codes to fake devices over a number of frames. A binding is a
 * pair of device index and input code, and each action holds an ordered list of them. The buttons
 * start a capture that reads the next press, and the tests compare the player's lists, the row
 * texts and the stored settings afterwards. The capture works by frames, so the lengths of presses
 * and pauses matter.
 */
#include "MenuFixture.h"

#include "Menu/MainMenu/MenuControllerPages.h"

#include "Interface/Control/Dialog.h"
#include "Interface/Control/StaticText.h"
#include "Interface/ControlCodes.h"

#include <string>
#include <vector>

namespace
{

using Bindings = std::vector<Corvath::SBinding>;

// Player 1's controller on the fixture's keyboard (0), mouse (1) and pad (2), with its 20 actions.
class MenuControllerPagesTest : public MenuFixture
{
protected:
    // The players get their actions and devices before the base set-up, after which the menu
    // exists. The order of the devices gives the indices used in the bindings: keyboard 0, mouse
    // 1, pad 2. Firing the first controller button then opens the setup page for player 1.
    void SetUp() override
    {
        for (Corvath::CGameController& player : m_Players)
        {
            player.SetControlCount(20);
            for (Corvath::IInputDevice* const device : {&m_Keyboard, &m_Mouse, &m_Pad})
            {
                player.AddDevice(device);
            }
        }
        MenuFixture::SetUp();
        m_Menu->ShowPage(PAGE_CONTROLS);
        Pages().GetControllerButton(0)->FireEvent(Corvath::kButtonCode, 0);
    }
    CControllerPages& Pages() { return *m_Menu->GetControllerPages(); }
    // Returns a copy, so a result stays as it was when later frames change the bindings.
    Bindings Of(uint32_t action) { return m_Players[0].GetControl(action)->m_Bindings; }
    std::string Row(uint32_t action) { return Pages().GetBindingText(action).GetText(); }
    // Pressed for a few frames, then let go for a few.
    void Press(FakeInputDevice& device, int32_t code)
    {
        // The code stands as the device's pressed input until -1 clears it. Both phases last
        // several frames because the page notices presses and releases only while frames run.
        device.SetActiveInput(code);
        Frames(3);
        device.SetActiveInput(-1);
        Frames(3);
    }
    // Set All and Auto Set do not take input at once, so their tests let these frames pass before
    // each press. The tests of a single Set button press straight away.
    void WaitOutTheDelay() { Frames(15); }
};

TEST_F(MenuControllerPagesTest, ControllerOneShowsItsPageWithEveryRowNoneAndNotComplete)
{
    EXPECT_EQ(m_Menu->GetVisiblePage(), PAGE_CONTROLLER_SETUP);
    EXPECT_EQ(Pages().GetSelected(), &m_Players[0]);
    EXPECT_EQ(Row(0), "<0xFFFF0000>None");
    EXPECT_EQ(Pages().GetBindingText(0).GetIcon(), nullptr);
    EXPECT_FALSE(Pages().ShowsComplete());
}

TEST_F(MenuControllerPagesTest, SetAllBindsTheRequiredActionsInTurnAndLeavesTheHotKeys)
{
    Pages().GetSetAllButton()->FireEvent(Corvath::kButtonCode, 0);
    EXPECT_STREQ(Pages().GetDialogLine(1)->GetText(), "<0xFFAAAAAA>Move Up");
    // Actions 0 to 10 are the required ones, asked for in order. Each gets its own code, action 3
    // for example 103, so a skipped or doubled step would show up in the lists.
    for (int32_t action = 0; action < 11; ++action)
    {
        WaitOutTheDelay();
        Press(m_Keyboard, 100 + action);
    }
    EXPECT_FALSE(Pages().IsCapturing());
    EXPECT_FALSE(Pages().GetDialog()->IsVisible());
    for (uint32_t action = 0; action < 11; ++action)
    {
        SCOPED_TRACE(action);
        EXPECT_EQ(Of(action), (Bindings{{0, 100 + static_cast<int32_t>(action)}}));
    }
    // Action 11 is the first hot key. It stays unbound, and the page still counts as complete.
    EXPECT_EQ(Row(11), "<0xFFFF0000>None");
    EXPECT_EQ(Row(0), "<0xFFAAAAAA>Keyboard 100");
    EXPECT_TRUE(Pages().ShowsComplete());
}

TEST_F(MenuControllerPagesTest, AKeyHeldThroughTwoStepsBindsTheFirstOnly)
{
    Pages().GetSetAllButton()->FireEvent(Corvath::kButtonCode, 0);
    WaitOutTheDelay();
    m_Keyboard.SetActiveInput(57);
    // Far longer than the delay, so only the missing release can keep the second step from taking
    // the key as well.
    Frames(40);
    EXPECT_EQ(Of(0), (Bindings{{0, 57}}));
    EXPECT_TRUE(Of(1).empty());
    m_Keyboard.SetActiveInput(-1);
    Frames(2);
    WaitOutTheDelay();
    // Only after the release and a fresh delay does the second action accept a press.
    Press(m_Keyboard, 58);
    EXPECT_EQ(Of(1), (Bindings{{0, 58}}));
}

TEST_F(MenuControllerPagesTest, AKeyAndAPadButtonTogetherBindThePads)
{
    Pages().GetSetButton(8)->FireEvent(Corvath::kButtonCode, 0);
    // Both inputs are set before any frame runs, so the page sees them together. The pad wins
    // although the keyboard has the lower device index.
    m_Keyboard.SetActiveInput(28);
    m_Pad.SetActiveInput(3);
    Frames(2);
    m_Keyboard.SetActiveInput(-1);
    m_Pad.SetActiveInput(-1);
    Frames(2);
    EXPECT_EQ(Of(8), (Bindings{{2, 3}}));
}

TEST_F(MenuControllerPagesTest, SetOnAWorkingActionAddsABindingShownInTurnAndFocusesItsSetAgain)
{
    m_Players[0].SetBinding(4, 1, 7);
    Pages().GetSetButton(4)->FireEvent(Corvath::kButtonCode, 0);
    EXPECT_STREQ(Pages().GetDialogLine(1)->GetText(), "<0xFFAAAAAA>Aim Up");
    Press(m_Keyboard, 23);
    // The new binding goes behind the old one, which keeps its first place.
    EXPECT_EQ(Of(4), (Bindings{{1, 7}, {0, 23}}));
    EXPECT_TRUE(Pages().GetSetButton(4)->IsFocused());

    std::vector<std::string> shown;
    // The row shows one binding at a time and changes between them, so two looks 60 frames apart
    // must catch both. Sorting makes the result independent of which came first.
    for (int second = 0; second < 2; ++second)
    {
        Frames(60);
        shown.push_back(Row(4));
    }
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"<0xFFAAAAAA>Keyboard 23", "<0xFFAAAAAA>Mouse 7"}));
}

// A pad's button count and the lists that Auto Set must give to actions 8, 9 and 10.
struct SPadRow
{
    const char* name;
    int32_t buttons;
    Bindings ok;
    Bindings back;
    Bindings start;
};

class AutoSetPadTest : public MenuControllerPagesTest, public testing::WithParamInterface<SPadRow>
{
};

TEST_P(AutoSetPadTest, GivesThePadLayoutForItsButtonCount)
{
    m_Pad.SetButtonCount(GetParam().buttons);
    // A leftover binding on an action the pad layout does not use; Auto Set has to remove it.
    m_Players[0].SetBinding(12, 0, 3);
    Pages().GetAutoSetButton()->FireEvent(Corvath::kButtonCode, 0);
    WaitOutTheDelay();
    // The press only tells which device to lay out. Its code 5 has no influence on the result.
    Press(m_Pad, 5);
    EXPECT_EQ(Of(8), GetParam().ok);
    EXPECT_EQ(Of(9), GetParam().back);
    EXPECT_EQ(Of(10), GetParam().start);
    // These directions are the same whatever the button count is.
    EXPECT_EQ(Of(0), (Bindings{{2, 1003}}));
    EXPECT_EQ(Of(7), (Bindings{{2, 1004}, {2, 1006}}));
    EXPECT_TRUE(Of(12).empty());
}

// Buttons go in pairs, the even code to action 8 and the odd one to action 9, and the next two
// after the pairs go to action 10. With six buttons that is 0 and 2, 1 and 3, then 4 and 5. Twelve
// buttons give four pairs and 8 and 9, leaving 10 and 11 out.
INSTANTIATE_TEST_SUITE_P(
    Pads, AutoSetPadTest,
    testing::Values(SPadRow{"Four", 4, {{2, 0}}, {{2, 1}}, {{2, 2}, {2, 3}}},
                    SPadRow{"Six", 6, {{2, 0}, {2, 2}}, {{2, 1}, {2, 3}}, {{2, 4}, {2, 5}}},
                    SPadRow{"Eight", 8, {{2, 0}, {2, 2}, {2, 4}}, {{2, 1}, {2, 3}, {2, 5}}, {{2, 6}, {2, 7}}},
                    SPadRow{"Twelve",
                            12,
                            {{2, 0}, {2, 2}, {2, 4}, {2, 6}},
                            {{2, 1}, {2, 3}, {2, 5}, {2, 7}},
                            {{2, 8}, {2, 9}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuControllerPagesTest, AutoSetByAMouseClickGivesTheKeyboardAndMouseLayout)
{
    Pages().GetAutoSetButton()->FireEvent(Corvath::kButtonCode, 0);
    EXPECT_STREQ(Pages().GetDialogLine(0)->GetText(), "<0xFFAAAAAA>Push a key on the");
    WaitOutTheDelay();
    // A press on the mouse alone is enough to fill in keyboard bindings too, as the two share one
    // layout.
    Press(m_Mouse, 0);
    EXPECT_EQ(Of(0), (Bindings{{0, 200}, {0, 17}}));
    EXPECT_EQ(Of(4), (Bindings{{1, 7}, {0, 23}}));
    EXPECT_EQ(Of(10), (Bindings{{1, 2}, {0, 28}, {0, 1}}));
    EXPECT_EQ(Of(11), (Bindings{{0, 2}}));
    EXPECT_EQ(Of(16), (Bindings{{0, 7}}));
    EXPECT_EQ(Of(17), (Bindings{{0, 18}}));
    EXPECT_EQ(Of(18), (Bindings{{0, 16}}));
    EXPECT_TRUE(Pages().ShowsComplete());
}

TEST_F(MenuControllerPagesTest, ACaptureTakesThePointerOffTheInterfaceAndPutsItBack)
{
    ASSERT_EQ(m_Menu->GetInterface().GetPointerCount(), 1u);
    Pages().GetSetButton(0)->FireEvent(Corvath::kButtonCode, 0);
    // The pointer leaves the interface when a frame has run, not necessarily inside the button's
    // event; its return below is likewise given one more frame.
    Frame();
    EXPECT_EQ(m_Menu->GetInterface().GetPointerCount(), 0u);
    Press(m_Keyboard, 200);
    Frame();
    EXPECT_EQ(m_Menu->GetInterface().GetPointerCount(), 1u);
}

TEST_F(MenuControllerPagesTest, ClearOfThePageLeavesEveryRowNoneAndThePointerItsFixedBindings)
{
    m_Players[0].SetBinding(8, 2, 0);
    // Puts the pad binding on the pointer first, so there is something for the clearing to take
    // away.
    m_Menu->BindMenuControls();
    Pages().GetClearAllButton()->FireEvent(Corvath::kButtonCode, 0);
    for (uint32_t action = 0; action < 19; ++action)
    {
        EXPECT_EQ(Row(action), "<0xFFFF0000>None") << action;
    }
    EXPECT_FALSE(Pages().ShowsComplete());
    const Corvath::CGamePointer& pointer = m_Menu->GetPointer();
    for (uint32_t control = 0; control < pointer.GetControlCount(); ++control)
    {
        for (const Corvath::SBinding& binding : pointer.GetControl(control)->m_Bindings)
        {
            // Device 2 is the pad. Clearing the player must also rebuild the pointer's lists, or
            // the pad would go on clicking.
            EXPECT_NE(binding.m_Device, 2) << "control " << control;
        }
    }
}

TEST_F(MenuControllerPagesTest, AnUnpluggedFirstBindingShowsUnpluggedAndIsNotComplete)
{
    for (uint32_t action = 0; action < 11; ++action)
    {
        m_Players[0].SetBinding(action, 0, 30);
    }
    // No device 5 was added to the player. All other required actions are bound, so this one alone
    // keeps the page from being complete.
    m_Players[0].SetBinding(0, 5, 1);
    // The bindings were changed behind the page's back, so it must be told to rebuild its rows.
    Pages().RefreshBindingDisplay();
    EXPECT_EQ(Row(0), "<0xFFFF0000>Unplugged");
    EXPECT_FALSE(Pages().ShowsComplete());
}

TEST_F(MenuControllerPagesTest, LeavingWritesTheControllerOnceAlsoUnchanged)
{
    m_Players[0].SetBinding(3, 0, 205);
    m_Menu->GetBackButton(PAGE_CONTROLLER_SETUP)->FireEvent(Corvath::kButtonCode, 0);
    EXPECT_EQ(m_Menu->GetVisiblePage(), PAGE_CONTROLS);
    EXPECT_EQ(m_Settings->writes, 1);
    // The arguments are the action and the place in its list, so this is the first binding of
    // action 3.
    EXPECT_EQ(m_Settings->written.m_Controllers[0].Device(3, 0), 0);
    EXPECT_EQ(m_Settings->written.m_Controllers[0].Code(3, 0), 205);
}

TEST_F(MenuControllerPagesTest, ClosingTheMenuOnThePageStoresTheController)
{
    m_Players[0].SetBinding(2, 0, 203);
    // Destroying the menu is the only thing done here, so the write has to come from the teardown
    // itself.
    m_Menu.reset();
    EXPECT_EQ(m_Settings->writes, 1);
    EXPECT_EQ(m_Settings->written.m_Controllers[0].Code(2, 0), 203);
}

TEST_F(MenuControllerPagesTest, ACaptureIsSilent)
{
    m_Sounds.clear();
    Pages().GetSetButton(0)->FireEvent(Corvath::kButtonCode, 0);
    // Drops whatever the button's own event played, leaving only the sounds of the captured press.
    m_Sounds.clear();
    // This is the mouse button that otherwise clicks in the menu, so a pointer still at work would
    // be heard.
    Press(m_Mouse, 0);
    EXPECT_TRUE(m_Sounds.empty());
}

} // namespace
