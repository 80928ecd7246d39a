/*
 * Checks how BindMenuControls fills the menu pointer's lists from fixed keyboard and mouse inputs
 * plus selected bindings of up to four players. A pointer has directions, which move it or turn
 * its wheel, and buttons, and each owns an ordered list of device and code pairs. The table test
 * feeds in one player binding at a time, and the plain tests pin down the fixed lists, the popup
 * variant and the effect of a second call.
 */
#include "Menu/MainMenu/MenuControls.h"

#include "Input/GameControl.h"
#include "Input/GameController.h"
#include "Input/GamePointer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using Corvath::SBinding;
using Bindings = std::vector<SBinding>;

// The device index of the pad in these bindings; the rows below use 0 for the keyboard and 1 for
// the mouse.
constexpr int32_t kPad = 2;

// One player's binding and where the menu pointer takes it.
struct SBindingRow
{
    const char* name;
    // In the rows, 0 to 3 move, 4 to 7 aim, 8 confirms and 9 goes back.
    uint32_t playerAction;
    SBinding binding;
    bool isDirection; // else a button of the pointer's controller
    // An index among the directions or among the buttons, depending on the field above; the two
    // are counted separately.
    uint32_t pointerControl;
    // False means that the pointer's list must come out exactly as it does with no player at all.
    bool taken;
};

class BindMenuControlsTest : public testing::TestWithParam<SBindingRow>
{
protected:
    // Gives a reference into the pointer, which therefore has to outlive the result.
    const Bindings& Of(const Corvath::CGamePointer& pointer, bool direction, uint32_t control) const
    {
        return direction ? pointer.GetDirectionControl(control)->m_Bindings
                         : pointer.GetControl(control)->m_Bindings;
    }
};

TEST_P(BindMenuControlsTest, APlayersPadBindingsDriveThePointerAndTheFixedKeysStay)
{
    const SBindingRow& row = GetParam();
    Corvath::CGameController player;
    player.SetControlCount(20);
    player.AddBinding(row.playerAction, row.binding.m_Device, row.binding.m_Code);
    Corvath::CGamePointer pointer;
    // The player sits in the second place between nulls, so empty places must be skipped without
    // ending the search.
    BindMenuControls(pointer, {nullptr, &player, nullptr, nullptr}, false);
    // A second pointer without players supplies the fixed part, so the rows need not repeat the
    // fixed keys and stay right when those change.
    Corvath::CGamePointer fixedOnly;
    BindMenuControls(fixedOnly, {nullptr, nullptr, nullptr, nullptr}, false);

    Bindings expected = Of(fixedOnly, row.isDirection, row.pointerControl);
    if (row.taken)
    {
        // A player's binding comes after the fixed ones, and the comparison includes that order.
        expected.push_back(row.binding);
    }
    EXPECT_EQ(Of(pointer, row.isDirection, row.pointerControl), expected);
}

// A pad binding moves the pointer from both the move and the aim actions, and aiming up or down
// turns the wheel as well, which is why code 5 appears in two rows. A key bound to aiming turns
// the wheel only. Mouse bindings are not taken over at all: {1, 0}, for example, is already a
// fixed confirm input and would otherwise stand in the list twice.
INSTANTIATE_TEST_SUITE_P(
    Bindings, BindMenuControlsTest,
    testing::Values(
        SBindingRow{"PadUpMovesUp", 0, {kPad, 3}, true, Corvath::CGamePointer::POINTER_UP, true},
        SBindingRow{"PadAimUpMovesUp", 4, {kPad, 5}, true, Corvath::CGamePointer::POINTER_UP, true},
        SBindingRow{"PadDownMovesDown", 1, {kPad, 7}, true, Corvath::CGamePointer::POINTER_DOWN, true},
        SBindingRow{"PadLeftMovesLeft", 2, {kPad, 8}, true, Corvath::CGamePointer::POINTER_LEFT, true},
        SBindingRow{"PadAimRightMovesRight", 7, {kPad, 9}, true, Corvath::CGamePointer::POINTER_RIGHT, true},
        SBindingRow{
            "PadAimUpTurnsTheWheel", 4, {kPad, 5}, true, Corvath::CGamePointer::POINTER_RAISE_Z, true},
        SBindingRow{"KeyAimUpTurnsTheWheel", 4, {0, 17}, true, Corvath::CGamePointer::POINTER_RAISE_Z, true},
        SBindingRow{
            "MouseAimDownLeavesTheWheel", 5, {1, 6}, true, Corvath::CGamePointer::POINTER_LOWER_Z, false},
        SBindingRow{"KeyUpDoesNotMove", 0, {0, 17}, true, Corvath::CGamePointer::POINTER_UP, false},
        SBindingRow{"MouseAxisDoesNotMove", 0, {1, 7}, true, Corvath::CGamePointer::POINTER_UP, false},
        SBindingRow{"PadOkClicks", 8, {kPad, 0}, false, MENU_POINTER_CONFIRM, true},
        SBindingRow{"KeyFireDoesNotClick", 8, {0, 57}, false, MENU_POINTER_CONFIRM, false},
        SBindingRow{"MouseLeftIsNotAddedTwice", 8, {1, 0}, false, MENU_POINTER_CONFIRM, false},
        SBindingRow{"PadBackGoesBack", 9, {kPad, 1}, false, MENU_POINTER_BACK, true},
        SBindingRow{"MouseMiddleBackDoesNotGoBack", 9, {1, 2}, false, MENU_POINTER_BACK, false},
        SBindingRow{"KeyBackDoesNotGoBack", 9, {0, 14}, false, MENU_POINTER_BACK, false}),
    [](const testing::TestParamInfo<SBindingRow>& row) { return row.param.name; });

