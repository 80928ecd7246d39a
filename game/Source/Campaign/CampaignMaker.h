#pragma once

#include <memory>

class CGame;
class ICampaignEntry;
struct SCampaignSaveEntry;

// Makes and prepares the campaign that a campaign loading fills, step by step. The campaign implements it.
class ICampaignMaker
{
public:
    virtual ~ICampaignMaker() = default;

    // An empty campaign; null when none can be made.
    virtual std::unique_ptr<CGame> CreateCampaign() = 0;
    // The entry the campaign reads and saves through, and the saved game it continues (null: a new game).
    // Both outlive the campaign.
    virtual void SetEntry(CGame& campaign, ICampaignEntry& entry, const SCampaignSaveEntry* save) = 0;
    // Reads the saved game's state into the loaded campaign; a new game makes its state.
    virtual void LoadSavedState(CGame& campaign) = 0;
};
