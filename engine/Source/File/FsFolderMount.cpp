/*
 * Serves a disk folder as a mount that can only be read. Each open turns its path into a disk path
 * through DiskPath, where an empty result means refused, and then makes an IoFile_W32 or
 * IoDir_W32. Flags that could change the disk are turned down before anything is opened, and
 * deleting and renaming fail outright.
 */
#include "File/FsFolderMount.h"

#include "File/IoDir_W32.h"
#include "File/IoFile_W32.h"
#include "File/OpenFlags.h"
#include "File/PlainPath.h"

#include <sys/stat.h>

#include <algorithm>
#include <string_view>

namespace Corvath
{

namespace
{
constexpr uint32_t kChangingFlags = FS_OPEN_WRITE | FS_OPEN_CREATE | FS_OPEN_TRUNCATE | FS_OPEN_APPEND |
                                    FS_OPEN_REPLACE | FS_OPEN_EXCLUSIVE | FS_OPEN_DIRECTORY;

// Refuses ".." as a whole path component, with either separator: "a/../b" is caught although it
// would stay inside, while "a..b" passes.
bool LeavesFolder(std::string_view path)
{
    size_t start = 0;
    while (start <= path.size())
    {
        const size_t end = std::min(path.find_first_of("/\\", start), path.size());
        if (path.substr(start, end - start) == "..")
        {
            return true;
        }
        start = end + 1;
    }
    return false;
}

bool IsFolder(const std::string& path)
{
    struct stat info
    {
    };
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
} // namespace

FsFolderMount::FsFolderMount(std::string folder) : m_Folder(std::move(folder))
{
}

std::string FsFolderMount::DiskPath(const char* path) const
{
    if (path == nullptr || LeavesFolder(path))
    {
        return {};
    }
    const std::string_view inner = path;
    // Leading separators are dropped, as the rest of a mounted path begins with one. A path of
    // separators alone names the folder itself.
    const size_t start = std::min(inner.find_first_not_of("/\\"), inner.size());
    return ResolvePlainPath(m_Folder + "/" + std::string(inner.substr(start)));
}

IoDir* FsFolderMount::OpenDir(const char* path)
{
    const std::string disk = DiskPath(path);
    return !disk.empty() && IsFolder(disk) ? new IoDir_W32(disk) : nullptr;
}

IoFile* FsFolderMount::OpenFile(const char* path, uint32_t flags)
{
    const std::string disk = DiskPath(path);
    if (disk.empty() || (flags & kChangingFlags) != 0)
    {
        return nullptr;
    }
    return IoFile_W32::Create(disk.c_str(), flags);
}

bool FsFolderMount::Open(const char* path, uint32_t flags, IoFile** file, IoDir** directory)
{
    const std::string disk = DiskPath(path);
    // A place for a file is required even when the path turns out to be a folder.
    if (disk.empty() || (flags & kChangingFlags) != 0 || file == nullptr)
    {
        return false;
    }
    if (IsFolder(disk))
    {
        if (directory == nullptr)
        {
            return false;
        }
        *directory = new IoDir_W32(disk);
        return true;
    }
    *file = IoFile_W32::Create(disk.c_str(), flags);
    return *file != nullptr;
}

bool FsFolderMount::Delete(const char*)
{
    return false;
}

bool FsFolderMount::Rename(const char*, const char*)
{
    return false;
}

} // namespace Corvath
