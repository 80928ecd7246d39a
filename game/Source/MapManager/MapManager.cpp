/*
 * Lists campaign packs and carries out the operations that create, copy, rename and delete them.
 * Scan first moves the old entries to m_Retired, then reads packs into the main-menu slot, the
 * built-in list and the user list, and finally lists the saves of both lists. Share,
 * DeleteCampaign and RemoveMission recognise an entry by its address, not its name. The creating
 * operations check the name, write the file, and list the new entry only once that has worked.
 */
#include "MapManager/MapManager.h"

#include "CampaignSave/SavedGameFiles.h"

#include "File/FsDir.h"
#include "File/FsFile.h"
#include "File/FsMountTable.h"
#include "File/IgnoreCase.h"
#include "File/OpenFlags.h"
#include "File/SafeName.h"
#include "Toolbox/Log.h"

#include <algorithm>
#include <filesystem>

namespace
{

const Corvath::LogSource kLog{0x332, "Source/MapManager/MapManager"};

constexpr std::string_view kPackSuffix = ".game";

// The one order of the campaign lists: InsertUser searches by it and SortCampaigns sorts by it, so
// the two must keep using the same comparison. Names that differ only in case, such as
// "First.game" and "first.game", count as equal.
bool FileNameLess(const std::shared_ptr<CCampaignCatalogueEntry>& a,
                  const std::shared_ptr<CCampaignCatalogueEntry>& b)
{
    return Corvath::LessIgnoringCase()(a->GetFileName(), b->GetFileName());
}

// A name typed or stored for a new file: one safe leaf name with its suffix.
bool IsSafeMapName(const std::string& name, const std::string_view suffix)
{
    // The bare name has to pass as well as the full file name, since it is also handed on by
    // itself to the writer of the new file.
    return Corvath::IsSafeLeafName(name) && Corvath::IsSafeLeafName(name + std::string(suffix));
}

// Writes a new file through the open entry and closes it; false when anything fell short.
template <typename Entry, typename Opening>
bool WriteNewFile(Entry& entry, const Opening& open, const NewMapWriter& write, const std::string& name)
{
    Corvath::FsFile* const file = open(entry);
    if (file == nullptr)
    {
        return false;
    }
    // An empty writer counts as a failed write; calling it would throw.
    const bool written = write && write(*file, name);
    // Close runs even after a failed write, so the entry is not left open. That is why the two
    // results are kept apart and joined only in the return.
    const bool closed = entry.Close();
    return written && closed;
}

} // namespace

CMapManager::CMapManager(SMapManagerSetup setup) : m_Setup(std::move(setup))
{
}

CMapManager::~CMapManager() = default;

void CMapManager::RetireEntries()
{
    // Takes its pointer by value: the main-menu entry is moved in, while list entries are copied
    // and their originals go with the clear below.
    const auto keep = [this](std::shared_ptr<CCampaignCatalogueEntry> entry)
    {
        if (entry != nullptr)
        {
            m_Retired.push_back(std::move(entry));
        }
    };
    keep(std::move(m_MainMenu));
    for (EntryList* list : {&m_BuiltIn, &m_User})
    {
        std::for_each(list->begin(), list->end(), keep);
        list->clear();
    }
    // Has to follow the clearing of the lists, because the count tells whether anyone else still
    // holds the entry. An unshared entry of m_User counts 2 once copied into m_Retired and 1 after
    // the clear, so it is dropped unless open; one shared through Share still counts 2 and stays.
    // Entries retired by earlier scans are tested again here, so they go at the first scan after
    // their release.
    std::erase_if(m_Retired, [](const auto& entry) { return entry.use_count() == 1 && !entry->IsOpen(); });
}

void CMapManager::Scan()
{
    // Comes first because the folder scans append to the lists; without it each scan would add
    // every campaign again.
    RetireEntries();
    m_MainMenu = ReadEntry(kMainMenuFile, "");
    ScanBuiltIns();
    // Both folders go into the one list m_User. The player's own folder is read first, so of two
    // equal file names its entry stands before the downloaded one.
    ScanUserFolder(kUserFolder);
    ScanUserFolder(kDownloadFolder);
    for (const EntryList* list : {&m_BuiltIn, &m_User})
    {
        for (const std::shared_ptr<CCampaignCatalogueEntry>& entry : *list)
        {
            entry->ListSaves();
        }
    }
}

