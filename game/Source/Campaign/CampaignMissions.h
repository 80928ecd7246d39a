#pragma once

#include <memory>

class CGame;
class CMission;
class IMissionEntry;
struct SCampaignLevelMission;

// The campaign whose players play a mission: it makes the mission for itself and hands it what the level
// knows of it. The campaign implements it.
class ICampaignMissions
{
public:
    virtual ~ICampaignMissions() = default;

    // A mission of this campaign, not yet loaded; null when none can be made.
    virtual std::unique_ptr<CMission> CreateMission() = 0;
    // The mission's catalogue entry and the level's record of the mission slot, which keeps its results.
    virtual void SetMissionEntry(CMission& mission, const IMissionEntry& entry,
                                 SCampaignLevelMission& level) = 0;
    // The campaign as a game: the core's current campaign while its mission plays.
    virtual CGame& GetGame() = 0;
};
