#pragma once

#include <cstdint>
#include <memory>

class CGame;
class CMission;

// Where the main menu's demonstration comes from: the campaign of the map catalogue's main-menu entry and
// its missions. The campaign and the catalogue provide it; without one the main menu shows no game.
class IDemonstrationSource
{
public:
    virtual ~IDemonstrationSource() = default;

    // A new campaign, not yet loaded; null when there is none.
    virtual std::unique_ptr<CGame> MakeCampaign() = 0;
    // Gives the campaign the catalogue's main-menu campaign entry.
    virtual void GiveMainMenuEntry(CGame& campaign) = 0;
    // The number of missions of the loaded campaign.
    virtual uint32_t GetMissionCount(const CGame& campaign) const = 0;
    // Mission number index of the campaign with its catalogue entry, found by the mission's file name in
    // the campaign's entry; not yet loaded. Null when it cannot be made.
    virtual std::unique_ptr<CMission> MakeMission(CGame& campaign, uint32_t index) = 0;
};
