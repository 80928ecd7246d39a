/*
 * Puts the game's read-only folders into the caller's mount table while the constructor runs,
 * choosing between pack and loose folder by what is on disk. The table is handed plain pointers
 * while m_Mounts keeps the ownership, so every mount has to go into both. Prefixes that ended up
 * packed are noted on the way, and later queries read only that list.
 */
#include "Vandek/GameDataMounts.h"

#include "File/FsFolderMount.h"
#include "File/FsMountTable.h"
#include "File/FsOpenPack.h"
#include "File/FsPackCommon.h"

#include <algorithm>
#include <sys/stat.h>

namespace
{
bool FileExists(const std::string& path)
{
    struct stat info
    {
    };
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
} // namespace

CGameDataMounts::CGameDataMounts(Corvath::FsMountTable& table, const std::string& executableFolder)
{
    MountOne(table, executableFolder + "/Data", "Data", "QuarnTessel.pak");
    MountOne(table, executableFolder + "/DLC", "DLC", "DLC_Vostrel.pak");
    // Each object set is a pack of its own inside the folder.
    auto objects = std::make_unique<Corvath::FsFolderMount>(executableFolder + "/Objects");
    table.Mount("Objects", objects.get());
    m_Mounts.push_back(std::move(objects));
}

CGameDataMounts::~CGameDataMounts() = default;

bool CGameDataMounts::IsPacked(const char* prefix) const
{
    return std::find(m_PackedPrefixes.begin(), m_PackedPrefixes.end(), prefix) != m_PackedPrefixes.end();
}

// A missing pack is no error; the loose folder then serves the prefix.
void CGameDataMounts::MountOne(Corvath::FsMountTable& table, const std::string& folder, const char* prefix,
                               const char* packName)
{
    const std::string packPath = folder + "/" + packName;
    std::unique_ptr<Corvath::FsMount> mount;
    if (FileExists(packPath))
    {
        mount = Corvath::FsOpenPackFile(table, packPath.c_str(), true, false);
    }
    // Null covers both a missing pack and one that would not open, so an unreadable pack also
    // falls back to the folder.
    if (mount != nullptr)
    {
        m_PackedPrefixes.emplace_back(prefix);
    }
    else
    {
        mount = std::make_unique<Corvath::FsFolderMount>(folder);
    }
    table.Mount(prefix, mount.get());
    m_Mounts.push_back(std::move(mount));
}
