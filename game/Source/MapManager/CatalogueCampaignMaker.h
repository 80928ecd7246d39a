#pragma once

#include "Campaign/CampaignMaker.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class CCampaign;
class CCampaignCatalogueEntry;
class CMapManager;

// Makes the campaigns the core hosts and joins: each plays through its catalogue entry, which the maker keeps
// alive past rescans of the catalogue while the campaign runs, and continues the chosen saved game or starts
// a new one.
class CCatalogueCampaignMaker final : public ICampaignMaker
{
public:
    using CampaignFactory = std::function<std::unique_ptr<CCampaign>()>;

    CCatalogueCampaignMaker(const CMapManager& catalogue, CampaignFactory makeCampaign);
    ~CCatalogueCampaignMaker() override;

    std::unique_ptr<CGame> CreateCampaign() override;
    void SetEntry(CGame& campaign, ICampaignEntry& entry, const SCampaignSaveEntry* save) override;
    // A saved game whose name is no safe file name is not read, and no saved game is made from it.
    void LoadSavedState(CGame& campaign) override;

private:
    const CMapManager& m_Catalogue;
    CampaignFactory m_MakeCampaign;
    std::shared_ptr<CCampaignCatalogueEntry> m_Held;
    std::optional<std::string> m_SaveName;
};
