/*
 * Holds the player profiles in memory, each tied to one file of the profile folder. LoadAll and
 * CreateProfile open that folder on first need through OpenFolder; saving and deleting use the
 * handle if it is there but do not open it. The glow sets have to be read before those two run,
 * since a fresh profile is reset against their count. The list owns the profiles through
 * unique_ptr, so raw pointers handed out stay valid while the list grows and end with
 * DeleteProfile or the manager.
 */
#include "ProfileManager/ProfileManager.h"

#include "File/FsDir.h"
#include "File/FsFile.h"
#include "File/FsMountTable.h"
#include "File/FsReplacingWriter.h"
#include "File/IgnoreCase.h"
#include "File/OpenFlags.h"
#include "Graphics/Texture.h"
#include "Toolbox/Log.h"

#include "platform/kernel/Uuid.h"

#include <algorithm>

namespace
{

const Corvath::LogSource kLog{0x1B0, "Source/ProfileManager/ProfileManager"};

// Beyond it a clash of file names is not worth another try.
constexpr uint32_t kMaxFileNameNumber = 1000;

// The sub-folder of that name, without making it: the start-up makes the profile folder.
std::unique_ptr<Corvath::FsDir> OpenExistingDir(Corvath::FsDir& parent, const char* name)
{
    std::vector<Corvath::FsDirEntry> entries;
    parent.List(entries, name);
    const bool present = std::any_of(entries.begin(), entries.end(),
                                     [](const Corvath::FsDirEntry& entry)
                                     { return (entry.m_Kind & Corvath::FS_ENTRY_DIRECTORY) != 0; });
    // OpenDir gets the create flag, so the listing has to come first: a missing folder, or a plain
    // file of that name, gives null before OpenDir is reached.
    return present ? parent.OpenDir(name, Corvath::FS_OPEN_CREATE) : nullptr;
}

} // namespace

CProfileManager::CProfileManager() : m_Awards(DefaultProfileAwards())
{
}

// Defined here because the header only declares FsDir, and unique_ptr needs the complete type to
// delete it.
CProfileManager::~CProfileManager() = default;

bool CProfileManager::OpenFolder()
{
    // Success is kept in m_Folder, failure is not: the next call looks again and logs again.
    if (m_Folder == nullptr)
    {
        const std::unique_ptr<Corvath::FsDir> root = Corvath::FsMountTable::Global().OpenDir(".");
        const std::unique_ptr<Corvath::FsDir> save =
            root != nullptr ? OpenExistingDir(*root, "Save") : nullptr;
        m_Folder = save != nullptr ? OpenExistingDir(*save, "Profiles") : nullptr;
        if (m_Folder == nullptr)
        {
            Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                               "There is no profile folder \"%s\"; profiles are neither read nor made",
                               kFolder);
        }
    }
    return m_Folder != nullptr;
}

void CProfileManager::LoadAll()
{
    if (!OpenFolder())
    {
        return;
    }
    std::vector<Corvath::FsDirEntry> entries;
    m_Folder->List(entries, "*.xprof");
    for (const Corvath::FsDirEntry& entry : entries)
    {
        if ((entry.m_Kind & Corvath::FS_ENTRY_FILE) == 0)
        {
            continue;
        }
        auto profile = std::make_unique<SPlayerProfile>();
        // The highest glow index: 4 for five sets, -1 when none have been read.
        profile->Reset(static_cast<int32_t>(m_GlowSets.size()) - 1);
        // Taken from the listing rather than from the name, so a later save replaces the file the
        // profile came from.
        profile->m_FileName = entry.m_Name;
        Corvath::FsFile* const file = m_Folder->OpenFile(entry.m_Name.c_str(), 0);
        const bool loaded = file != nullptr && profile->Load(*file);
        if (file != nullptr)
        {
            file->Close();
        }
        if (loaded)
        {
            m_Profiles.push_back(std::move(profile));
        }
    }
}

SPlayerProfile* CProfileManager::FindProfile(const std::string& name) const
{
    // Case counts here but not in file names: with "Ace" held, "ace" is a new profile whose file
    // gets the number 2.
    const auto found = std::find_if(m_Profiles.begin(), m_Profiles.end(),
                                    [&](const auto& profile) { return profile->m_Name == name; });
    return found != m_Profiles.end() ? found->get() : nullptr;
}

