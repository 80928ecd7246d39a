#pragma once

#include "Campaign/CampaignDigest.h"
#include "Core/States/LoadingStates.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

class CCampaignState;
class CCore;
class CCurtain;
class CMissionState;
class ICampaignEntry;
class ICampaignMaker;
class ICampaignMissions;
class ICoreNetwork;
class ICoreState;
class IMapManager;
class IMissionEntry;
struct SCampaignLevelMission;
struct SCampaignSaveEntry;

using MissionLoadingSteps = std::array<CLoadingState::Step, CLoadMissionState::kStepCount>;
using CampaignLoadingSteps = std::array<CLoadingState::Step, CLoadCampaignState::kStepCount>;

// What the core's starts of missions and campaigns stand on.
struct SGameStarts
{
    // The core of the states, whose current mission and network updates the loadings set.
    CCore* m_Core = nullptr;
    const CCurtain* m_Curtain = nullptr;
    // Null until the network layer has made it: nothing can be played without it.
    ICoreNetwork* m_Network = nullptr;
    // Null until the campaign subsystem has made it.
    ICampaignMaker* m_CampaignMaker = nullptr;
    // The configured screen size, which a loaded mission takes.
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    // Onto the core's stack.
    std::function<void(std::unique_ptr<ICoreState>)> m_Push;
};

// The mission loading: the campaign makes the mission into the state and gives it its entry and level
// record, the mission loads, and at last it is initialised, started, sized to the screen and made the
// core's current mission. The campaign, the entry and the level record must outlive the steps.
MissionLoadingSteps MakeMissionLoadingSteps(const SGameStarts& starts, CMissionState& state,
                                            ICampaignMissions& campaign, const IMissionEntry& entry,
                                            SCampaignLevelMission& level);

// The campaign loading: with the core's network updates paused, the maker makes the campaign into the
// state and gives it its entry and saved game; it is loaded, initialised, given its saved state and
// started, and the network updates resume. The maker, the entry and the saved game must outlive the steps.
CampaignLoadingSteps MakeCampaignLoadingSteps(const SGameStarts& starts, CCampaignState& state,
                                              ICampaignMaker& maker, ICampaignEntry& entry,
                                              const SCampaignSaveEntry* save);

// Pushes the mission state and its loading, then tells the network layer which level's mission loads.
// False, pushing nothing, without a network object.
bool StartMissionStates(const SGameStarts& starts, ICampaignMissions& campaign, const IMissionEntry& entry,
                        int32_t levelId, int32_t missionId, SCampaignLevelMission& level);

// A campaign can be played once there are a network object and a campaign maker; logs what is missing.
bool CanStartCampaign(const SGameStarts& starts);

// Pushes the campaign state and its loading; false, pushing nothing, when no campaign can be played.
bool StartCampaignStates(const SGameStarts& starts, ICampaignEntry& entry, const SCampaignSaveEntry* save);

// Joins the campaign a host offers by its name and digest: the file found on this computer becomes a
// catalogue entry (a built-in one when the digest is built in) and its campaign's states are pushed. The
// entry, which the campaign plays through, is the caller's to keep; null when no file matches, no entry
// can be made or nothing can be played.
std::unique_ptr<ICampaignEntry> JoinCampaignStates(const SGameStarts& starts, IMapManager* mapManager,
                                                   std::string_view name, const CampaignDigest& digest,
                                                   std::span<const CampaignDigest> builtInDigests);
