#pragma once

#include "PlayerDoubles.h"

// The campaign both the seeds and the fuzzer read against: a hull of three open sockets (id 1), a shield
// (id 2) and a bullet turret (id 3).
inline void DefineSavedStateComponents(CFakeCampaign& campaign)
{
    SComponentDesc hull;
    hull.m_Id = 1;
    hull.m_Stats.m_Weight = 0.0f;
    std::vector<SSocketDesc> sockets(3);
    for (size_t i = 0; i < sockets.size(); ++i)
    {
        sockets[i].m_Number = static_cast<int32_t>(i);
    }
    campaign.Define(std::make_unique<CHullComponent>(hull, std::move(sockets)));
    campaign.Define(MakeDefined(2, kComponentShield, 40));
    SComponentDesc turret;
    turret.m_Id = 3;
    turret.m_Stats.m_Weight = 0.0f;
    campaign.Define(std::make_unique<CTurretComponent>(turret, 1));
}
