#pragma once

#include "Core/States/DemonstrationSource.h"

#include <functional>
#include <memory>

class CCampaign;
class CCampaignCatalogueEntry;
class CMapManager;

// The main menu's demonstration from the catalogue's main-menu campaign: the campaign plays through that
// entry, kept alive past rescans, and its missions are the missions of the entry's pack.
class CCatalogueDemonstration final : public IDemonstrationSource
{
public:
    using CampaignFactory = std::function<std::unique_ptr<CCampaign>()>;
    using MissionFactory = std::function<std::unique_ptr<CMission>(CCampaign& campaign)>;

    CCatalogueDemonstration(const CMapManager& catalogue, CampaignFactory makeCampaign,
                            MissionFactory makeMission);
    ~CCatalogueDemonstration() override;

    std::unique_ptr<CGame> MakeCampaign() override;
    void GiveMainMenuEntry(CGame& campaign) override;
    uint32_t GetMissionCount(const CGame& campaign) const override;
    std::unique_ptr<CMission> MakeMission(CGame& campaign, uint32_t index) override;

private:
    const CMapManager& m_Catalogue;
    CampaignFactory m_MakeCampaign;
    MissionFactory m_MakeMission;
    std::shared_ptr<CCampaignCatalogueEntry> m_Entry;
};
