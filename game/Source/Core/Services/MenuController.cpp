/*
 * Builds the one controller that steers the menus from a fixed key table and the pad bindings the
 * players already have. SetUpMenuController adds the devices, sets the control count and then adds
 * the bindings; for the pads it calls PadBindings, which filters a player's control through
 * IsKeyboardOrPointerBinding. AnyMenuActionRose later polls the same range of actions on that
 * controller.
 */
#include "Core/Services/MenuController.h"

#include "Input/GameControl.h"
#include "Input/GameController.h"

namespace
{
constexpr int32_t kKeyboard = 0;
constexpr int32_t kPointer = 1;

struct SMenuKeys
{
    EMenuAction action;
    std::array<int32_t, 2> keys; // -1: none
};

constexpr std::array<SMenuKeys, kMenuActionCount> kMenuKeys{{
    {MENU_UP, {200, 17}},
    {MENU_DOWN, {208, 31}},
    {MENU_LEFT, {203, 30}},
    {MENU_RIGHT, {205, 32}},
    {MENU_ACCEPT, {28, 156}},
    {MENU_BACK, {1, -1}},
    {MENU_SHIFT, {54, -1}},
}};

// The player action whose pad bindings each menu action takes, in menu-action order.
constexpr std::array<uint32_t, 6> kPlayerActionOfMenuAction{0, 1, 2, 3, 8, 9};
} // namespace

bool IsKeyboardOrPointerBinding(const int32_t device, const int32_t code)
{
    if (device == kKeyboard)
    {
        return true;
    }
    // Pointer codes 2, 3 and those above 9 fail this test, so PadBindings keeps them along with
    // the pad bindings.
    return device == kPointer && (code == 0 || code == 1 || (code >= 4 && code <= 9));
}

std::vector<Corvath::SBinding> PadBindings(const Corvath::CGameController& player, const uint32_t action)
{
    std::vector<Corvath::SBinding> pads;
    if (const Corvath::SGameControl* const control = player.GetControl(action))
    {
        for (const Corvath::SBinding& binding : control->m_Bindings)
        {
            if (!IsKeyboardOrPointerBinding(binding.m_Device, binding.m_Code))
            {
                pads.push_back(binding);
            }
        }
    }
    return pads;
}

void SetUpMenuController(Corvath::CGameController& menu, const std::vector<Corvath::IInputDevice*>& devices,
                         const std::array<const Corvath::CGameController*, 4>& players)
{
    for (Corvath::IInputDevice* const device : devices)
    {
        menu.AddDevice(device);
    }
    menu.SetControlCount(kMenuActionCount);
    for (const SMenuKeys& entry : kMenuKeys)
    {
        for (const int32_t key : entry.keys)
        {
            if (key >= 0)
            {
                menu.AddBinding(entry.action, kKeyboard, key);
            }
        }
    }
    // All players' pads feed the same menu actions, so any of them can steer the screen.
    for (const Corvath::CGameController* const player : players)
    {
        if (player == nullptr)
        {
            continue;
        }
        // The index is the menu action and the entry is the player action: index 4, MENU_ACCEPT,
        // takes the pad bindings of player action 8. The table stops at six entries, so MENU_SHIFT
        // gets its key from kMenuKeys and no pad binding.
        for (uint32_t action = 0; action < kPlayerActionOfMenuAction.size(); ++action)
        {
            for (const Corvath::SBinding& binding : PadBindings(*player, kPlayerActionOfMenuAction[action]))
            {
                menu.AddBinding(action, binding.m_Device, binding.m_Code);
            }
        }
    }
}

bool AnyMenuActionRose(const Corvath::CGameController& menu)
{
    for (uint32_t action = 0; action < kMenuActionCount; ++action)
    {
        if (menu.GetTransition(action) > 0.0f)
        {
            return true;
        }
    }
    return false;
}
