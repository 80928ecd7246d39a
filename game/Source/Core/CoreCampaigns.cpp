// The core's map catalogue and the campaigns and demonstration played from it.
#include "Core/Core.h"

#include "Campaign/CampaignMaker.h"
#include "Core/CoreMissionHost.h"
#include "Core/LiveGameFactory.h"
#include "MapManager/BuiltInCampaigns.h"
#include "MapManager/CatalogueCampaignMaker.h"
#include "MapManager/CatalogueDemonstration.h"
#include "MapManager/MapManager.h"
#include "Menu/CampaignMenu/CampaignMenu.h"
#include "Menu/PauseMenu/PauseMenu.h"
#include "Menu/PauseMenu/PauseMenuMaker.h"
#include "Menu/PlayerHud/PlayerHudMaker.h"
#include "Mission/Mission.h"
#include "MissionSounds/MissionSounds.h"
#include "Player/PlayerHud.h"

// Builds the game factory, then makes a mission host, catalogue, campaign maker and demonstration
// source only where the member is still null, so what SetMapManager or SetCampaignMaker handed in
// earlier is kept. The order matters: the catalogue's callbacks go through the factory, and both
// makers at the end need the catalogue.
void CCore::SetUpCampaigns()
{
    SLiveGameSetup setup;
    setup.m_Game = [this] { return SGameSetup::OfCore(*this); };
    if (m_SoundEffects != nullptr)
    {
        setup.m_Sounds = std::make_unique<CMissionSounds>(*m_SoundEffects, m_Sound.get());
    }
    setup.m_Glows = m_Profiles.get();
    if (m_MissionHost == nullptr)
    {
        m_MissionHost = std::make_unique<CCoreMissionHost>(*this);
    }
    setup.m_Host = m_MissionHost.get();
    setup.m_MakeHud = [this](const CCampaign& campaign, const int32_t slot)
    { return MakePlayerHud(*this, campaign, slot); };
    setup.m_MakePauseMenu = [this](CMission& mission) -> std::unique_ptr<IPauseMenu>
    { return MakePauseMenu(*this, mission); };
    m_GameFactory = std::make_unique<CLiveGameFactory>(std::move(setup));
    // m_GameFactory keeps ownership. The lambdas below capture this plain pointer and are stored
    // in the catalogue and the makers, so they may be called only while this factory exists.
    CLiveGameFactory* const games = m_GameFactory.get();
    // The catalogue lists the campaigns on disk; one handed in before keeps its place.
    if (m_MapManager == nullptr)
    {
        SMapManagerSetup catalogueSetup;
        catalogueSetup.m_BuiltIns = BuiltInCampaigns();
        catalogueSetup.m_WriteNewCampaign = [games](Corvath::FsFile& file, const std::string& name)
        { return games->WriteNewCampaign(file, name); };
        catalogueSetup.m_WriteNewMission = [games](Corvath::FsFile& file, const std::string& name)
        { return games->WriteNewMission(file, name); };
        auto catalogue = std::make_unique<CMapManager>(std::move(catalogueSetup));
        // Scanned before it is stored, so m_MapManager does not receive a catalogue that has yet
        // to be filled.
        catalogue->Scan();
        m_MapManager = std::move(catalogue);
    }
    // Another implementation of IMapManager gives null here. The function then ends with the
    // factory and the host in place but sets up no campaign maker or demonstration, as both need a
    // CMapManager.
    const auto* const catalogue = dynamic_cast<const CMapManager*>(m_MapManager.get());
    if (catalogue == nullptr)
    {
        return;
    }
    games->SetCampaigns(catalogue);
    const auto makeCampaign = [games] { return games->MakeCampaign(); };
    // A hosted campaign plays between its missions in the hub; the demonstration has none.
    const auto makeHostedCampaign = [this, games] {
        return games->MakeCampaign([this](CCampaign& campaign) { return MakeCampaignMenu(campaign, *this); });
    };
    if (m_CampaignMaker == nullptr)
    {
        m_CampaignMaker = std::make_unique<CCatalogueCampaignMaker>(*catalogue, makeHostedCampaign);
    }
    if (m_DemonstrationSource == nullptr)
    {
        m_DemonstrationSource = std::make_unique<CCatalogueDemonstration>(
            *catalogue, makeCampaign,
            [](CCampaign& campaign) { return CLiveGameFactory::MakeMission(campaign); });
    }
}
