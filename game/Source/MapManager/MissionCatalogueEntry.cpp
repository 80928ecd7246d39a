/*
 * Opens, backs up, renames and deletes one mission inside its campaign's pack, and keeps the
 * summary read from it. The campaign supplies the pack path at the time of the call, while
 * m_InnerPath locates the mission within that pack. Reading and saving go through m_File; Rename
 * and Delete go through EditMapPack and are refused while this mission or its campaign is open.
 */
#include "MapManager/MissionCatalogueEntry.h"

#include "MapManager/CampaignCatalogueEntry.h"

#include "File/FsFile.h"
#include "File/FsPackCommon.h"

namespace
{
constexpr std::string_view kMissionFolder = "/Missions/";
} // namespace

CMissionCatalogueEntry::CMissionCatalogueEntry(const CCampaignCatalogueEntry& campaign, std::string innerPath)
    : m_Campaign(campaign), m_InnerPath(std::move(innerPath))
{
}

std::string CMissionCatalogueEntry::GetName() const
{
    if (m_InnerPath.starts_with(kMissionFolder))
    {
        // The extension stays: "/Missions/Alpha.xmap" gives "Alpha.xmap", whereas InnerPathOf, and
        // so Rename, expects just "Alpha".
        return m_InnerPath.substr(kMissionFolder.size());
    }
    return m_InnerPath;
}

const SObjective* CMissionCatalogueEntry::GetObjective(const size_t index) const
{
    return index < m_Summary.m_Objectives.size() ? m_Summary.m_Objectives[index].get() : nullptr;
}

Corvath::FsFile* CMissionCatalogueEntry::Open(const EAccess access)
{
    const bool replace = access == EAccess::Replace;
    return m_File.Open(m_Campaign.GetPackPath(), m_InnerPath, replace, replace);
}

bool CMissionCatalogueEntry::Close()
{
    return m_File.Close();
}

bool CMissionCatalogueEntry::Backup()
{
    return BackupMapPack(m_Campaign.GetPackPath());
}

bool CMissionCatalogueEntry::Rename(const std::string& name)
{
    if (IsOpen() || m_Campaign.IsOpen())
    {
        return false;
    }
    const std::string innerPath = InnerPathOf(name);
    const bool renamed = EditMapPack(m_Campaign.GetPackPath(), [&](Corvath::FsPackCommon& pack)
                                     { return pack.Rename(m_InnerPath.c_str(), innerPath.c_str()); });
    if (renamed)
    {
        // Follows the file only after the edited pack has replaced the old one, so a failed rename
        // leaves the entry on the path that still exists.
        m_InnerPath = innerPath;
    }
    return renamed;
}

bool CMissionCatalogueEntry::Delete()
{
    if (IsOpen() || m_Campaign.IsOpen())
    {
        return false;
    }
    return EditMapPack(m_Campaign.GetPackPath(),
                       [&](Corvath::FsPackCommon& pack) { return pack.Delete(m_InnerPath.c_str()); });
}

bool CMissionCatalogueEntry::ReadSummary(const ICampaignFinder* const campaigns)
{
    Corvath::FsFile* const file = Open(EAccess::Read);
    if (file == nullptr)
    {
        return false;
    }
    // Filled apart from m_Summary, so that a failed read keeps the earlier summary.
    SMissionSummary summary;
    const bool read = ReadMissionSummary(*file, summary, campaigns);
    Close();
    if (read)
    {
        m_Summary = std::move(summary);
    }
    return read;
}
