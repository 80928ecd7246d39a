/*
 * Keeps the catalogue's view of one campaign pack: its summary, its missions and its saved games,
 * each read from disk on request. ReadListing fills the first two, and ListSaves must come after
 * it, because the summary decides whether saved games are checked against the pack's digest. The
 * pack path is derived from folder and file name at each use, so changing either redirects later
 * file operations. Missions and saved games are owned here and handed out as plain pointers, which
 * a new listing or a removal invalidates.
 */
#include "MapManager/CampaignCatalogueEntry.h"

#include "CampaignSave/SavedGameFiles.h"

#include "File/FsDir.h"
#include "File/FsFile.h"
#include "File/FsMountTable.h"
#include "File/FsOpenPack.h"
#include "File/FsPackCommon.h"
#include "File/IgnoreCase.h"
#include "File/SafeName.h"
#include "Toolbox/Log.h"

#include <algorithm>
#include <filesystem>

namespace
{

const Corvath::LogSource kLog{0x331, "Source/MapManager/CampaignCatalogueEntry"};

constexpr const char* kMissionFolder = "/Missions";
constexpr std::string_view kSaveSuffix = ".save";

// AddMission and SortMissions share this order; inserting by binary search works only while the
// list is sorted by it.
bool InnerPathLess(const std::unique_ptr<CMissionCatalogueEntry>& a,
                   const std::unique_ptr<CMissionCatalogueEntry>& b)
{
    return Corvath::LessIgnoringCase()(a->GetInnerPath(), b->GetInnerPath());
}

Corvath::FsMountTable& Table()
{
    return Corvath::FsMountTable::Global();
}

} // namespace

CCampaignCatalogueEntry::CCampaignCatalogueEntry(std::string folder, std::string fileName)
    : m_Folder(std::move(folder)), m_FileName(std::move(fileName))
{
}

Corvath::FsFile* CCampaignCatalogueEntry::Open(const bool create, const bool writable)
{
    return m_File.Open(GetPackPath(), kInnerPath, create, writable);
}

bool CCampaignCatalogueEntry::Close()
{
    return m_File.Close();
}

bool CCampaignCatalogueEntry::Backup()
{
    return BackupMapPack(GetPackPath());
}

CMissionCatalogueEntry* CCampaignCatalogueEntry::FindListedMission(const std::string& innerPath) const
{
    // The match is exact in case although the list is ordered without regard to case, so the
    // search goes through the list one by one.
    for (const std::unique_ptr<CMissionCatalogueEntry>& mission : m_Missions)
    {
        if (mission->GetInnerPath() == innerPath)
        {
            return mission.get();
        }
    }
    return nullptr;
}

const IMissionEntry* CCampaignCatalogueEntry::FindMission(const std::string& innerPath) const
{
    return FindListedMission(innerPath);
}

IMapEntry* CCampaignCatalogueEntry::FindMissionFile(const std::string& innerPath) const
{
    return FindListedMission(innerPath);
}

bool CCampaignCatalogueEntry::IsOpen() const
{
    // Missions live inside the same pack, so one open mission is enough to block Rename and
    // Delete.
    return m_File.IsOpen() || std::any_of(m_Missions.begin(), m_Missions.end(),
                                          [](const auto& mission) { return mission->IsOpen(); });
}

bool CCampaignCatalogueEntry::ReadListing(const ICampaignFinder* const campaigns)
{
    Corvath::FsFile* const file = Open(false, false);
    if (file == nullptr)
    {
        return false;
    }
    // Read into a local first: when the summary fails, the entry keeps its former information and
    // missions.
    SCampaignInfo info;
    const bool read = ReadCampaignSummary(*file, info);
    Close();
    if (!read)
    {
        return false;
    }
    m_Info = std::move(info);
    m_Missions.clear();
    for (const std::string& path : ListMissionPaths())
    {
        auto mission = std::make_unique<CMissionCatalogueEntry>(*this, path);
        // A mission whose summary does not read is left out without failing the campaign.
        if (mission->ReadSummary(campaigns))
        {
            AddMission(std::move(mission));
        }
    }
    return true;
}

// The files of the pack's mission folder, in listing order, at most kMaxMissions of them.
std::vector<std::string> CCampaignCatalogueEntry::ListMissionPaths() const
{
    std::vector<std::string> paths;
    const std::unique_ptr<Corvath::FsPackCommon> pack =
        Corvath::FsOpenPackFile(Table(), GetPackPath().c_str(), true, false);
    Corvath::IoDir* const folder = pack != nullptr ? pack->OpenDir(kMissionFolder) : nullptr;
    if (folder == nullptr)
    {
        return paths;
    }
    std::vector<Corvath::FsDirEntry> entries;
    Corvath::FsDir(folder).ListAll(entries);
    for (const Corvath::FsDirEntry& entry : entries)
    {
        if ((entry.m_Kind & Corvath::FS_ENTRY_DIRECTORY) != 0)
        {
            continue;
        }
        // Tested after directories are skipped, so only files count, and the warning appears only
        // when there is a file beyond the limit.
        if (paths.size() == kMaxMissions)
        {
            Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                               "%s holds more than %zu missions; the rest are not listed", m_FileName.c_str(),
                               kMaxMissions);
            break;
        }
        paths.push_back(std::string(kMissionFolder) + "/" + entry.m_Name);
    }
    return paths;
}

CMissionCatalogueEntry* CCampaignCatalogueEntry::GetMission(const size_t index) const
{
    return index < m_Missions.size() ? m_Missions[index].get() : nullptr;
}

