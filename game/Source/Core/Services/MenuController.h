#pragma once

#include "Input/GameControl.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Corvath
{
class CGameController;
class IInputDevice;
} // namespace Corvath

// The actions of the controller that drives the start-up and splash screens.
enum EMenuAction : uint32_t
{
    MENU_UP = 0,
    MENU_DOWN = 1,
    MENU_LEFT = 2,
    MENU_RIGHT = 3,
    MENU_ACCEPT = 4,
    MENU_BACK = 5,
    MENU_SHIFT = 6,
};
inline constexpr uint32_t kMenuActionCount = 7;

// True for every keyboard binding (device 0) and for the pointer's (device 1) codes 0, 1 and 4 to 9.
bool IsKeyboardOrPointerBinding(int32_t device, int32_t code);
// The player's bindings of the action that are neither (a game pad's), in order; none for an action the
// player lacks.
std::vector<Corvath::SBinding> PadBindings(const Corvath::CGameController& player, uint32_t action);

// The menu controller on every input device: the arrow keys and W, S, A, D, Return and keypad Enter,
// Escape and right Shift; then the game-pad bindings of each player's directions, fire and back (player
// actions 0-3, 8 and 9), so that pads work in these screens. Null player controllers are skipped; a
// player's device numbers are the same list's.
void SetUpMenuController(Corvath::CGameController& menu, const std::vector<Corvath::IInputDevice*>& devices,
                         const std::array<const Corvath::CGameController*, 4>& players);

// True when any of the menu actions was pressed at the controller's last update.
bool AnyMenuActionRose(const Corvath::CGameController& menu);
