/*
 * Presents the map catalogue's campaigns, missions and saves through the menu's own interfaces.
 * CMenuCatalogueMaps wraps a catalogue entry when it is first asked for and keeps the wrapper
 * under the entry's address, and each campaign does the same for its missions. Repeated lookups
 * therefore return the same object, whatever index it was found at. Changes go to the catalogue
 * first, and a wrapper is dropped only once the deletion has succeeded.
 */
#include "Menu/MainMenu/MenuCatalogueMaps.h"

#include "MapManager/CampaignCatalogueEntry.h"
#include "MapManager/CampaignSaveEntry.h"
#include "MapManager/MapManager.h"
#include "MapManager/MissionCatalogueEntry.h"

#include "Toolbox/Log.h"
#include "Toolbox/Panic.h"

#include <algorithm>
#include <string_view>

namespace
{
const Corvath::LogSource kLog{0x3C1, "Source/Menu/MainMenu/MenuCatalogueMaps"};

constexpr std::string_view kMissionExtension = ".xmap";
constexpr int32_t kLeastDifficulty = 1;
constexpr int32_t kMostDifficulty = 5;

// Done and taken mean the same for every operation; any other code becomes the failure result the
// caller chose for its own operation.
int32_t MenuResultOf(const int code, const int32_t otherwise)
{
    switch (code)
    {
    case CMapManager::kDone:
        return IMenuMaps::RESULT_DONE;
    case CMapManager::kTaken:
        return IMenuMaps::RESULT_NAME_TAKEN;
    default:
        return otherwise;
    }
}
} // namespace

std::string CMenuCatalogueMission::GetInnerPath() const
{
    return m_Entry.GetInnerPath();
}

std::string CMenuCatalogueMission::GetName() const
{
    std::string name = m_Entry.GetName();
    // The strict comparison keeps a name that is nothing but the extension: "cave.xmap" becomes
    // "cave", while ".xmap" stays whole instead of turning empty.
    if (name.size() > kMissionExtension.size() && name.ends_with(kMissionExtension))
    {
        name.resize(name.size() - kMissionExtension.size());
    }
    return name;
}

std::string CMenuCatalogueMission::GetAuthor() const
{
    return m_Entry.GetSummary().m_Info.m_Author;
}

std::string CMenuCatalogueMission::GetDescription() const
{
    return m_Entry.GetSummary().m_Info.m_Description;
}

// Copies what the menu shows of each save once, beside a pointer to the save it came from. The
// list is not refreshed later, so DeleteSave has to keep it in step. The shared pointer keeps the
// entry alive as long as this wrapper.
CMenuCatalogueCampaign::CMenuCatalogueCampaign(std::shared_ptr<CCampaignCatalogueEntry> entry)
    : m_Entry(std::move(entry))
{
    for (size_t index = 0; index < m_Entry->GetSaveCount(); ++index)
    {
        const SCampaignSaveEntry* const save = m_Entry->GetSave(index);
        // A stored difficulty outside 1 to 5 is pulled to the nearer end, so 0 shows as 1 and 9 as
        // 5.
        const auto difficulty = static_cast<int32_t>(
            std::clamp<uint32_t>(save->m_Info.m_Difficulty, kLeastDifficulty, kMostDifficulty));
        m_Saves.push_back({save, {save->m_Name, save->m_Info.m_GameName, difficulty}});
    }
}

CMenuCatalogueCampaign::~CMenuCatalogueCampaign() = default;

std::string CMenuCatalogueCampaign::GetName() const
{
    return m_Entry->GetName();
}

std::string CMenuCatalogueCampaign::GetAuthor() const
{
    return m_Entry->GetAuthor();
}

std::string CMenuCatalogueCampaign::GetDescription() const
{
    return m_Entry->GetDescription();
}

std::string CMenuCatalogueCampaign::GetFileName() const
{
    return m_Entry->GetFileName();
}

uint32_t CMenuCatalogueCampaign::GetDifficultyMask() const
{
    return m_Entry->GetInfo().m_DifficultyMask;
}

std::string CMenuCatalogueCampaign::GetDifficultyName(const int32_t difficulty) const
{
    if (difficulty < kLeastDifficulty || difficulty > kMostDifficulty)
    {
        return {};
    }
    // Difficulties count from 1 and the names from 0, so 1 reads index 0 and 5 reads index 4.
    return m_Entry->GetInfo().m_DifficultyNames[static_cast<size_t>(difficulty - kLeastDifficulty)];
}

