/*
 * Turns a request to play a mission or campaign into two states on the core's stack: the state
 * that will hold the game, and above it a loading state with the steps that fill it. The steps are
 * closures built before any mission or campaign exists, so they look it up in the state when they
 * run and do nothing to it if none was made. Joining first finds a matching campaign file and
 * makes an entry from it, then takes the same path as a local start.
 */
#include "Core/GameStarts.h"

#include "Campaign/CampaignEntry.h"
#include "Campaign/CampaignMaker.h"
#include "Campaign/CampaignMissions.h"
#include "Campaign/CampaignSearch.h"
#include "Core/Core.h"
#include "Core/CoreNetwork.h"
#include "Core/Game.h"
#include "Core/MapManager.h"
#include "Core/MissionEntry.h"
#include "Core/States/CampaignState.h"
#include "Core/States/MissionState.h"

#include "Toolbox/Log.h"

#include <utility>

namespace
{
const Corvath::LogSource kLog{0x115, "Source/Core/GameStarts"};

void LogCannotPlay(const char* what, const char* missing)
{
    // The line number is that of this call, so the reports made through this helper differ only in
    // their two words.
    Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                       "Cannot %s: there is no %s yet", what, missing);
}
} // namespace

MissionLoadingSteps MakeMissionLoadingSteps(const SGameStarts& starts, CMissionState& state,
                                            ICampaignMissions& campaign, const IMissionEntry& entry,
                                            SCampaignLevelMission& level)
{
    // The steps keep this pointer and references to the campaign, entry and level after the
    // function returns, so the state must outlive them too. From the starts they copy the core and
    // the screen size, so that struct may go away.
    CMissionState* const mission = &state;
    return {
        [mission, &campaign] { mission->MakeMission(campaign); },
        [mission, &campaign, &entry, &level]
        {
            if (CMission* const made = mission->GetMission())
            {
                campaign.SetMissionEntry(*made, entry, level);
            }
        },
        [mission] { mission->LoadMission(); },
        [mission, &campaign, core = starts.m_Core, width = starts.m_Width, height = starts.m_Height]
        {
            // Without a mission the core keeps its current campaign and mission.
            CMission* const made = mission->GetMission();
            if (made == nullptr)
            {
                return;
            }
            // The core is given the mission only after it has been started and sized, so what the
            // core holds as current is ready to use.
            mission->InitialiseAndStartMission();
            mission->Resize(0, 0, width, height);
            core->SetCurrentCampaign(&campaign.GetGame());
            core->SetCurrentMission(made);
        },
    };
}

CampaignLoadingSteps MakeCampaignLoadingSteps(const SGameStarts& starts, CCampaignState& state,
                                              ICampaignMaker& maker, ICampaignEntry& entry,
                                              const SCampaignSaveEntry* const save)
{
    CCampaignState* const campaign = &state;
    CCore* const core = starts.m_Core;
    // Each step after the first works on the campaign the first one made, when it made one.
    const auto onCampaign = [campaign](auto work)
    {
        // The returned step holds copies of the pointer and the work, since it runs after this
        // function has ended. It asks for the campaign on each run because the first step has yet
        // to make it.
        return [campaign, work]
        {
            if (CGame* const made = campaign->GetCampaign())
            {
                work(*made);
            }
        };
    };
    return {
        [campaign, core, &maker]
        {
            // Only the last step lifts this pause, so the steps have to be run through to the end.
            core->SetNetworkUpdatesPaused(true);
            campaign->SetCampaign(maker.CreateCampaign());
        },
        onCampaign([&maker, &entry, save](CGame& made) { maker.SetEntry(made, entry, save); }),
        onCampaign([](CGame& made) { made.Load(true); }),
        onCampaign([](CGame& made) { made.Initialize(); }),
        onCampaign([&maker](CGame& made) { maker.LoadSavedState(made); }),
        [campaign, core]
        {
            if (CGame* const made = campaign->GetCampaign())
            {
                made->Start();
                core->SetCurrentCampaign(made);
            }
            // Stands outside the check so that network updates resume even when no campaign was
            // made.
            core->SetNetworkUpdatesPaused(false);
        },
    };
}

