/*
 * Rebuilds the pause pointer's controls from nothing each time it is bound: fixed mouse inputs
 * first, then those taken from the owner's controller. One table of directions serves both passes,
 * so mouse and owner inputs end up side by side on a direction. The wheel comes last, from the
 * mouse or from the owner's aim actions. Sensitivity goes through one limiter, which the pointer
 * speed and the Profile page's slider conversions share.
 */
#include "Menu/PauseMenu/PauseMenuPointer.h"

#include "Core/Services/MenuController.h"

#include "Input/GameControl.h"
#include "Input/GamePointer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
constexpr int32_t kMouse = 1;
constexpr int32_t kLeftButton = 0;
constexpr int32_t kRightButton = 1;
constexpr int32_t kPlusX = 4;
constexpr int32_t kMinusX = 5;
constexpr int32_t kMinusY = 6;
constexpr int32_t kPlusY = 7;
constexpr int32_t kWheelUp = 8;
constexpr int32_t kWheelDown = 9;

constexpr uint32_t kOk = 8;
constexpr uint32_t kBack = 9;
constexpr uint32_t kAimUp = 4;
constexpr uint32_t kAimDown = 5;

constexpr uint32_t kClickButton = 0;
constexpr uint32_t kBackButton = 1;

struct SDirection
{
    Corvath::CGamePointer::EDirection direction;
    int32_t mouse;
    uint32_t move; // the owner's Move and Aim actions that drive it
    uint32_t aim;
};
// Up, for example, takes mouse code 7 and the owner's actions 0 and 4. BindWheel reads actions 4
// and 5 as well, so one aim input can both move the pointer and turn the wheel.
constexpr SDirection kDirections[] = {
    {Corvath::CGamePointer::POINTER_UP, kPlusY, 0, 4},
    {Corvath::CGamePointer::POINTER_DOWN, kMinusY, 1, 5},
    {Corvath::CGamePointer::POINTER_LEFT, kMinusX, 2, 6},
    {Corvath::CGamePointer::POINTER_RIGHT, kPlusX, 3, 7},
};

void BindWheel(Corvath::CGamePointer& pointer, const Corvath::CGameController& owner)
{
    const Corvath::SGameControl* const aimUp = owner.GetControl(kAimUp);
    // Only the first binding of Aim Up decides. A mouse binding further down its list does not
    // choose the mouse wheel; the loop below copies it like the others.
    if (aimUp != nullptr && !aimUp->m_Bindings.empty() && aimUp->m_Bindings.front().m_Device == kMouse)
    {
        pointer.SetBinding(Corvath::CGamePointer::POINTER_RAISE_Z, kWheelUp);
        pointer.SetBinding(Corvath::CGamePointer::POINTER_LOWER_Z, kWheelDown);
        return;
    }
    for (const auto& [action, direction] : {std::pair{kAimUp, Corvath::CGamePointer::POINTER_RAISE_Z},
                                            std::pair{kAimDown, Corvath::CGamePointer::POINTER_LOWER_Z}})
    {
        const Corvath::SGameControl* const control = owner.GetControl(action);
        if (control == nullptr)
        {
            continue;
        }
        for (const Corvath::SBinding& binding : control->m_Bindings)
        {
            // Bindings with a negative device number are left out.
            if (binding.m_Device >= 0)
            {
                pointer.AddBinding(direction, binding.m_Device, binding.m_Code);
            }
        }
    }
}
} // namespace

float UsableSensitivity(const float sensitivity)
{
    // This test has to come first: comparisons with NaN are false, so std::clamp would hand it
    // back unchanged.
    if (std::isnan(sensitivity))
    {
        return kOwnerlessSensitivity;
    }
    return std::clamp(sensitivity, kLeastSensitivity, kGreatestSensitivity);
}

float PausePointerSpeed(const float sensitivity)
{
    // The default 2.5 gives a speed of 2.25; the limits give 0.045 and 4.545.
    return kPointerSpeedPerSensitivity * UsableSensitivity(sensitivity);
}

void BindPausePointer(Corvath::CGamePointer& pointer, const Corvath::CGameController* const owner,
                      const uint32_t buttonCount)
{
    // Starting empty keeps the inputs of an earlier owner from staying active beside the new ones.
    pointer.ClearAllBindings();
    pointer.SetControlCount(buttonCount);
    for (uint32_t button = 0; button < buttonCount; ++button)
    {
        pointer.ClearBindings(button);
    }
    for (const SDirection& entry : kDirections)
    {
        pointer.SetBinding(entry.direction, entry.mouse);
    }
    // The qualified call reaches the base class's AddBinding, which takes a button number; the
    // pointer's own AddBinding takes a direction.
    pointer.Corvath::CGameController::AddBinding(kClickButton, kMouse, kLeftButton);
    pointer.Corvath::CGameController::AddBinding(kBackButton, kMouse, kRightButton);
    if (owner == nullptr)
    {
        return;
    }
    for (const SDirection& entry : kDirections)
    {
        for (const uint32_t action : {entry.move, entry.aim})
        {
            for (const Corvath::SBinding& binding : PadBindings(*owner, action))
            {
                pointer.AddBinding(entry.direction, binding.m_Device, binding.m_Code);
            }
        }
    }
    for (const std::pair<uint32_t, uint32_t>& pair :
         {std::pair{kOk, kClickButton}, std::pair{kBack, kBackButton}})
    {
        for (const Corvath::SBinding& binding : PadBindings(*owner, pair.first))
        {
            pointer.Corvath::CGameController::AddBinding(pair.second, binding.m_Device, binding.m_Code);
        }
    }
    BindWheel(pointer, *owner);
}
