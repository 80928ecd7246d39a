#pragma once

#include "Campaign/Campaign.h"
#include "Player/PlayerMaker.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvath
{
class FsFile;
} // namespace Corvath

class CMission;
class CProfileManager;
class ICampaignFinder;
class IMissionHost;
class IPauseMenu;
class IMissionSounds;
class ITilesetSource;

// What the running game's campaigns and missions are made with.
struct SLiveGameSetup
{
    // The setup of each new game, taken when it is made: the clock, the configured difficulty and screen,
    // the network object.
    std::function<SGameSetup()> m_Game;
    // Plays the campaigns' and missions' sounds; none plays them silent.
    std::unique_ptr<IMissionSounds> m_Sounds;
    // The glow sets' textures of the players' ships; may be null, and must outlive the factory.
    const CProfileManager* m_Glows = nullptr;
    // Where the games' maps find their tilesets; null takes the core's.
    ITilesetSource* m_Tilesets = nullptr;
    // What the missions ask of the program around them; null leaves them without (alone, no pause menu),
    // else it must outlive the factory.
    IMissionHost* m_Host = nullptr;
    // Null starts a level's mission through the core.
    SCampaignServices::MissionStarter m_StartMission;
    // The HUD of each campaign player; null makes players without HUDs.
    CPlayerMaker::HudMaker m_MakeHud;
    // The pause menu of each new mission, which the mission keeps; null leaves missions without one.
    std::function<std::unique_ptr<IPauseMenu>(CMission&)> m_MakePauseMenu;
};

// Makes the campaigns and missions the running game plays, which the core's campaign maker and the main
// menu's demonstration stand on: a campaign's players are the player maker's, with the setup's HUDs, its
// missions are its own, and missions find the campaigns their files name in the catalogue.
class CLiveGameFactory
{
public:
    explicit CLiveGameFactory(SLiveGameSetup setup);
    ~CLiveGameFactory();
    CLiveGameFactory(const CLiveGameFactory&) = delete;
    CLiveGameFactory& operator=(const CLiveGameFactory&) = delete;

    // The catalogue the missions find campaigns in; it must outlive the games made after.
    void SetCampaigns(const ICampaignFinder* campaigns) { m_Campaigns = campaigns; }

    // A new campaign, not yet loaded, with the hub the maker gives it (none without one).
    std::unique_ptr<CCampaign> MakeCampaign(SCampaignServices::HubMaker makeHub = {});
    // A mission of the campaign, played by the campaign's players; not yet loaded.
    static std::unique_ptr<CMission> MakeMission(CCampaign& campaign);

    // The files of a new campaign and of a new mission of that name, as the catalogue creates them.
    bool WriteNewCampaign(Corvath::FsFile& file, const std::string& name);
    bool WriteNewMission(Corvath::FsFile& file, const std::string& name) const;

private:
    std::unique_ptr<CMission> MakeMissionWith(const SMissionServices& given) const;

    SLiveGameSetup m_Setup;
    CPlayerMaker m_Players;
    const ICampaignFinder* m_Campaigns = nullptr;
};