void CMapManager::ScanBuiltIns()
{
    for (const SBuiltInCampaign& builtIn : m_Setup.m_BuiltIns)
    {
        const std::string path = std::string(kBuiltInFolder) + builtIn.m_FileName;
        const CampaignDigest digest = ComputeFileDigest(path.c_str()).value_or(CampaignDigest{});
        // A pack whose bytes differ from the configured digest is passed over before anything in
        // it is read as a listing.
        if (digest != builtIn.m_Digest)
        {
            continue;
        }
        if (std::shared_ptr<CCampaignCatalogueEntry> entry = ReadEntry(builtIn.m_FileName, kBuiltInFolder))
        {
            entry->SetBuiltIn(true);
            m_BuiltIn.push_back(std::move(entry));
        }
    }
}

void CMapManager::ScanUserFolder(const std::string& folder)
{
    // Cuts the closing slash the folder constants carry: "Campaigns/" has 10 characters, so the
    // first 9 give "Campaigns". A folder passed here must end in a separator.
    const std::string path = folder.substr(0, folder.size() - 1);
    // Listing makes no folder the player does not have.
    std::error_code missing;
    // With the error_code argument a path that cannot be examined gives false instead of an
    // exception, and the folder is simply skipped.
    if (!std::filesystem::is_directory(path, missing))
    {
        return;
    }
    std::unique_ptr<Corvath::FsDir> directory = Corvath::FsMountTable::Global().OpenDir(path.c_str());
    std::vector<Corvath::FsDirEntry> entries;
    if (directory == nullptr || !directory->List(entries, "*.game"))
    {
        return;
    }
    // The bound applies to each folder by itself and before directories are filtered out, so a
    // directory matching "*.game" also uses up a place.
    if (entries.size() > kMaxCampaigns)
    {
        Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                           "%s holds more than %zu campaigns; the rest are not listed", path.c_str(),
                           kMaxCampaigns);
        entries.resize(kMaxCampaigns);
    }
    for (const Corvath::FsDirEntry& found : entries)
    {
        if ((found.m_Kind & Corvath::FS_ENTRY_DIRECTORY) == 0)
        {
            if (std::shared_ptr<CCampaignCatalogueEntry> entry = ReadEntry(found.m_Name, folder))
            {
                InsertUser(std::move(entry));
            }
        }
    }
}

// The entry is made first and then fills itself from its pack; when that fails the only pointer to
// it is dropped and the caller gets null. Listing it is left to the caller.
std::shared_ptr<CCampaignCatalogueEntry> CMapManager::ReadEntry(const std::string& fileName,
                                                                const std::string& folder)
{
    auto entry = std::make_shared<CCampaignCatalogueEntry>(folder, fileName);
    return entry->ReadListing(this) ? entry : nullptr;
}

// Unlike ReadEntry this gives the caller sole ownership. The entry joins none of the lists, so
// Share returns null for it.
std::unique_ptr<ICampaignEntry> CMapManager::ReadCampaignEntry(const std::string& fileName,
                                                               const std::string& folder)
{
    auto entry = std::make_unique<CCampaignCatalogueEntry>(folder, fileName);
    if (!entry->ReadListing(this))
    {
        return nullptr;
    }
    return entry;
}

CCampaignCatalogueEntry* CMapManager::GetBuiltIn(const size_t index) const
{
    return index < m_BuiltIn.size() ? m_BuiltIn[index].get() : nullptr;
}

CCampaignCatalogueEntry* CMapManager::GetUserCampaign(const size_t index) const
{
    return index < m_User.size() ? m_User[index].get() : nullptr;
}

std::shared_ptr<CCampaignCatalogueEntry> CMapManager::Share(const ICampaignEntry& entry) const
{
    if (m_MainMenu.get() == &entry)
    {
        return m_MainMenu;
    }
    // Retired entries are searched too, so an entry that outlived a rescan can still be shared.
    // The existing pointer is copied because a second shared_ptr made from the bare address would
    // delete the entry twice.
    for (const EntryList* list : {&m_BuiltIn, &m_User, &m_Retired})
    {
        for (const std::shared_ptr<CCampaignCatalogueEntry>& held : *list)
        {
            if (held.get() == &entry)
            {
                return held;
            }
        }
    }
    return nullptr;
}

const ICampaignEntry* CMapManager::FindCampaign(const std::string& fileName) const
{
    for (const std::shared_ptr<CCampaignCatalogueEntry>& entry : m_User)
    {
        // The comparison respects case although the list is sorted without it, hence the walk
        // through the whole list. An empty name finds nothing.
        if (!fileName.empty() && entry->GetFileName() == fileName)
        {
            return entry.get();
        }
    }
    return nullptr;
}