bool CMenuCatalogueCampaign::DeleteSave(const size_t index)
{
    // The index is checked before it is used, and the listed copy goes only after the entry has
    // deleted the save. On failure both lists stay as they were.
    if (index >= m_Saves.size() || !m_Entry->DeleteSave(*m_Saves[index].source))
    {
        return false;
    }
    // Later saves move up one place, so indices and SMenuSave pointers taken before this call must
    // be fetched again.
    m_Saves.erase(m_Saves.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

const SCampaignSaveEntry* CMenuCatalogueCampaign::FindSave(const SMenuSave* const save) const
{
    for (const SListedSave& listed : m_Saves)
    {
        // Compares addresses, not contents: the pointer must be to an element of this campaign's
        // own list. A copy of a save, or null, finds nothing.
        if (&listed.shown == save)
        {
            return listed.source;
        }
    }
    return nullptr;
}

size_t CMenuCatalogueCampaign::GetMissionCount() const
{
    return m_Entry->GetMissionCount();
}

IMenuMission& CMenuCatalogueCampaign::GetMission(const size_t index)
{
    // A bad index is a caller's error and ends in Panic, since a reference has no way to say
    // "none".
    CMissionCatalogueEntry* const mission = m_Entry->GetMission(index);
    if (mission == nullptr)
    {
        Corvath::Panic(__LINE__, kLog.Path(), "GetMission", "No mission at that index");
    }
    // The lookup inserts an empty pointer for a mission not seen before, which is filled just
    // below. Because the map holds pointers, a returned reference stays good while more missions
    // are added.
    std::unique_ptr<CMenuCatalogueMission>& listed = m_Missions[mission];
    if (listed == nullptr)
    {
        listed = std::make_unique<CMenuCatalogueMission>(*mission);
    }
    return *listed;
}

CMenuCatalogueMaps::CMenuCatalogueMaps(CMapManager& catalogue) : m_Catalogue(catalogue)
{
}

CMenuCatalogueMaps::~CMenuCatalogueMaps() = default;

// An unknown list has no entries, matching the count of 0 that GetCampaignCount gives for it.
CCampaignCatalogueEntry* CMenuCatalogueMaps::EntryAt(const EList list, const size_t index) const
{
    switch (list)
    {
    case LIST_OFFICIAL:
        return m_Catalogue.GetBuiltIn(index);
    case LIST_USER:
        return m_Catalogue.GetUserCampaign(index);
    default:
        return nullptr;
    }
}

size_t CMenuCatalogueMaps::GetCampaignCount(const EList list) const
{
    switch (list)
    {
    case LIST_OFFICIAL:
        return m_Catalogue.GetBuiltInCount();
    case LIST_USER:
        return m_Catalogue.GetUserCount();
    default:
        return 0;
    }
}

CMenuCatalogueCampaign& CMenuCatalogueMaps::Listed(CCampaignCatalogueEntry& entry)
{
    std::unique_ptr<CMenuCatalogueCampaign>& listed = m_Campaigns[&entry];
    if (listed == nullptr)
    {
        // Share turns the plain entry into shared ownership, so the wrapper can still use it after
        // the catalogue has let it go.
        listed = std::make_unique<CMenuCatalogueCampaign>(m_Catalogue.Share(entry));
    }
    return *listed;
}

IMenuCampaign& CMenuCatalogueMaps::GetCampaign(const EList list, const size_t index)
{
    CCampaignCatalogueEntry* const entry = EntryAt(list, index);
    if (entry == nullptr)
    {
        Corvath::Panic(__LINE__, kLog.Path(), "GetCampaign", "No campaign at that index");
    }
    return Listed(*entry);
}

// Only the catalogue's order changes, so indices taken earlier may name other entries. The
// wrappers are kept by entry and need no sorting.
void CMenuCatalogueMaps::Sort()
{
    m_Catalogue.SortCampaigns();
    m_Catalogue.SortMissions();
}

int32_t CMenuCatalogueMaps::NewCampaign(const std::string& name)
{
    // Starts as a failure, so a call that leaves the code untouched is not reported as done.
    int code = CMapManager::kFailed;
    m_Catalogue.NewCampaign(name, code);
    return MenuResultOf(code, RESULT_NOT_MOVED);
}

bool CMenuCatalogueMaps::NewMission(IMenuCampaign& campaign, const std::string& name)
{
    int code = CMapManager::kFailed;
    auto& listed = static_cast<CMenuCatalogueCampaign&>(campaign);
    // Only whether a mission came back counts here; the code is there because the call requires
    // it.
    return m_Catalogue.NewMission(&listed.GetEntry(), name, code) != nullptr;
}

int32_t CMenuCatalogueMaps::RenameCampaign(IMenuCampaign& campaign, const std::string& name)
{
    // The cast is unchecked: the campaign must be one this class handed out, as for the other
    // methods that take one.
    auto& listed = static_cast<CMenuCatalogueCampaign&>(campaign);
    return MenuResultOf(m_Catalogue.RenameCampaign(listed.GetEntry(), name), RESULT_NOT_MOVED);
}

int32_t CMenuCatalogueMaps::RenameMission(IMenuCampaign& /*campaign*/, IMenuMission& mission,
                                          const std::string& name)
{
    auto& listed = static_cast<CMenuCatalogueMission&>(mission);
    // Other failures are reported as not changed, where the campaign operations report not moved.
    return MenuResultOf(m_Catalogue.RenameMission(listed.GetEntry(), name), RESULT_NOT_CHANGED);
}

bool CMenuCatalogueMaps::DeleteCampaign(IMenuCampaign& campaign)
{
    auto& listed = static_cast<CMenuCatalogueCampaign&>(campaign);
    // The address is saved as the map key before the deletion. The wrapper's shared ownership
    // keeps the entry alive until the erase.
    const CCampaignCatalogueEntry* const entry = &listed.GetEntry();
    if (!m_Catalogue.DeleteCampaign(listed.GetEntry()))
    {
        return false;
    }
    // Destroys the wrapper along with its saves and mission wrappers, so the caller's campaign
    // reference is dead once this returns true.
    m_Campaigns.erase(entry);
    return true;
}

bool CMenuCatalogueMaps::DeleteMission(IMenuCampaign& campaign, IMenuMission& mission)
{
    auto& listedCampaign = static_cast<CMenuCatalogueCampaign&>(campaign);
    // Taken out of the wrapper first, because the later steps need the entry after the campaign
    // has forgotten that wrapper.
    CMissionCatalogueEntry& entry = static_cast<CMenuCatalogueMission&>(mission).GetEntry();
    if (!entry.Delete())
    {
        return false;
    }
    // The campaign drops its wrapper before the catalogue removes the entry, so no wrapper is left
    // for a removed mission. The caller must not use its mission reference afterwards.
    listedCampaign.ForgetMission(entry);
    return m_Catalogue.RemoveMission(entry);
}
