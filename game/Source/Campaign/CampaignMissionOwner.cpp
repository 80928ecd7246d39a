#include "Campaign/CampaignMissionOwner.h"

#include "Campaign/Campaign.h"

IMissionPlayer* CCampaignMissionOwner::GetPlayer(const int32_t slot) const
{
    // A campaign player who cannot fly (a double, a seat not yet filled in) is no mission player.
    return dynamic_cast<IMissionPlayer*>(m_Campaign.GetPlayer(slot));
}

int32_t CCampaignMissionOwner::GetPlayerCount() const
{
    return m_Campaign.GetPlayerCount();
}

int32_t CCampaignMissionOwner::GetActivePlayerCount() const
{
    return m_Campaign.GetActivePlayerCount();
}

int32_t CCampaignMissionOwner::GetDifficulty() const
{
    return m_Campaign.GetDifficulty();
}

void CCampaignMissionOwner::TakeObjectiveStates(const CMission& mission)
{
    m_Campaign.OnMissionEnded(mission);
}
