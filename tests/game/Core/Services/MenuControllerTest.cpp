/*
 * Covers how the menu's own controller is put together and how its presses are seen. The first
 * tests take the helpers alone: which bindings count as keyboard or pointer buttons, and which of
 * a player's bindings are left once those are removed. The fixture then gives four player
 * controllers their bindings, lets SetUpMenuController join them with the fixed menu keys, and
 * inspects the result. The last test drives fake devices through Update to see when an action
 * rises.
 */
#include "FakeInputDevice.h"

#include "Core/Services/MenuController.h"

#include "Input/GameControl.h"
#include "Input/GameController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace
{

using Corvath::CGameController;
using Corvath::SBinding;

// These numbers match the positions in the device list that the fixture passes to
// SetUpMenuController: keyboard, mouse, pad. Device 3, used bare in some rows, is treated like a
// pad.
constexpr int32_t kKeyboard = 0;
constexpr int32_t kPointer = 1;
constexpr int32_t kPad = 2;

struct SBindingCase
{
    int32_t device;
    int32_t code;
    bool keyboardOrPointer;
};

TEST(MenuControllerTest, KeyboardAndPointerButtonsAreTheBindingsPadsDoNotShare)
{
    // Every keyboard code tried counts, even 0. On the pointer, codes 0, 1, 4 and 9 count, while
    // 2, 3 and 10 do not and are therefore handled like pad inputs.
    const SBindingCase cases[] = {
        {kKeyboard, 1, true}, {kKeyboard, 200, true}, {kKeyboard, 0, true}, {kPointer, 0, true},
        {kPointer, 1, true},  {kPointer, 2, false},   {kPointer, 3, false}, {kPointer, 4, true},
        {kPointer, 9, true},  {kPointer, 10, false},  {kPad, 0, false},     {kPad, 5, false},
        {3, 1, false},
    };
    for (const SBindingCase& c : cases)
    {
        EXPECT_EQ(IsKeyboardOrPointerBinding(c.device, c.code), c.keyboardOrPointer)
            << "device " << c.device << " code " << c.code;
    }
}

TEST(MenuControllerTest, PadBindingsKeepAnActionsPadInputsInOrderAndNothingElse)
{
    CGameController player;
    // Gives the player actions 0 to 2, so action 40 in the table below lies out of range and must
    // yield an empty list.
    player.SetControlCount(3);
    // Action 0 mixes every kind; action 1 has keyboard and pointer buttons only; action 2 none.
    for (const SBinding& binding : {SBinding{kPad, 7}, SBinding{kKeyboard, 200}, SBinding{kPointer, 2},
                                    SBinding{kPointer, 4}, SBinding{3, 1}, SBinding{kPad, 0}})
    {
        player.AddBinding(0, binding.m_Device, binding.m_Code);
    }
    player.AddBinding(1, kKeyboard, 28);
    player.AddBinding(1, kPointer, 0);
    // The first row expects the order in which the bindings were added, with keyboard 200 and
    // pointer 4 taken out: pad 7, pointer 2, device 3 code 1, pad 0.
    const struct
    {
        const char* name;
        uint32_t action;
        std::vector<SBinding> pads;
    } rows[] = {
        {"mixed kinds", 0, {{kPad, 7}, {kPointer, 2}, {3, 1}, {kPad, 0}}},
        {"keyboard and pointer buttons only", 1, {}},
        {"no bindings", 2, {}},
        {"an action the player lacks", 40, {}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PadBindings(player, row.action), row.pads);
    }
}

// The control is dereferenced unchecked, so the action must be below the controller's control
// count. A match needs both device and code to be equal.
bool HasBinding(const CGameController& controller, uint32_t action, int32_t device, int32_t code)
{
    const std::vector<SBinding>& bindings = controller.GetControl(action)->m_Bindings;
    return std::find(bindings.begin(), bindings.end(), SBinding{device, code}) != bindings.end();
}

class MenuControllerSetUp : public ::testing::Test
{
protected:
    MenuControllerSetUp()
    {
        for (CGameController& player : m_Players)
        {
            // Makes room for actions 0 to 19 before a test adds bindings; the highest one bound
            // below is 10.
            player.SetControlCount(20);
        }
    }

    // The tests add the players' bindings before calling this, as this is where the menu
    // controller takes them over.
    void SetUpMenu(const std::array<const CGameController*, 4>& players)
    {
        SetUpMenuController(m_Menu, {&m_Keyboard, &m_Mouse, &m_Pad}, players);
    }

    std::array<const CGameController*, 4> AllPlayers() const
    {
        return {&m_Players[0], &m_Players[1], &m_Players[2], &m_Players[3]};
    }

    // The devices are declared before m_Menu, so they are destroyed after the controller that was
    // given their addresses.
    FakeInputDevice m_Keyboard;
    FakeInputDevice m_Mouse;
    FakeInputDevice m_Pad;
    std::array<CGameController, 4> m_Players;
    CGameController m_Menu;
};

TEST_F(MenuControllerSetUp, TheMenuKeysAreBoundOnTheKeyboard)
{
    // An empty initializer gives four null players, which leaves just the fixed keys in the menu
    // controller. The lists below can therefore be compared whole, order included.
    SetUpMenu({});
    ASSERT_EQ(m_Menu.GetControlCount(), kMenuActionCount);
    ASSERT_EQ(m_Menu.GetDeviceCount(), 3u);
    struct SKeys
    {
        uint32_t action;
        std::vector<SBinding> bindings;
    };
    const SKeys expected[] = {
        {MENU_UP, {{kKeyboard, 200}, {kKeyboard, 17}}},
        {MENU_DOWN, {{kKeyboard, 208}, {kKeyboard, 31}}},
        {MENU_LEFT, {{kKeyboard, 203}, {kKeyboard, 30}}},
        {MENU_RIGHT, {{kKeyboard, 205}, {kKeyboard, 32}}},
        {MENU_ACCEPT, {{kKeyboard, 28}, {kKeyboard, 156}}},
        {MENU_BACK, {{kKeyboard, 1}}},
        {MENU_SHIFT, {{kKeyboard, 54}}},
    };
    for (const SKeys& keys : expected)
    {
        EXPECT_EQ(m_Menu.GetControl(keys.action)->m_Bindings, keys.bindings) << "action " << keys.action;
    }
}

// Player actions 0 to 3 feed up, down, left and right, 8 feeds accept and 9 feeds back. Actions 4,
// 7 and 10 are not taken, and neither are keyboard or pointer buttons on 8 and 9. Each row uses a
// binding of its own, so finding it in the menu tells which row it came from.
TEST_F(MenuControllerSetUp, PadBindingsOfThePlayersDirectionsFireAndBackJoinTheMenuActions)
{
    struct SPlayerBinding
    {
        size_t player;
        uint32_t playerAction;
        SBinding binding;
        uint32_t menuAction; // kMenuActionCount: not taken
    };
    const SPlayerBinding cases[] = {
        {0, 0, {kPad, 10}, MENU_UP},
        {1, 1, {kPad, 11}, MENU_DOWN},
        {2, 2, {kPad, 12}, MENU_LEFT},
        {3, 3, {kPad, 13}, MENU_RIGHT},
        {0, 8, {kPad, 0}, MENU_ACCEPT},
        {3, 9, {kPad, 1}, MENU_BACK},
        {0, 8, {kPointer, 2}, MENU_ACCEPT}, // the wheel is not a pointer button
        {0, 8, {kKeyboard, 57}, kMenuActionCount},
        {0, 9, {kPointer, 1}, kMenuActionCount},
        {1, 4, {kPad, 14}, kMenuActionCount},
        {1, 7, {kPad, 15}, kMenuActionCount},
        {2, 10, {kPad, 16}, kMenuActionCount},
    };
    for (const SPlayerBinding& c : cases)
    {
        m_Players[c.player].AddBinding(c.playerAction, c.binding.m_Device, c.binding.m_Code);
    }
    SetUpMenu(AllPlayers());
    for (const SPlayerBinding& c : cases)
    {
        // Looks at every menu action, so a binding that also landed in a wrong one is caught. For
        // kMenuActionCount the comparison is false on each pass, meaning the binding must appear
        // nowhere.
        for (uint32_t action = 0; action < kMenuActionCount; ++action)
        {
            EXPECT_EQ(HasBinding(m_Menu, action, c.binding.m_Device, c.binding.m_Code),
                      action == c.menuAction)
                << "player " << c.player << " action " << c.playerAction << " code " << c.binding.m_Code
                << " menu action " << action;
        }
    }
}

TEST_F(MenuControllerSetUp, AMissingPlayerControllerIsSkipped)
{
    m_Players[1].AddBinding(8, kPad, 3);
    SetUpMenu({nullptr, &m_Players[1], nullptr, nullptr});
    EXPECT_TRUE(HasBinding(m_Menu, MENU_ACCEPT, kPad, 3));
    // Three are the two fixed accept keys, 28 and 156, plus the pad button of the one player
    // present.
    EXPECT_EQ(m_Menu.GetControl(MENU_ACCEPT)->m_Bindings.size(), 3u);
}

struct SPressCase
{
    const char* what;
    int32_t device; // 0 keyboard, 2 pad
    int32_t code;
    bool rises;
};

TEST_F(MenuControllerSetUp, APressOfAMenuKeyOrOfThePadsFireButtonRisesAnAction)
{
    m_Players[0].AddBinding(8, kPad, 0);
    SetUpMenu(AllPlayers());
    const SPressCase cases[] = {
        {"Escape", kKeyboard, 1, true},
        {"Return", kKeyboard, 28, true},
        {"keypad Enter", kKeyboard, 156, true},
        {"right Shift", kKeyboard, 54, true},
        {"W", kKeyboard, 17, true},
        {"pad fire", kPad, 0, true},
        {"space", kKeyboard, 57, false},
        {"unbound pad button", kPad, 7, false},
    };
    float now = 0.0f;
    for (const SPressCase& c : cases)
    {
        FakeInputDevice& device = c.device == kPad ? m_Pad : m_Keyboard;
        // An update with everything released comes first. It lets the controller see the previous
        // row's release, so the press that follows counts as a new one.
        m_Menu.Update(now += 0.1f, 0.1f);
        ASSERT_FALSE(AnyMenuActionRose(m_Menu)) << c.what;
        device.Set(c.code, 1.0f);
        m_Menu.Update(now += 0.1f, 0.1f);
        EXPECT_EQ(AnyMenuActionRose(m_Menu), c.rises) << c.what;
        // Held on, it rose only once.
        m_Menu.Update(now += 0.1f, 0.1f);
        EXPECT_FALSE(AnyMenuActionRose(m_Menu)) << c.what << " held";
        device.Set(c.code, 0.0f);
    }
}

} // namespace