void CMapManager::InsertUser(std::shared_ptr<CCampaignCatalogueEntry> entry)
{
    // Needs m_User already in FileNameLess order. upper_bound places the newcomer after entries
    // with an equal name, so these keep the order in which they were added.
    const auto place = std::upper_bound(m_User.begin(), m_User.end(), entry, FileNameLess);
    m_User.insert(place, std::move(entry));
}

namespace
{
// The player's folder, made when missing, for a campaign made before any scan.
void MakeUserFolder()
{
    const std::string folder(CMapManager::kUserFolder);
    // OpenDir makes the missing folder, which is why ScanUserFolder tests for the directory before
    // its own call. The returned handle is dropped at once.
    Corvath::FsMountTable::Global().OpenDir(folder.substr(0, folder.size() - 1).c_str());
}
} // namespace

bool CMapManager::IsUserFileTaken(const std::string& fileName) const
{
    // Only entries of the player's own folder count, so a download of the same name does not block
    // a new campaign. The look at the disk below also finds a file that appeared since the last
    // scan or that could not be listed.
    const bool listed =
        std::any_of(m_User.begin(), m_User.end(),
                    [&](const auto& entry)
                    { return entry->GetFolder() == kUserFolder && entry->GetFileName() == fileName; });
    return listed || MapFileExists(MapPackPath(kUserFolder, fileName));
}

int CMapManager::PrepareNewUserPack(const std::string& name) const
{
    // The name is checked before any path is built from it, and the folder is made last, so a
    // refused name leaves nothing behind on the disk.
    if (!IsSafeMapName(name, kPackSuffix))
    {
        return kFailed;
    }
    if (IsUserFileTaken(name + std::string(kPackSuffix)))
    {
        return kTaken;
    }
    MakeUserFolder();
    return kDone;
}

CCampaignCatalogueEntry* CMapManager::NewCampaign(const std::string& name, int& code)
{
    if (name.empty())
    {
        code = kMissingName;
        return nullptr;
    }
    const int ready = PrepareNewUserPack(name);
    if (ready != kDone)
    {
        code = ready;
        return nullptr;
    }
    const std::string fileName = name + std::string(kPackSuffix);
    // The entry is built in memory and given its title by hand, since there is no pack to read a
    // listing from yet. For the name "First" the file is "First.game" and the title "First".
    auto entry = std::make_shared<CCampaignCatalogueEntry>(kUserFolder, fileName);
    entry->Info().m_Title = name;
    const auto create = [](CCampaignCatalogueEntry& made) { return made.Open(true, true); };
    if (!WriteNewFile(*entry, create, m_Setup.m_WriteNewCampaign, name))
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The campaign %s could not be created", fileName.c_str());
        return nullptr;
    }
    // Taken before the move, which leaves entry null. The returned pointer does not own; the list
    // does.
    CCampaignCatalogueEntry* const made = entry.get();
    InsertUser(std::move(entry));
    code = kDone;
    return made;
}

CMissionCatalogueEntry* CMapManager::NewMission(CCampaignCatalogueEntry* const campaign,
                                                const std::string& name, int& code)
{
    if (campaign == nullptr || name.empty())
    {
        code = kMissingName;
        return nullptr;
    }
    if (!IsSafeMapName(name, ".xmap"))
    {
        code = kFailed;
        return nullptr;
    }
    auto mission =
        std::make_unique<CMissionCatalogueEntry>(*campaign, CMissionCatalogueEntry::InnerPathOf(name));
    // Opening the mission for reading asks the pack itself, so a file that is in the pack but not
    // in the campaign's list is also found. The probe must be closed again before the same entry
    // can be opened for writing.
    if (mission->Open(IMapEntry::EAccess::Read) != nullptr)
    {
        mission->Close();
        code = kTaken;
        return nullptr;
    }
    const auto create = [](CMissionCatalogueEntry& made) { return made.Open(IMapEntry::EAccess::Replace); };
    // The test for an open campaign stands first, so in that case the mission file is not opened
    // for writing and the writer does not run.
    if (campaign->IsOpen() || !WriteNewFile(*mission, create, m_Setup.m_WriteNewMission, name))
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The mission %s could not be created in %s", name.c_str(),
                           campaign->GetFileName().c_str());
        return nullptr;
    }
    // Reads the summary back from the file just written, so it has to wait until WriteNewFile has
    // closed it.
    mission->ReadSummary(this);
    CMissionCatalogueEntry* const made = mission.get();
    campaign->AddMission(std::move(mission));
    code = kDone;
    return made;
}

