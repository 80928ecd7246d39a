/*
 * Supplies a demonstration with its campaign and missions from the catalogue's main-menu entry.
 * GiveMainMenuEntry must come before the mission methods: it takes a shared hold of the entry in
 * m_Entry, and until then the count is 0 and MakeMission returns null. The mission methods read
 * m_Entry and not the catalogue, so a rescan in between does not swap the entry under them.
 */
#include "MapManager/CatalogueDemonstration.h"

#include "Campaign/Campaign.h"
#include "MapManager/MapManager.h"
#include "Mission/Mission.h"

CCatalogueDemonstration::CCatalogueDemonstration(const CMapManager& catalogue, CampaignFactory makeCampaign,
                                                 MissionFactory makeMission)
    : m_Catalogue(catalogue), m_MakeCampaign(std::move(makeCampaign)), m_MakeMission(std::move(makeMission))
{
}

CCatalogueDemonstration::~CCatalogueDemonstration() = default;

std::unique_ptr<CGame> CCatalogueDemonstration::MakeCampaign()
{
    return m_MakeCampaign && m_Catalogue.GetMainMenuCampaign() != nullptr ? m_MakeCampaign() : nullptr;
}

void CCatalogueDemonstration::GiveMainMenuEntry(CGame& campaign)
{
    auto* const made = dynamic_cast<CCampaign*>(&campaign);
    CCampaignCatalogueEntry* const entry = m_Catalogue.GetMainMenuCampaign();
    if (made == nullptr || entry == nullptr)
    {
        return;
    }
    m_Entry = m_Catalogue.Share(*entry);
    made->SetEntry(m_Entry.get());
}

uint32_t CCatalogueDemonstration::GetMissionCount(const CGame& /*campaign*/) const
{
    return m_Entry != nullptr ? static_cast<uint32_t>(m_Entry->GetMissionCount()) : 0;
}

std::unique_ptr<CMission> CCatalogueDemonstration::MakeMission(CGame& campaign, const uint32_t index)
{
    auto* const made = dynamic_cast<CCampaign*>(&campaign);
    CMissionCatalogueEntry* const entry = m_Entry != nullptr ? m_Entry->GetMission(index) : nullptr;
    if (made == nullptr || entry == nullptr || !m_MakeMission)
    {
        return nullptr;
    }
    std::unique_ptr<CMission> mission = m_MakeMission(*made);
    if (mission != nullptr)
    {
        // Both calls pass raw pointers into what m_Entry holds, so that hold must last as long as
        // the mission uses them.
        mission->SetEntry(entry);
        mission->SetCampaign(m_Entry.get());
    }
    return mission;
}
