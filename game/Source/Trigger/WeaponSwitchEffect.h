#pragma once

#include "Trigger/ResolvingEffect.h"

#include <cstdint>
#include <optional>

// Gives the player of the ship the trigger fired for a new component of the campaign's definition and fits
// it into the ship's turret socket of the slot number (counted from 0 over the sockets that take turrets),
// with the component's icons on the dock action of that weapon group. It acts only for "<Current>" and a
// player ship; a slot past the turret sockets only adds to the inventory. A socket already holding that
// definition, or a full inventory, leaves everything as it is, so that a trigger firing every step does not
// heap up copies.
class CEffectSwitchPlayerWeapon final : public TResolvingEffect<CEffectSwitchPlayerWeapon>
{
public:
    CEffectSwitchPlayerWeapon();
    void Execute(IGameObject* target) override;
};

// The slot number of a slot value: rounded half up by truncating value + 0.5 toward zero, saturated to the
// 32-bit range; none for NaN.
std::optional<int32_t> WeaponSlotNumber(float value);