TEST(BindMenuControls, TheMouseAndTheArrowKeysMoveThePointerAndTheButtonsAreFixed)
{
    Corvath::CGamePointer pointer;
    // The empty braces stand for four null players, so only fixed bindings can appear.
    BindMenuControls(pointer, {}, false);
    EXPECT_EQ(pointer.GetDirectionControl(Corvath::CGamePointer::POINTER_UP)->m_Bindings,
              (Bindings{{1, 7}, {0, 200}}));
    EXPECT_EQ(pointer.GetDirectionControl(Corvath::CGamePointer::POINTER_DOWN)->m_Bindings,
              (Bindings{{1, 6}, {0, 208}}));
    EXPECT_EQ(pointer.GetDirectionControl(Corvath::CGamePointer::POINTER_LEFT)->m_Bindings,
              (Bindings{{1, 5}, {0, 203}}));
    EXPECT_EQ(pointer.GetDirectionControl(Corvath::CGamePointer::POINTER_RIGHT)->m_Bindings,
              (Bindings{{1, 4}, {0, 205}}));
    EXPECT_EQ(pointer.GetDirectionControl(Corvath::CGamePointer::POINTER_RAISE_Z)->m_Bindings,
              (Bindings{{1, 8}}));
    EXPECT_EQ(pointer.GetDirectionControl(Corvath::CGamePointer::POINTER_LOWER_Z)->m_Bindings,
              (Bindings{{1, 9}}));
    // The lookups below need these buttons to exist, so a wrong count ends the test.
    ASSERT_EQ(pointer.GetControlCount(), kMenuPointerButtons);
    // Codes 28 and 156 are also the whole list of MENU_POINTER_RETURN, so either key raises both
    // buttons while no popup is open.
    EXPECT_EQ(pointer.GetControl(MENU_POINTER_CONFIRM)->m_Bindings, (Bindings{{1, 0}, {0, 28}, {0, 156}}));
    EXPECT_EQ(pointer.GetControl(MENU_POINTER_BACK)->m_Bindings, (Bindings{{1, 1}, {0, 1}}));
    EXPECT_EQ(pointer.GetControl(MENU_POINTER_RETURN)->m_Bindings, (Bindings{{0, 28}, {0, 156}}));
    // Buttons 2 and 3 exist but have nothing bound to them.
    EXPECT_TRUE(pointer.GetControl(2)->m_Bindings.empty());
    EXPECT_TRUE(pointer.GetControl(3)->m_Bindings.empty());
}

TEST(BindMenuControls, WhileAPopupIsOpenReturnDoesNotClick)
{
    Corvath::CGamePointer pointer;
    BindMenuControls(pointer, {}, true);
    // The two keys are gone from the confirm button and remain on MENU_POINTER_RETURN. A popup can
    // thus read them without the same press also clicking what lies under the pointer.
    EXPECT_EQ(pointer.GetControl(MENU_POINTER_CONFIRM)->m_Bindings, (Bindings{{1, 0}}));
    EXPECT_EQ(pointer.GetControl(MENU_POINTER_RETURN)->m_Bindings, (Bindings{{0, 28}, {0, 156}}));
}

TEST(BindMenuControls, BindingAgainReplacesThePadsOfBefore)
{
    Corvath::CGameController player;
    player.SetControlCount(20);
    player.AddBinding(8, kPad, 0);
    Corvath::CGamePointer pointer;
    BindMenuControls(pointer, {&player, nullptr, nullptr, nullptr}, false);
    // The second call has to empty the lists before filling them. If it only appended, the pad's
    // {2, 0} would stay and the fixed inputs would appear twice.
    BindMenuControls(pointer, {nullptr, nullptr, nullptr, nullptr}, false);
    EXPECT_EQ(pointer.GetControl(MENU_POINTER_CONFIRM)->m_Bindings, (Bindings{{1, 0}, {0, 28}, {0, 156}}));
}

} // namespace
