#pragma once

#include "Campaign/CampaignPlayer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvath
{
class CGameController;
class CModel;
} // namespace Corvath

class CCampaign;
class IMatterObject;
class IPlayerSlotRecord;

// What the campaign map asks of a player beyond the core's view of it.
class ICampaignMember : public ICampaignPlayer
{
public:
    // The hosting computer's own player.
    virtual bool IsHostPlayer() const = 0;
    virtual uint32_t GetNetworkId() const = 0;
    // Null without one.
    virtual Corvath::CGameController* GetGameController() const = 0;
    // The profile's colour 0 or 1 (0xAARRGGBB) and its name; 0 and empty without a profile.
    virtual uint32_t GetProfileColour(int32_t index) const = 0;
    virtual std::string GetProfileName() const = 0;
    // Null without a ship.
    virtual IMatterObject* GetShip() const = 0;
    virtual bool IsShipAlive() const = 0;
    // Leaves the mission in play: the ship is destroyed there and the off-screen timer stops.
    virtual void LeaveRunningMission() = 0;
};

// Makes the player of a slot from the network layer's record of it.
class ICampaignMemberMaker
{
public:
    virtual ~ICampaignMemberMaker() = default;
    // Null when none can be made.
    virtual std::unique_ptr<ICampaignMember> MakePlayer(CCampaign& campaign, int32_t slot,
                                                        IPlayerSlotRecord& record) = 0;
};
