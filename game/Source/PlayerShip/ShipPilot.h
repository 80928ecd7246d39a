#pragma once

#include "Math/Vector3.h"

#include <cstdint>

class CComponent;
class CPowerEffect;

// What a player ship asks of the player who flies it: where the player aims, whether the player is
// controlled on this computer, the profile's colours, the player's money and inventory, and the notices
// of changes the player's records and the network follow.
class IShipPilot
{
public:
    // False for a player controlled on another computer.
    virtual bool IsLocal() const = 0;
    // The player's slot, 0 to 3; −1 for a pilot without one.
    virtual int32_t GetSlot() const { return -1; }
    // Aims relative to the ship; the assisted aim is the one the aim assistance moved toward a target.
    virtual Corvath::Vector3 GetAim() const = 0;
    virtual Corvath::Vector3 GetAssistedAim() const = 0;
    virtual void SetAims(const Corvath::Vector3& aim, const Corvath::Vector3& assistedAim) = 0;
    // The profile's colours, 0xAARRGGBB.
    virtual uint32_t GetColour1() const = 0;
    virtual uint32_t GetColour2() const = 0;

    virtual void OnShieldChange(float amount) = 0;
    virtual void OnBatteryChange(float amount) = 0;
    // The ship's own record, still held while the removal is told.
    virtual void OnPowerEffectAdded(const CPowerEffect& effect) = 0;
    virtual void OnPowerEffectRemoved(const CPowerEffect& effect) = 0;
    // The ship's collision damage, infinite shield or infinite battery switch changed.
    virtual void OnSwitchesChanged() = 0;

    virtual void ReceiveMoney(int32_t amount) = 0;
    virtual int32_t GetMoney() const = 0;

    // The inventory as the loadout record names it: null and -1 for what it does not hold.
    virtual CComponent* GetInventoryComponent(int32_t index) const = 0;
    virtual int32_t GetInventoryIndex(const CComponent* component) const = 0;

protected:
    IShipPilot() = default;
    ~IShipPilot() = default;
};