void CCampaignCatalogueEntry::AddMission(std::unique_ptr<CMissionCatalogueEntry> mission)
{
    // The place is found before the mission is moved from, as the comparison reads its path.
    // upper_bound puts a mission after those with an equal path.
    const auto place = std::upper_bound(m_Missions.begin(), m_Missions.end(), mission, InnerPathLess);
    m_Missions.insert(place, std::move(mission));
}

void CCampaignCatalogueEntry::RemoveMission(const CMissionCatalogueEntry& mission)
{
    // Compares addresses, not paths. The caller's reference is dead once its mission is erased.
    std::erase_if(m_Missions, [&](const auto& held) { return held.get() == &mission; });
}

void CCampaignCatalogueEntry::SortMissions()
{
    // Needed after an inner path changes in place, since AddMission relies on the order. Being
    // stable, it keeps equal paths in their present order.
    std::stable_sort(m_Missions.begin(), m_Missions.end(), InnerPathLess);
}

const SCampaignSaveEntry* CCampaignCatalogueEntry::GetSave(const size_t index) const
{
    return index < m_Saves.size() ? m_Saves[index].get() : nullptr;
}

void CCampaignCatalogueEntry::ListSaves()
{
    m_Saves.clear();
    const SSavedGamePlace place{m_FileName, m_BuiltIn};
    const std::optional<std::string> folderPath = SavedGameFolder(place);
    // Listing makes no folder: a campaign never saved has none.
    std::error_code missing;
    if (!folderPath || !std::filesystem::is_directory(*folderPath, missing))
    {
        return;
    }
    // The digest is computed once for the whole listing, not for each saved game, and not at all
    // when the campaign does not ask for a match.
    std::optional<CampaignDigest> digest;
    if (m_Info.m_RequireMatchingSave)
    {
        // A pack that does not read matches no saved game.
        digest = ComputeFileDigest(GetPackPath().c_str()).value_or(CampaignDigest{});
    }
    std::unique_ptr<Corvath::FsDir> folder = Table().OpenDir(folderPath->c_str());
    std::vector<Corvath::FsDirEntry> entries;
    if (folder == nullptr || !folder->List(entries, "*.save"))
    {
        return;
    }
    for (const Corvath::FsDirEntry& entry : entries)
    {
        // The limit counts the saved games accepted so far; files that are refused do not use it
        // up.
        if ((entry.m_Kind & Corvath::FS_ENTRY_DIRECTORY) == 0 && m_Saves.size() < kMaxSaves)
        {
            ReadSave(*folderPath, entry.m_Name, digest ? &*digest : nullptr);
        }
    }
}

bool CCampaignCatalogueEntry::ReadSave(const std::string& folder, const std::string& fileName,
                                       const CampaignDigest* const digest)
{
    // The suffix is checked here, with exact case, because its length is cut off the name below.
    if (!fileName.ends_with(kSaveSuffix))
    {
        return false;
    }
    Corvath::FsFile* const file = Table().OpenFile((folder + "/" + fileName).c_str(), false, false);
    if (file == nullptr)
    {
        return false;
    }
    auto save = std::make_unique<SCampaignSaveEntry>();
    const bool read = ReadCampaignStateInfo(*file, save->m_Info);
    // Closed before the result is judged, so no early return leaves the file open.
    file->Close();
    if (!read || (digest != nullptr && save->m_Info.m_Digest != *digest))
    {
        return false;
    }
    // The name is kept without its suffix, "slot1.save" as "slot1", which is the form DeleteSave
    // passes to SavedGamePath.
    save->m_Name = fileName.substr(0, fileName.size() - kSaveSuffix.size());
    save->m_Campaign = this;
    m_Saves.push_back(std::move(save));
    return true;
}

bool CCampaignCatalogueEntry::DeleteSave(const SCampaignSaveEntry& save)
{
    // Finding the entry by address ensures that only a saved game listed here can have its file
    // deleted.
    const auto held =
        std::find_if(m_Saves.begin(), m_Saves.end(), [&](const auto& s) { return s.get() == &save; });
    if (held == m_Saves.end())
    {
        return false;
    }
    const std::optional<std::string> path = SavedGamePath({m_FileName, m_BuiltIn}, save.m_Name);
    if (!path || !Table().DeleteFile(path->c_str()))
    {
        return false;
    }
    // The entry goes only after its file has, so a failed deletion leaves it listed. The argument
    // refers to the erased object and must not be used afterwards.
    m_Saves.erase(held);
    return true;
}

bool CCampaignCatalogueEntry::Rename(const std::string& name)
{
    const std::string fileName = name + ".game";
    const std::string from = GetPackPath();
    const std::string to = MapPackPath(m_Folder, fileName);
    const char* rest = from.c_str();
    Corvath::FsMount* mount = nullptr;
    // All checks come before the move: nothing may be open, the new name must pass as a plain file
    // name, the old path must not resolve to a mount, and the target must not exist.
    if (IsOpen() || !Corvath::IsSafeLeafName(fileName) || Table().Resolve(rest, mount) || MapFileExists(to))
    {
        return false;
    }
    if (!Table().RenameFile(from.c_str(), to.c_str()))
    {
        return false;
    }
    // Changed only once the move has succeeded, so a failure leaves GetPackPath naming the old
    // file.
    m_FileName = fileName;
    return true;
}

bool CCampaignCatalogueEntry::Delete()
{
    // An open pack is refused before the file is touched. Only the pack file is deleted; the entry
    // and its lists stay as they are.
    return !IsOpen() && Table().DeleteFile(GetPackPath().c_str());
}
