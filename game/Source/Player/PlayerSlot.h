#pragma once

#include <cstdint>
#include <string>

namespace Corvath
{
class CGameController;
} // namespace Corvath

// The network layer's record of one player slot: the slot's game controller (kept current by the network
// for a slot of another computer), where the slot is played and what the network does for it.
class IPlayerSlotRecord
{
public:
    virtual ~IPlayerSlotRecord() = default;

    virtual Corvath::CGameController& GetGameController() = 0;
    // Which of this computer's player controllers 0 to 3 drives the slot; -1 when none does (a slot of
    // another computer).
    virtual int32_t GetControllerIndex() const { return -1; }
    // Played on this computer.
    virtual bool IsLocal() const = 0;
    // This computer hosts the game.
    virtual bool IsHosting() const = 0;
    // The configured computer name for a slot of this computer, else the slot's (its connection's) name.
    virtual std::string GetSlotName() const = 0;
    // The host's kill message reached the player or its ship.
    virtual bool IsKilled() const = 0;
    // Tells the other computers the dock slot chosen.
    virtual void SendActionSelectorChange(int32_t dockSlot) = 0;
};
