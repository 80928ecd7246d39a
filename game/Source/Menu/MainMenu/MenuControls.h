#pragma once

#include <array>
#include <cstdint>

namespace Corvath
{
class CGameController;
class CGamePointer;
} // namespace Corvath

// The buttons of the menu pointer's own controller.
enum EMenuPointerButton : uint32_t
{
    MENU_POINTER_CONFIRM = 0, // the primary button: clicks
    MENU_POINTER_BACK = 1,    // the secondary button: presses the page's Back
    MENU_POINTER_RETURN = 4,
};
inline constexpr uint32_t kMenuPointerButtons = 5;

// (Re)binds the menu pointer. The mouse and the arrow keys move it, the left button clicks, the right
// button and Escape go back; Return and keypad Enter click too, except while a popup is open, which takes
// Return itself. Then every pad binding of the players: their directions and aims move the pointer, Ok
// clicks and Back goes back; and a player's aim axes on a pad turn the wheel. Null players are skipped.
void BindMenuControls(Corvath::CGamePointer& pointer,
                      const std::array<const Corvath::CGameController*, 4>& players, bool popupOpen);