bool StartMissionStates(const SGameStarts& starts, ICampaignMissions& campaign, const IMissionEntry& entry,
                        const int32_t levelId, const int32_t missionId, SCampaignLevelMission& level)
{
    if (starts.m_Network == nullptr)
    {
        LogCannotPlay("start a mission", "network object");
        return false;
    }
    // The state is made first because the steps need its address. Moving the unique_ptr below
    // leaves the object where it is, so that address stays good.
    auto missionState = std::make_unique<CMissionState>(starts.m_Core, *starts.m_Network);
    auto loading = std::make_unique<CLoadMissionState>(
        starts.m_Core, starts.m_Curtain, entry.GetName(),
        MakeMissionLoadingSteps(starts, *missionState, campaign, entry, level), *starts.m_Network);
    // The order of the pushes matters: the loading state must lie above the mission state it
    // fills.
    starts.m_Push(std::move(missionState));
    starts.m_Push(std::move(loading));
    starts.m_Network->LoadMission(levelId, missionId);
    return true;
}

bool CanStartCampaign(const SGameStarts& starts)
{
    // With both missing, only the network object is reported.
    if (starts.m_Network == nullptr)
    {
        LogCannotPlay("play a campaign", "network object");
        return false;
    }
    if (starts.m_CampaignMaker == nullptr)
    {
        LogCannotPlay("play a campaign", "campaign maker");
        return false;
    }
    return true;
}

bool StartCampaignStates(const SGameStarts& starts, ICampaignEntry& entry,
                         const SCampaignSaveEntry* const save)
{
    // Must come first, as the code below dereferences both the network object and the campaign
    // maker.
    if (!CanStartCampaign(starts))
    {
        return false;
    }
    auto campaignState = std::make_unique<CCampaignState>(starts.m_Core, *starts.m_Network);
    auto loading = std::make_unique<CLoadCampaignState>(
        starts.m_Core, starts.m_Curtain, entry.GetName(),
        MakeCampaignLoadingSteps(starts, *campaignState, *starts.m_CampaignMaker, entry, save));
    starts.m_Push(std::move(campaignState));
    starts.m_Push(std::move(loading));
    return true;
}

std::unique_ptr<ICampaignEntry> JoinCampaignStates(const SGameStarts& starts, IMapManager* const mapManager,
                                                   const std::string_view name, const CampaignDigest& digest,
                                                   const std::span<const CampaignDigest> builtInDigests)
{
    // Checked before the search, so no file is looked up or read for a campaign that could not be
    // played.
    if (!CanStartCampaign(starts))
    {
        return nullptr;
    }
    if (mapManager == nullptr)
    {
        LogCannotPlay("join a campaign", "map catalogue");
        return nullptr;
    }
    const std::optional<SCampaignFileChoice> file = FindCampaignFile(name, digest, builtInDigests);
    if (!file)
    {
        return nullptr;
    }
    std::unique_ptr<ICampaignEntry> entry = mapManager->ReadCampaignEntry(file->path, file->folder);
    if (entry == nullptr)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Cannot join with %s: the campaign does not read", file->path.c_str());
        return nullptr;
    }
    // The digest decides whether the entry counts as built in, not the name the host sent.
    if (IsBuiltInDigest(digest, builtInDigests))
    {
        entry->SetBuiltIn(true);
        entry->SetFolder("");
    }
    entry->Close();
    // The result can be ignored because the same check passed at the top. No saved game is given
    // when joining.
    StartCampaignStates(starts, *entry, nullptr);
    // The loading steps hold a reference to this entry, so the caller must not drop the pointer
    // while they can still run.
    return entry;
}