CCampaignCatalogueEntry* CMapManager::CopyCampaign(const CCampaignCatalogueEntry* const source,
                                                   const std::string& name, int& code)
{
    if (source == nullptr || name.empty())
    {
        code = kMissingName;
        return nullptr;
    }
    const int ready = PrepareNewUserPack(name);
    if (ready != kDone)
    {
        code = ready;
        return nullptr;
    }
    const std::string fileName = name + std::string(kPackSuffix);
    const std::string path = MapPackPath(kUserFolder, fileName);
    std::shared_ptr<CCampaignCatalogueEntry> entry;
    if (CopyMapPack(source->GetPackPath(), path))
    {
        // The new entry is read from the copy and not taken over from the source, so a copy that
        // cannot be listed ends as kFailed.
        entry = ReadEntry(fileName, kUserFolder);
    }
    if (entry == nullptr)
    {
        code = kFailed;
        return nullptr;
    }
    // Scan does this for the entries it lists; one added between scans needs it here.
    entry->ListSaves();
    CCampaignCatalogueEntry* const made = entry.get();
    InsertUser(std::move(entry));
    code = kDone;
    return made;
}

CMapManager::EntryList::const_iterator CMapManager::FindUser(const CCampaignCatalogueEntry& entry) const
{
    return std::find_if(m_User.begin(), m_User.end(), [&](const auto& held) { return held.get() == &entry; });
}

int CMapManager::RenameCampaign(CCampaignCatalogueEntry& entry, const std::string& name)
{
    if (name.empty())
    {
        return kMissingName;
    }
    // The entry's own file counts as well: renaming the player's "First" to "First" answers
    // kTaken.
    if (IsUserFileTaken(name + std::string(kPackSuffix)))
    {
        return kTaken;
    }
    return entry.Rename(name) ? kDone : kFailed;
}

int CMapManager::RenameMission(CMissionCatalogueEntry& entry, const std::string& name)
{
    if (name.empty() || !IsSafeMapName(name, ".xmap"))
    {
        return kMissingName;
    }
    if (entry.GetCampaign().FindMission(CMissionCatalogueEntry::InnerPathOf(name)) != nullptr)
    {
        return kTaken;
    }
    return entry.Rename(name) ? kDone : kMissingName;
}

bool CMapManager::DeleteCampaign(CCampaignCatalogueEntry& entry)
{
    // Looking the entry up first keeps built-in, main-menu and retired campaigns from being
    // deleted, as Delete runs only for an entry of m_User. The iterator is used again after
    // Delete, so Delete must not change that list.
    const auto held = FindUser(entry);
    if (held == m_User.end() || !entry.Delete())
    {
        return false;
    }
    // Reached only after the pack is gone, so a failed deletion stays listed. Unless someone
    // shares the entry, this destroys it and the caller's reference is dead.
    m_User.erase(held);
    return true;
}

bool CMapManager::RemoveMission(const CMissionCatalogueEntry& mission)
{
    // Only the two listed sets are walked; a mission of the main-menu campaign or of a retired
    // entry stays in its campaign.
    for (const EntryList* list : {&m_BuiltIn, &m_User})
    {
        for (const std::shared_ptr<CCampaignCatalogueEntry>& entry : *list)
        {
            if (entry.get() == &mission.GetCampaign())
            {
                entry->RemoveMission(mission);
                return true;
            }
        }
    }
    return true;
}

void CMapManager::SortMissions()
{
    for (const EntryList* list : {&m_BuiltIn, &m_User})
    {
        for (const std::shared_ptr<CCampaignCatalogueEntry>& entry : *list)
        {
            entry->SortMissions();
        }
    }
}

void CMapManager::SortCampaigns()
{
    for (EntryList* list : {&m_BuiltIn, &m_User})
    {
        // The stable sort keeps equal names in their present order. Built-in campaigns stand in
        // the order of the setup until this first runs.
        std::stable_sort(list->begin(), list->end(), FileNameLess);
    }
}

Corvath::FsFile* CMapManager::OpenSaveFile(const std::string& campaignFileName, const bool builtIn,
                                           const std::string& saveName, const bool create,
                                           const bool write) const
{
    const SSavedGamePlace place{campaignFileName, builtIn};
    const std::optional<std::string> path = SavedGamePath(place, saveName);
    // The path is tested first, so an unsafe name makes no folders. They are made for reading too.
    if (!path || !MakeSavedGameFolders(place))
    {
        return nullptr;
    }
    // Creating implies writing: create true with write false still opens the file writable.
    return Corvath::FsMountTable::Global().OpenFile(path->c_str(), create, write || create);
}
