/*
 * Makes campaigns with the given factory and ties each to its catalogue entry and chosen saved
 * game. SetEntry has to run before LoadSavedState, because it leaves in the maker the save name
 * that LoadSavedState then hands to the campaign. The maker holds one entry and one name at a
 * time, both replaced by the next SetEntry.
 */
#include "MapManager/CatalogueCampaignMaker.h"

#include "Campaign/Campaign.h"
#include "CampaignSave/SavedGameFiles.h"
#include "MapManager/MapManager.h"

#include "Toolbox/Log.h"

namespace
{
const Corvath::LogSource kLog{0x333, "Source/MapManager/CatalogueCampaignMaker"};
} // namespace

CCatalogueCampaignMaker::CCatalogueCampaignMaker(const CMapManager& catalogue, CampaignFactory makeCampaign)
    : m_Catalogue(catalogue), m_MakeCampaign(std::move(makeCampaign))
{
}

CCatalogueCampaignMaker::~CCatalogueCampaignMaker() = default;

std::unique_ptr<CGame> CCatalogueCampaignMaker::CreateCampaign()
{
    // Calling an empty std::function would throw, so a missing factory yields no campaign instead.
    return m_MakeCampaign ? m_MakeCampaign() : nullptr;
}

void CCatalogueCampaignMaker::SetEntry(CGame& campaign, ICampaignEntry& entry,
                                       const SCampaignSaveEntry* const save)
{
    auto* const made = dynamic_cast<CCampaign*>(&campaign);
    if (made == nullptr)
    {
        return;
    }
    made->SetEntry(&entry);
    // An entry the core keeps itself (a joined campaign) is not the catalogue's to hold.
    m_Held = m_Catalogue.Share(entry);
    // Without this reset a null save would continue the game chosen for the campaign before.
    m_SaveName.reset();
    if (save != nullptr)
    {
        m_SaveName = save->m_Name;
    }
}

void CCatalogueCampaignMaker::LoadSavedState(CGame& campaign)
{
    auto* const made = dynamic_cast<CCampaign*>(&campaign);
    if (made == nullptr)
    {
        return;
    }
    if (m_SaveName && !IsSafeGameName(*m_SaveName))
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The saved game \"%s\" has no safe file name; it is not read",
                           m_SaveName->c_str());
        return;
    }
    made->LoadOrCreateState(m_SaveName ? &*m_SaveName : nullptr);
}
