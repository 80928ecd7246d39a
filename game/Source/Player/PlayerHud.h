#pragma once

#include "Math/Vector3.h"

#include <cstdint>

namespace Corvath
{
class IGraphics;
} // namespace Corvath

class CPlayer;
class CPowerEffect;

// A player's own HUD in a mission: shield and battery bars, the dock and its readiness, the two dock
// icons, money, powerups and the push-to-talk icon. The menus make one per player slot; the player owns it.
class IPlayerMissionMenu
{
public:
    virtual ~IPlayerMissionMenu() = default;

    virtual void SetShield(float value, float maximum) = 0;
    virtual void SetBattery(float value, float maximum) = 0;
    // highlighted: the bar shows white (the shield while the ship is invincible, the battery while it
    // is infinite).
    virtual void SetShieldState(bool highlighted, float value, float maximum) = 0;
    virtual void SetBatteryState(bool highlighted, float value, float maximum) = 0;
    // readiness 1 or more: the ability can be used again and the dock takes the colour.
    virtual void SetDockReadiness(float readiness, uint32_t colour) = 0;
    // The current action and the one the selector leads to, -1 for none.
    virtual void SetDockIcons(const CPlayer& player, int32_t primary, int32_t secondary) = 0;
    virtual void SetMoney(uint32_t amount) = 0;
    virtual void SetPlayerColor(uint32_t colour) = 0;
    // The mission's tint of the powerup frames.
    virtual void SetTint(uint32_t colour) = 0;
    // The ship's own record of an active powerup; it stays until it is removed.
    virtual void AddPowerup(const CPowerEffect& powerup) = 0;
    virtual void RemovePowerup(const CPowerEffect& powerup) = 0;
    virtual void UpdatePowerupTimers() = 0;
    virtual void ShowPushToTalk(bool shown) = 0;
    virtual void SetVisible(bool visible) = 0;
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
