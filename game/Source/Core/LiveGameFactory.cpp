/*
 * Builds the running game's campaigns and missions from one shared setup, and writes the files of
 * new ones. A campaign gets pointers into the factory and a callback to it, so the missions it
 * creates come back through here and pick up the tilesets, host, catalogue and pause menu. The
 * factory must therefore outlive its campaigns.
 */
#include "Core/LiveGameFactory.h"

#include "Mission/Mission.h"

#include "Toolbox/Log.h"

#include <utility>

namespace
{
const Corvath::LogSource kLog{0x3C0, "Source/Core/LiveGameFactory"};
} // namespace

// The player maker reads the stored setup, since the parameter has been moved from by then. This
// relies on m_Setup being declared before m_Players.
CLiveGameFactory::CLiveGameFactory(SLiveGameSetup setup)
    : m_Setup(std::move(setup)), m_Players(m_Setup.m_MakeHud, m_Setup.m_Glows)
{
}

CLiveGameFactory::~CLiveGameFactory() = default;

std::unique_ptr<CCampaign> CLiveGameFactory::MakeCampaign(SCampaignServices::HubMaker makeHub)
{
    SCampaignServices services;
    services.m_MakeHub = std::move(makeHub);
    services.m_Players = &m_Players;
    services.m_Sounds = m_Setup.m_Sounds.get();
    services.m_Tilesets = m_Setup.m_Tilesets;
    services.m_StartMission = m_Setup.m_StartMission;
    services.m_MakeMission = [this](const SMissionServices& given) { return MakeMissionWith(given); };
    return std::make_unique<CCampaign>(m_Setup.m_Game(), std::move(services));
}

std::unique_ptr<CMission> CLiveGameFactory::MakeMission(CCampaign& campaign)
{
    return campaign.CreateMission();
}

std::unique_ptr<CMission> CLiveGameFactory::MakeMissionWith(const SMissionServices& given) const
{
    // What the caller filled in is kept except for these three fields. The catalogue is read at
    // this moment, so a later SetCampaigns reaches only missions made afterwards.
    SMissionServices services = given;
    services.m_Campaigns = m_Campaigns;
    services.m_Tilesets = m_Setup.m_Tilesets;
    services.m_Host = m_Setup.m_Host;
    auto mission = std::make_unique<CMission>(m_Setup.m_Game(), services);
    if (m_Setup.m_MakePauseMenu)
    {
        // The menu maker needs the finished mission, so the menu is handed over after
        // construction.
        mission->TakePauseMenu(m_Setup.m_MakePauseMenu(*mission));
    }
    return mission;
}

bool CLiveGameFactory::WriteNewCampaign(Corvath::FsFile& file, const std::string& name)
{
    const std::unique_ptr<CCampaign> campaign = MakeCampaign();
    if (!campaign->New())
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The contents of a new campaign could not be made");
        return false;
    }
    campaign->SetName(name);
    return campaign->WriteTo(file);
}

bool CLiveGameFactory::WriteNewMission(Corvath::FsFile& file, const std::string& name) const
{
    const std::unique_ptr<CMission> mission = MakeMissionWith(SMissionServices{});
    if (!mission->New())
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The contents of a new mission could not be made");
        return false;
    }
    mission->SetName(name);
    return mission->WriteTo(file);
}
