#pragma once

#include <cstdint>

namespace Corvath
{
class CGameController;
class CGamePointer;
} // namespace Corvath

// Aim sensitivity as the Profile page keeps it, and the pause pointer's speed for it.
inline constexpr float kLeastSensitivity = 0.05f;
inline constexpr float kGreatestSensitivity = 5.05f;
inline constexpr float kOwnerlessSensitivity = 2.5f;
inline constexpr float kPointerSpeedPerSensitivity = 0.9f;

// Held to 0.05-5.05; a value that is not a number is the default 2.5, so the pointer always moves.
float UsableSensitivity(float sensitivity);
float PausePointerSpeed(float sensitivity);

// Binds the pause menu's pointer from its owner's controller: the mouse moves it and its buttons 0 and 1
// click and go back; then the owner's bindings that are neither keyboard nor pointer inputs: Move and Aim
// directions move it, Ok/Fire clicks and Back/Swap goes back. Aim Up first bound to the mouse turns the
// wheel with the mouse wheel, otherwise Aim Up and Aim Down do. Without a controller only the mouse works.
void BindPausePointer(Corvath::CGamePointer& pointer, const Corvath::CGameController* owner,
                      uint32_t buttonCount);
