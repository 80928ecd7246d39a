/*
 * Settles a profile choice by either removing the player or announcing it. Only a local player is
 * checked against the other slots and sent to the network; a remote one just has its slot marked
 * as such.
 */
#include "Core/Services/ProfileChoice.h"

#include "Campaign/CampaignPlayer.h"
#include "Campaign/CampaignRoster.h"
#include "Core/CoreNetwork.h"

#include "Toolbox/Log.h"

namespace
{
const Corvath::LogSource kLog{0x119, "Source/Core/Services/ProfileChoice"};

bool IsProfilePlayedByAnother(const ICampaignPlayer& player)
{
    const std::optional<ProfileId> profile = player.GetProfileId();
    if (!profile)
    {
        return false;
    }
    const ICampaignRoster& campaign = player.GetCampaign();
    for (int32_t slot = 0; slot < ICampaignRoster::kSlots; ++slot)
    {
        const ICampaignPlayer* const other = campaign.GetPlayer(slot);
        // The player itself is skipped by address, since its own profile would match. Another
        // player without a profile yields an empty optional, which never equals the one held here.
        if (other != nullptr && other != &player && other->GetProfileId() == profile)
        {
            return true;
        }
    }
    return false;
}
} // namespace

bool AcceptPlayerProfile(ICampaignPlayer& player, ICoreNetwork* const network)
{
    ICampaignRoster& campaign = player.GetCampaign();
    const int32_t slot = player.GetSlot();
    const bool local = player.IsLocal();
    if (local && IsProfilePlayedByAnother(player))
    {
        Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(),
                           "The player of slot %d chose a profile already in play and leaves", slot);
        // This deletes the player, so nothing after it may use the reference.
        campaign.RemovePlayer(slot);
        return false;
    }
    if (local && network != nullptr)
    {
        network->UsePlayerSlot(slot, campaign.GetSlotController(slot));
        network->SendPlayerProfile(player);
    }
    campaign.SetSlotRemote(slot, !local);
    return true;
}
