#pragma once

#include "CampaignSave/CampaignStateInfo.h"

#include <string>

class CCampaignCatalogueEntry;

// One saved game the catalogue lists for a campaign: its name (the file name without ".save") and the
// identity it was read by.
struct SCampaignSaveEntry
{
    std::string m_Name;
    const CCampaignCatalogueEntry* m_Campaign = nullptr;
    SCampaignStateInfo m_Info{};
};
