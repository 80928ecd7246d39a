#pragma once

#include "Mission/MissionServices.h"

class CCampaign;

// The campaign as the owner of the missions it makes: the missions' players are the campaign's (those that
// can fly in a mission), the difficulty is the campaign's, and a mission's end hands its objective results
// back to the campaign.
class CCampaignMissionOwner final : public IMissionOwner
{
public:
    explicit CCampaignMissionOwner(CCampaign& campaign) : m_Campaign(campaign) {}

    IMissionPlayer* GetPlayer(int32_t slot) const override;
    int32_t GetPlayerCount() const override;
    int32_t GetActivePlayerCount() const override;
    int32_t GetDifficulty() const override;
    void TakeObjectiveStates(const CMission& mission) override;

private:
    CCampaign& m_Campaign;
};
