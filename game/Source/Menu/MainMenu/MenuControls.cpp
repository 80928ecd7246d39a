/*
 * Rebuilds the menu pointer's bindings: fixed mouse and keyboard inputs first, then whatever the
 * players' controllers add. The fixed step clears the old bindings and sets the number of buttons,
 * so it has to run before the others, which only add. Null players are skipped, which leaves the
 * fixed inputs working with no controller at all. Because each call starts afresh, it can be
 * repeated when a popup opens or closes or a player's bindings change.
 */
#include "Menu/MainMenu/MenuControls.h"

#include "Core/Services/MenuController.h"

#include "Input/GameControl.h"
#include "Input/GamePointer.h"

namespace
{
constexpr int32_t kKeyboard = 0;
constexpr int32_t kMouse = 1;

// Mouse inputs.
constexpr int32_t kLeftButton = 0;
constexpr int32_t kRightButton = 1;
constexpr int32_t kPlusX = 4;
constexpr int32_t kMinusX = 5;
constexpr int32_t kMinusY = 6;
constexpr int32_t kPlusY = 7;
constexpr int32_t kPlusZ = 8;
constexpr int32_t kMinusZ = 9;

// Keys.
constexpr int32_t kEscape = 1;
constexpr int32_t kReturn = 28;
constexpr int32_t kKeypadEnter = 156;
constexpr int32_t kUp = 200;
constexpr int32_t kLeft = 203;
constexpr int32_t kRight = 205;
constexpr int32_t kDown = 208;

// Player actions.
constexpr uint32_t kPlayerOk = 8;
constexpr uint32_t kPlayerBack = 9;
constexpr uint32_t kPlayerAimUp = 4;
constexpr uint32_t kPlayerAimDown = 5;

struct SPointerDirection
{
    Corvath::CGamePointer::EDirection direction;
    int32_t mouse;
    int32_t key;         // -1: none
    uint32_t playerMove; // the player's move and aim actions that drive it
    uint32_t playerAim;
};

// Each row joins the inputs for one direction. Up, for example, takes mouse input 7, key 200 and
// the player's actions 0 and 4; the aim action is the move action plus 4 in each row.
constexpr SPointerDirection kDirections[] = {
    {Corvath::CGamePointer::POINTER_UP, kPlusY, kUp, 0, 4},
    {Corvath::CGamePointer::POINTER_DOWN, kMinusY, kDown, 1, 5},
    {Corvath::CGamePointer::POINTER_LEFT, kMinusX, kLeft, 2, 6},
    {Corvath::CGamePointer::POINTER_RIGHT, kPlusX, kRight, 3, 7},
};

void BindFixedInputs(Corvath::CGamePointer& pointer, const bool popupOpen)
{
    pointer.ClearAllBindings();
    for (const SPointerDirection& entry : kDirections)
    {
        pointer.SetBinding(entry.direction, entry.mouse);
        pointer.AddBinding(entry.direction, kKeyboard, entry.key);
    }
    pointer.SetBinding(Corvath::CGamePointer::POINTER_RAISE_Z, kPlusZ);
    pointer.SetBinding(Corvath::CGamePointer::POINTER_LOWER_Z, kMinusZ);

    // The buttons have to exist before anything is bound to them, so the count is set ahead of the
    // bindings below.
    pointer.SetControlCount(kMenuPointerButtons);
    for (uint32_t button = 0; button < kMenuPointerButtons; ++button)
    {
        pointer.ClearBindings(button);
    }
    // The qualified name selects the base class's AddBinding, which takes a button index; the
    // pointer's own takes a direction.
    pointer.Corvath::CGameController::AddBinding(MENU_POINTER_CONFIRM, kMouse, kLeftButton);
    pointer.Corvath::CGameController::AddBinding(MENU_POINTER_BACK, kMouse, kRightButton);
    pointer.Corvath::CGameController::AddBinding(MENU_POINTER_BACK, kKeyboard, kEscape);
    pointer.Corvath::CGameController::AddBinding(MENU_POINTER_RETURN, kKeyboard, kReturn);
    pointer.Corvath::CGameController::AddBinding(MENU_POINTER_RETURN, kKeyboard, kKeypadEnter);
    // The interface reads only the pointer's buttons, so the keys that confirm must be on the primary one.
    if (!popupOpen)
    {
        // With a popup open, Return and keypad Enter reach only MENU_POINTER_RETURN; otherwise
        // each drives both buttons.
        pointer.Corvath::CGameController::AddBinding(MENU_POINTER_CONFIRM, kKeyboard, kReturn);
        pointer.Corvath::CGameController::AddBinding(MENU_POINTER_CONFIRM, kKeyboard, kKeypadEnter);
    }
}

void AddPadBindings(Corvath::CGamePointer& pointer, const Corvath::CGameController& player)
{
    for (const SPointerDirection& entry : kDirections)
    {
        for (const uint32_t action : {entry.playerMove, entry.playerAim})
        {
            for (const Corvath::SBinding& binding : PadBindings(player, action))
            {
                pointer.AddBinding(entry.direction, binding.m_Device, binding.m_Code);
            }
        }
    }
    for (const Corvath::SBinding& binding : PadBindings(player, kPlayerOk))
    {
        pointer.Corvath::CGameController::AddBinding(MENU_POINTER_CONFIRM, binding.m_Device, binding.m_Code);
    }
    for (const Corvath::SBinding& binding : PadBindings(player, kPlayerBack))
    {
        // Back takes neither keyboard nor mouse inputs from a player. One with mouse button 1 and
        // key 29 on action 9 adds nothing here, and the fixed right button and Escape remain.
        if (binding.m_Device != kKeyboard && binding.m_Device != kMouse)
        {
            pointer.Corvath::CGameController::AddBinding(MENU_POINTER_BACK, binding.m_Device, binding.m_Code);
        }
    }
}

// A player's aim up and down turn the wheel, when the aim is not on the mouse.
void AddWheelBindings(Corvath::CGamePointer& pointer, const Corvath::CGameController& player)
{
    const std::pair<uint32_t, Corvath::CGamePointer::EDirection> wheel[] = {
        {kPlayerAimUp, Corvath::CGamePointer::POINTER_RAISE_Z},
        {kPlayerAimDown, Corvath::CGamePointer::POINTER_LOWER_Z},
    };
    for (const auto& [action, direction] : wheel)
    {
        // Only the first binding decides. With mouse 7 first and key 23 second the action is
        // skipped whole, key included; with key 23 alone, that key turns the wheel. An action
        // without bindings is skipped before front() is called, which an empty list does not
        // allow.
        const Corvath::SGameControl* const control = player.GetControl(action);
        if (control == nullptr || control->m_Bindings.empty() ||
            control->m_Bindings.front().m_Device == kMouse)
        {
            continue;
        }
        for (const Corvath::SBinding& binding : control->m_Bindings)
        {
            // A negative device number stands for no device, so such a binding is passed over.
            if (binding.m_Device >= 0)
            {
                pointer.AddBinding(direction, binding.m_Device, binding.m_Code);
            }
        }
    }
}
} // namespace

void BindMenuControls(Corvath::CGamePointer& pointer,
                      const std::array<const Corvath::CGameController*, 4>& players, const bool popupOpen)
{
    BindFixedInputs(pointer, popupOpen);
    for (const Corvath::CGameController* const player : players)
    {
        if (player != nullptr)
        {
            AddPadBindings(pointer, *player);
        }
    }
    // A second pass, so the wheel bindings come after the pad bindings of all players.
    for (const Corvath::CGameController* const player : players)
    {
        if (player != nullptr)
        {
            AddWheelBindings(pointer, *player);
        }
    }
}