SPlayerProfile* CProfileManager::CreateProfile(const std::string& name)
{
    // A scratch profile cuts the name as SetName does, so the clash test sees the name that would
    // be stored.
    SPlayerProfile named;
    named.SetName(name);
    if (!OpenFolder() || FindProfile(named.m_Name) != nullptr)
    {
        return nullptr;
    }
    auto profile = std::make_unique<SPlayerProfile>();
    profile->Reset(static_cast<int32_t>(m_GlowSets.size()) - 1);
    profile->m_Name = named.m_Name;
    profile->m_FileName = UniqueFileName(profile->m_Name);
    profile->m_Id = platform::NewGuid();
    // The drawn glow set indices become the ids the profile keeps.
    for (int32_t* const glow : {&profile->m_GlowSet1, &profile->m_GlowSet2})
    {
        // An index of -1 turns into a huge size_t, which lies outside the list, and so ends as id
        // -1.
        const SGlowSet* const set = GetGlowSet(static_cast<size_t>(*glow));
        *glow = set != nullptr ? set->m_Id : -1;
    }
    // An empty file name means that the numbers ran out. The file is written before the profile
    // joins the list, so a failure leaves the list as it was.
    if (profile->m_FileName.empty() || !SaveProfile(*profile))
    {
        return nullptr;
    }
    // Finds the first name that sorts after the new one: "Bob" goes between "anna" and "carl". A
    // name equal but for case stays ahead of the new one.
    const auto before = std::find_if(m_Profiles.begin(), m_Profiles.end(),
                                     [&](const auto& other)
                                     { return Corvath::LessIgnoringCase()(profile->m_Name, other->m_Name); });
    return m_Profiles.insert(before, std::move(profile))->get();
}

bool CProfileManager::SaveProfile(const SPlayerProfile& profile) const
{
    if (m_Folder == nullptr)
    {
        return false;
    }
    Corvath::FsReplacingWriter writer(Corvath::FsMountTable::Global(),
                                      std::string(kFolder) + "/" + profile.m_FileName);
    Corvath::FsFile* const file = writer.Begin();
    // The order matters: a failed Write skips Commit, the step that replaces the old file.
    if (file == nullptr || !profile.Write(*file) || !writer.Commit())
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Cannot write the profile \"%s\"", profile.m_FileName.c_str());
        return false;
    }
    return true;
}

void CProfileManager::SaveAll() const
{
    for (const auto& profile : m_Profiles)
    {
        // The result is dropped so that one failed write does not keep the others from being
        // saved.
        SaveProfile(*profile);
    }
}

bool CProfileManager::DeleteProfile(SPlayerProfile* const profile)
{
    // Compares addresses without following the pointer, so null or a profile already deleted just
    // gives false.
    const auto held = std::find_if(m_Profiles.begin(), m_Profiles.end(),
                                   [&](const auto& candidate) { return candidate.get() == profile; });
    if (held == m_Profiles.end())
    {
        return false;
    }
    if (m_Folder != nullptr)
    {
        // Must precede the erase, which frees the profile and the file name with it.
        m_Folder->Delete(profile->m_FileName.c_str());
    }
    m_Profiles.erase(held);
    return true;
}

SPlayerProfile* CProfileManager::GetProfile(const size_t index) const
{
    return index < m_Profiles.size() ? m_Profiles[index].get() : nullptr;
}

std::string CProfileManager::UniqueFileName(const std::string& name) const
{
    // Number 1 gives the plain name, so "Ace" is tried first, then "Ace_2" and so on.
    for (uint32_t number = 1; number <= kMaxFileNameNumber; ++number)
    {
        std::string fileName = ProfileFileName(name, number);
        if (!IsFileNameTaken(fileName))
        {
            return fileName;
        }
    }
    return {};
}

// A file that is there but did not read as a profile is not written over either.
bool CProfileManager::IsFileNameTaken(const std::string& fileName) const
{
    // Both places are checked, as a held profile keeps its file name even when the file is gone
    // from the folder. Needs an open folder, which CreateProfile makes sure of.
    const bool held = std::any_of(m_Profiles.begin(), m_Profiles.end(),
                                  [&](const auto& profile)
                                  { return Corvath::EqualsIgnoringCase(profile->m_FileName, fileName); });
    std::vector<Corvath::FsDirEntry> entries;
    return held || m_Folder->List(entries, fileName.c_str());
}
