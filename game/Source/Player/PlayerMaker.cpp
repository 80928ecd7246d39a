/*
 * Builds a CPlayer for a valid slot and ties it to the campaign and the slot's record before
 * giving the caller ownership. A slot out of range is logged and yields null.
 */
#include "Player/PlayerMaker.h"

#include "Campaign/Campaign.h"
#include "Player/Player.h"
#include "Player/PlayerHud.h"

#include "Toolbox/Log.h"

#include <utility>

namespace
{

const Corvath::LogSource kLog{0x280, "Source/Player/PlayerMaker"};

} // namespace

CPlayerMaker::CPlayerMaker(HudMaker makeHud, const CProfileManager* const glows)
    : m_MakeHud(std::move(makeHud)), m_Glows(glows)
{
}

std::unique_ptr<ICampaignMember> CPlayerMaker::MakePlayer(CCampaign& campaign, const int32_t slot,
                                                          IPlayerSlotRecord& record)
{
    if (slot < 0 || slot >= CPlayer::kSlots)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "No player is made for slot %d", slot);
        return nullptr;
    }
    // Calling an empty std::function throws, so the HUD maker is tested before it is used.
    auto player = std::make_unique<CPlayer>(slot, m_MakeHud ? m_MakeHud(campaign, slot) : nullptr, m_Glows);
    player->SetRoster(&campaign);
    player->SetCampaignSource(&campaign);
    player->SetController(&record);
    return player;
}
