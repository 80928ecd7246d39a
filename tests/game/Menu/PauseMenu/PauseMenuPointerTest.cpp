/*
 * Binds a pointer from an owner's controller with BindPausePointer and compares the resulting
 * binding lists, then checks how a stored sensitivity is limited and turned into a pointer speed.
 * The owners are plain controllers with hand-made bindings and no devices attached, so the tests
 * deal in device indices and input codes alone. Two helpers read the lists back, one by direction
 * and one by button. The lists are compared whole, so a surplus binding or a changed order fails
 * as much as a missing one.
 */
#include "Menu/PauseMenu/PauseMenuPointer.h"

#include "Input/GameControl.h"
#include "Input/GameController.h"
#include "Input/GamePointer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using Bindings = std::vector<Corvath::SBinding>;

// The numbers agree with the order in which the pause menu's fixture adds its devices: keyboard,
// mouse, pad.
constexpr int32_t kKeyboard = 0;
constexpr int32_t kMouse = 1;
constexpr int32_t kPad = 2;

// Returns a copy of the list. A direction without a control gives an empty list, so the comparison
// fails with a readable difference instead of following a null pointer.
Bindings DirectionBindings(const Corvath::CGamePointer& pointer, uint32_t direction)
{
    const Corvath::SGameControl* const control = pointer.GetDirectionControl(direction);
    return control != nullptr ? control->m_Bindings : Bindings{};
}

Bindings ButtonBindings(const Corvath::CGamePointer& pointer, uint32_t button)
{
    // The qualified call takes the base class's lookup by control index, whatever the pointer
    // class declares under the same name.
    const Corvath::SGameControl* const control = pointer.Corvath::CGameController::GetControl(button);
    return control != nullptr ? control->m_Bindings : Bindings{};
}

TEST(PauseMenuPointerTest, AKeyboardAndMousePlayerSteersWithTheMouseAlone)
{
    Corvath::CGameController owner;
    owner.SetControlCount(20);
    // Action 0 lies on a keyboard key, yet the expected list for up has the mouse's input 7 alone.
    // Action 8 repeats the mouse's input 0, and the list for button 0 still has it once.
    owner.AddBinding(0, kKeyboard, 200);
    owner.AddBinding(4, kMouse, 7);
    owner.AddBinding(8, kMouse, 0);
    owner.AddBinding(9, kKeyboard, 1);
    Corvath::CGamePointer pointer;
    BindPausePointer(pointer, &owner, 7);
    EXPECT_EQ(pointer.GetControlCount(), 7u);
    EXPECT_EQ(DirectionBindings(pointer, Corvath::CGamePointer::POINTER_UP), (Bindings{{kMouse, 7}}));
    EXPECT_EQ(ButtonBindings(pointer, 0), (Bindings{{kMouse, 0}}));
    EXPECT_EQ(ButtonBindings(pointer, 1), (Bindings{{kMouse, 1}}));
    EXPECT_EQ(DirectionBindings(pointer, Corvath::CGamePointer::POINTER_RAISE_Z), (Bindings{{kMouse, 8}}))
        << "aim on the mouse turns the wheel with the wheel";
    EXPECT_EQ(DirectionBindings(pointer, Corvath::CGamePointer::POINTER_LOWER_Z), (Bindings{{kMouse, 9}}));
}

TEST(PauseMenuPointerTest, APadPlayersMoveAimOkAndBackDriveThePointer)
{
    Corvath::CGameController owner;
    owner.SetControlCount(20);
    // Actions 0 and 4 both feed up, so its list is the mouse's 7, then 1003, then 1011. Action 3
    // feeds right in the same way, after the mouse's 4.
    owner.AddBinding(0, kPad, 1003);
    owner.AddBinding(4, kPad, 1011);
    owner.AddBinding(5, kPad, 1010);
    owner.AddBinding(3, kPad, 1000);
    owner.AddBinding(8, kPad, 0);
    owner.AddBinding(9, kPad, 1);
    owner.AddBinding(9, kKeyboard, 14);
    Corvath::CGamePointer pointer;
    BindPausePointer(pointer, &owner, 7);
    EXPECT_EQ(DirectionBindings(pointer, Corvath::CGamePointer::POINTER_UP),
              (Bindings{{kMouse, 7}, {kPad, 1003}, {kPad, 1011}}));
    EXPECT_EQ(DirectionBindings(pointer, Corvath::CGamePointer::POINTER_RIGHT),
              (Bindings{{kMouse, 4}, {kPad, 1000}}));
    EXPECT_EQ(ButtonBindings(pointer, 0), (Bindings{{kMouse, 0}, {kPad, 0}}));
    EXPECT_EQ(ButtonBindings(pointer, 1), (Bindings{{kMouse, 1}, {kPad, 1}})) << "the keyboard is left out";
    // Pad input 1011 serves twice, for up and for raising z. The mouse's inputs 8 and 9 are
    // absent, unlike for the owner above who aims with the mouse.
    EXPECT_EQ(DirectionBindings(pointer, Corvath::CGamePointer::POINTER_RAISE_Z), (Bindings{{kPad, 1011}}));
    EXPECT_EQ(DirectionBindings(pointer, Corvath::CGamePointer::POINTER_LOWER_Z), (Bindings{{kPad, 1010}}));
}

TEST(PauseMenuPointerTest, RebindingReplacesTheLastOwnersBindings)
{
    Corvath::CGameController pad;
    pad.SetControlCount(20);
    pad.AddBinding(8, kPad, 0);
    Corvath::CGamePointer pointer;
    BindPausePointer(pointer, &pad, 7);
    // A null owner is allowed and leaves the mouse's own binding. The pad's button from the first
    // call must be gone, so a bind has to clear the lists before it fills them.
    BindPausePointer(pointer, nullptr, 7);
    EXPECT_EQ(ButtonBindings(pointer, 0), (Bindings{{kMouse, 0}}));
}

struct SSensitivityRow
{
    const char* name;
    float given;
    float usable;
};

class UsableSensitivityTest : public testing::TestWithParam<SSensitivityRow>
{
};

TEST_P(UsableSensitivityTest, IsHeldToTheSlidersRange)
{
    EXPECT_FLOAT_EQ(UsableSensitivity(GetParam().given), GetParam().usable);
    // The speed is nine tenths of the limited value, not of the given one: 9.0 is held to 5.05 and
    // gives 4.545, while 0 is raised to 0.05 and gives 0.045, so the pointer never stands still.
    EXPECT_FLOAT_EQ(PausePointerSpeed(GetParam().given), 0.9f * GetParam().usable);
}

// The range runs from 0.05 to 5.05, and infinity ends at the top like any large value.
// Not-a-number compares false with both limits, so it needs a case of its own and becomes 2.5.
INSTANTIATE_TEST_SUITE_P(
    Values, UsableSensitivityTest,
    testing::Values(SSensitivityRow{"InRange", 2.55f, 2.55f}, SSensitivityRow{"Zero", 0.0f, 0.05f},
                    SSensitivityRow{"Negative", -1.0f, 0.05f}, SSensitivityRow{"AboveFast", 9.0f, 5.05f},
                    SSensitivityRow{"Infinite", INFINITY, 5.05f}, SSensitivityRow{"NotANumber", NAN, 2.5f}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
