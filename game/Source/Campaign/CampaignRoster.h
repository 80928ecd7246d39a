#pragma once

#include <cstdint>

namespace Corvath
{
class CGameController;
} // namespace Corvath

class ICampaignPlayer;

// A campaign's players by slot and the hub's menu of each slot. The campaign implements it.
class ICampaignRoster
{
public:
    virtual ~ICampaignRoster() = default;

    static constexpr int32_t kSlots = 4;

    // Null for an empty slot or one outside 0-3.
    virtual ICampaignPlayer* GetPlayer(int32_t slot) const = 0;
    // The slot's player leaves the campaign and is deleted.
    virtual void RemovePlayer(int32_t slot) = 0;
    // The controller of the slot's hub menu, which the network layer drives for a player of this computer.
    virtual Corvath::CGameController* GetSlotController(int32_t slot) = 0;
    // A remote slot's menu shows what another computer's player does.
    virtual void SetSlotRemote(int32_t slot, bool remote) = 0;
};
