#include "Menu/MainMenu/MenuCoreGames.h"

#include "MapManager/CampaignCatalogueEntry.h"
#include "Menu/MainMenu/MenuCatalogueMaps.h"

#include "Toolbox/Log.h"

namespace
{
const Corvath::LogSource kLog{0x3C2, "Source/Menu/MainMenu/MenuCoreGames"};

void LogNoJoining()
{
    Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                       "Cannot join a game: the network layer offers no joining yet");
}
} // namespace

void CMenuCoreGames::HostCampaign(IMenuCampaign& campaign, const SMenuSave* const save)
{
    auto* const listed = dynamic_cast<CMenuCatalogueCampaign*>(&campaign);
    if (listed == nullptr)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Cannot host %s: it is not a campaign of the catalogue",
                           campaign.GetName().c_str());
        return;
    }
    const SCampaignSaveEntry* const saved = listed->FindSave(save);
    if (save != nullptr && saved == nullptr)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Cannot host %s: the chosen saved game is not one of its own",
                           campaign.GetName().c_str());
        return;
    }
    m_Host(listed->GetEntry(), saved);
}

bool CMenuCoreGames::JoinGame(const SNetSession& /*game*/)
{
    LogNoJoining();
    return false;
}

void CMenuCoreGames::JoinAddress(uint32_t /*address*/, uint16_t /*port*/)
{
    LogNoJoining();
}
