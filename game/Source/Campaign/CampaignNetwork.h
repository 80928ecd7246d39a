#pragma once

#include <cstdint>

class CCampaign;
class ICampaignMember;
class IPlayerSlotRecord;

// The network game of a campaign, as the campaign tells it what happens. Without one the campaign is played
// alone and hosted here.
class ICampaignNetwork
{
public:
    static constexpr uint16_t kCampaignMovement = 46;
    static constexpr uint16_t kSetController = 49;

    virtual ~ICampaignNetwork() = default;
    virtual bool IsHosting() const = 0;
    // The host sends the controlling player's network id when it changed or a resend is due.
    virtual void SetControllingPlayer(const ICampaignMember* player) = 0;
    // The host sends the direction to the clients; it notes whether the mission choice opens.
    virtual void SendCursorMove(int32_t direction) = 0;
    // A client asks the host for a slot for the record.
    virtual void RequestPlayer(IPlayerSlotRecord& record) = 0;
    // Files the player in its slot; the host tells the clients.
    virtual void AddPlayer(ICampaignMember& player) = 0;
    // Clears the slot; the host, or a client for a local slot, tells the others.
    virtual void RemovePlayer(int32_t slot, bool local) = 0;
    // The campaign is the network game's current one.
    virtual void CampaignLoaded(CCampaign& campaign) = 0;
};
