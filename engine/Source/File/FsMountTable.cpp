/*
 * Routes file operations by path prefix. Resolve looks for a mount whose prefix covers the path;
 * if there is one, the mount gets the remainder of the path, otherwise the operation goes to the
 * disk. Opened objects are wrapped as FsFile or FsDir, except that OpenIoFile returns the bare
 * IoFile. The table stores plain pointers, so a mount must outlive its entry here.
 */
#include "File/FsMountTable.h"

#include "File/FsDir.h"
#include "File/FsFile.h"
#include "File/FsMount.h"
#include "File/IoDir_W32.h"
#include "File/IoFile_W32.h"
#include "File/OpenFlags.h"
#include "File/PlainPath.h"
#include "Toolbox/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string_view>

namespace Corvath
{

namespace
{
const LogSource kLog{0xA0A, "Source/File/fsapi"};

// "Database/x" is not in the "Data" mount, and "Data" alone is the plain folder.
bool IsUnderPrefix(std::string_view path, std::string_view prefix)
{
    // The size test comes first, so that indexing the character behind the prefix stays inside the
    // path.
    return path.size() > prefix.size() && StartsWithIgnoringCase(path, prefix) &&
           (path[prefix.size()] == '/' || path[prefix.size()] == '\\');
}

FsFile* WrapIoFile(IoFile* file)
{
    return file != nullptr ? new FsFile(file) : nullptr;
}

} // namespace

FsMountTable& FsMountTable::Global()
{
    // Made on the first call; the language guarantees that this happens once, even with several
    // threads.
    static FsMountTable table;
    return table;
}

void FsMountTable::Mount(const char* prefix, FsMount* mount)
{
    if (mount == nullptr)
    {
        Log2Write(LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(), "No mount given for '%s'", prefix);
        return;
    }
    m_Mounts.emplace(prefix, mount);
}

// The longest prefix wins, so that a mount inside another mount's folder is reached.
bool FsMountTable::Resolve(const char*& path, FsMount*& mount) const
{
    // With "Data" and "Data/Maps" mounted, "Data/Maps/a" goes to the second and path becomes "/a",
    // separator included. Without a match, path and mount are left unchanged.
    const std::string_view wanted = path;
    const std::pair<const std::string, FsMount*>* best = nullptr;
    for (const auto& entry : m_Mounts)
    {
        if (IsUnderPrefix(wanted, entry.first) &&
            (best == nullptr || entry.first.size() > best->first.size()))
        {
            best = &entry;
        }
    }
    if (best == nullptr)
    {
        return false;
    }
    path += best->first.size();
    mount = best->second;
    return true;
}

IoFile* FsMountTable::OpenIoFile(const char* path, uint32_t flags)
{
    const char* rest = path;
    FsMount* mount = nullptr;
    if (Resolve(rest, mount))
    {
        return mount->OpenFile(rest, FsAddImpliedWrite(flags));
    }
    return IoFile_W32::Create(path, FsAddImpliedWrite(flags));
}

FsFile* FsMountTable::OpenFile(const char* path, bool create, bool write)
{
    return OpenFileWithFlags(path, (create ? FS_OPEN_CREATE : 0u) | (write ? FS_OPEN_WRITE : 0u));
}

FsFile* FsMountTable::OpenFileWithFlags(const char* path, uint32_t flags)
{
    return WrapIoFile(OpenIoFile(path, flags));
}

std::unique_ptr<FsDir> FsMountTable::OpenDir(const char* path)
{
    const char* rest = path;
    FsMount* mount = nullptr;
    // A plain path always yields a directory object here; only a mount can answer with null.
    IoDir* const directory = Resolve(rest, mount) ? mount->OpenDir(rest) : new IoDir_W32(path);
    return directory != nullptr ? std::make_unique<FsDir>(directory) : nullptr;
}

bool FsMountTable::DeleteFile(const char* path)
{
    const char* rest = path;
    FsMount* mount = nullptr;
    if (Resolve(rest, mount))
    {
        return mount->Delete(rest);
    }
    return unlink(ResolvePlainPath(path).c_str()) == 0;
}

bool FsMountTable::RenameFile(const char* from, const char* to)
{
    const char* fromRest = from;
    const char* toRest = to;
    FsMount* fromMount = nullptr;
    FsMount* toMount = nullptr;
    const bool fromMounted = Resolve(fromRest, fromMount);
    const bool toMounted = Resolve(toRest, toMount);
    // Both names must lie in the same mount or both outside any mount; nothing is copied across.
    // Two plain paths pass because both mount pointers are still null.
    if (fromMounted != toMounted || fromMount != toMount)
    {
        return false;
    }
    if (fromMounted)
    {
        return fromMount->Rename(fromRest, toRest);
    }
    return std::rename(ResolvePlainPath(from).c_str(), ResolvePlainPath(to).c_str()) == 0;
}

// On POSIX systems a new or renamed entry is only sure to survive a crash once its folder has been
// synced as well. For a mounted path nothing is done and the result is true.
bool FsMountTable::SyncFolderOf(const char* path)
{
    const char* rest = path;
    FsMount* mount = nullptr;
    if (Resolve(rest, mount))
    {
        return true;
    }
    const std::string plain = ResolvePlainPath(path);
    const size_t separator = plain.rfind('/');
    // The separator is kept so that "/a" gives "/" and not an empty name. "save/a" gives "save/",
    // and a bare "a" gives the current folder.
    const std::string folder = separator == std::string::npos ? "." : plain.substr(0, separator + 1);
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
    {
        return false;
    }
    const bool synced = fsync(descriptor) == 0;
    close(descriptor);
    return synced;
}

void FsMountTable::Destroy()
{
    // Only the entries go; the mounts themselves are not deleted.
    m_Mounts.clear();
}

FsFile* FsOpenFile(const char* path, uint32_t flags)
{
    return FsMountTable::Global().OpenFileWithFlags(path, flags);
}

} // namespace Corvath
