#pragma once

#include "Math/Vector3.h"

#include <cstdint>

namespace Corvath
{
class IGraphics;
} // namespace Corvath

class CPlayer;
class CPowerEffect;

// A player's own HUD in a mission: shield and battery bars, the ability bar, the two dock icons, money,
// powerups and the talking icon. The menus make one per player slot; the player owns it.
class IPlayerMissionMenu
{
public:
    virtual ~IPlayerMissionMenu() = default;

    virtual void SetShield(float value, float maximum) = 0;
    virtual void SetBattery(float value, float maximum) = 0;
    // pulse: the bar pulses (infinite, or the invincibility bonus is on).
    virtual void SetShieldState(bool pulse, float value, float maximum) = 0;
    virtual void SetBatteryState(bool pulse, float value, float maximum) = 0;
    // fraction 0 to 1; the bar takes the colour once it is full.
    virtual void SetAbilityCharge(float fraction, uint32_t colour) = 0;
    // slotAction -1 when the action under the selector leads to itself; unavailable marks it refused.
    virtual void SetDockIcons(const CPlayer& player, int32_t currentAction, int32_t slotAction,
                              bool unavailable) = 0;
    virtual void SetMoney(int32_t amount) = 0;
    virtual void SetPlayerColor(uint32_t colour) = 0;
    virtual void AddPowerup(const CPowerEffect& effect) = 0;
    virtual void RemovePowerup(const CPowerEffect& effect) = 0;
    virtual void UpdatePowerupTimers() = 0;
    virtual void ShowTalking(bool talking) = 0;
    virtual void SetShown(bool shown) = 0;
    virtual void Update() = 0;
    virtual void Draw(Corvath::IGraphics& graphics) = 0;
};

// The mission menu's marker that points at a player's ship while it is off screen, one per player slot,
// in the menu's units.
class IOffscreenArrows
{
public:
    virtual ~IOffscreenArrows() = default;

    // The marker in the player's colour (0xAARRGGBB), centred on the position.
    virtual void ShowOffscreenArrow(int32_t slot, uint32_t colour, const Corvath::Vector3& position) = 0;
    // secondsLeft: on the player's off-screen timer; the arrow points along the angle (radians).
    virtual void UpdateOffscreenArrow(int32_t slot, const Corvath::Vector3& position, float angle,
                                      float secondsLeft) = 0;
    virtual void HideOffscreenArrow(int32_t slot) = 0;
    // Half the menu's height, in its units.
    virtual float GetHalfHeight() const = 0;
};
