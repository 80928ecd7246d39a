#pragma once

#include "Campaign/CampaignMember.h"

#include <functional>
#include <memory>

class CCampaign;
class CProfileManager;
class IPlayerMissionMenu;

// Makes the campaign's players: a CPlayer for the slot, with its HUD, the campaign as its roster and
// component source, and the network layer's record of the slot as its controller.
class CPlayerMaker final : public ICampaignMemberMaker
{
public:
    // Null, or a null answer, makes a player without a HUD. The campaign is the player's, and outlives it.
    using HudMaker =
        std::function<std::unique_ptr<IPlayerMissionMenu>(const CCampaign& campaign, int32_t slot)>;

    // glows (may be null) gives the glow sets' textures; it outlives the players.
    CPlayerMaker(HudMaker makeHud, const CProfileManager* glows);

    // Null for a slot outside 0-3.
    std::unique_ptr<ICampaignMember> MakePlayer(CCampaign& campaign, int32_t slot,
                                                IPlayerSlotRecord& record) override;

private:
    HudMaker m_MakeHud;
    const CProfileManager* const m_Glows;
};
