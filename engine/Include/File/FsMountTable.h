#pragma once

#include "File/IgnoreCase.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Corvath
{

class FsDir;
class FsFile;
class FsMount;
class IoFile;

// Maps path prefixes to mounts; every other path is a plain file relative to the current directory.
// Mounting happens at start-up, before other threads use the table; the mounts belong to the application.
class FsMountTable
{
public:
    FsMountTable() = default;
    FsMountTable(const FsMountTable&) = delete;
    FsMountTable& operator=(const FsMountTable&) = delete;

    // The process's table, empty until the application mounts its packs.
    static FsMountTable& Global();

    // A prefix already present, compared without case, keeps its first mount.
    void Mount(const char* prefix, FsMount* mount);
    // On success the path is advanced past the prefix, to the separator that follows it.
    bool Resolve(const char*& path, FsMount*& mount) const;

    IoFile* OpenIoFile(const char* path, uint32_t flags);
    // Create implies write.
    FsFile* OpenFile(const char* path, bool create, bool write);
    FsFile* OpenFileWithFlags(const char* path, uint32_t flags);
    // A missing plain directory is created, one level only.
    std::unique_ptr<FsDir> OpenDir(const char* path);
    bool DeleteFile(const char* path);
    // Replaces an existing target. Both paths must lie in the same mount, or both be plain.
    bool RenameFile(const char* from, const char* to);
    // Waits until the plain folder that holds the path has its entries on the disk, so that a rename into it
    // survives a power cut. True for a mounted path: its mount writes itself back.
    bool SyncFolderOf(const char* path);
    // Unmounts everything; the application calls it last, after its mounts are gone.
    void Destroy();

private:
    std::map<std::string, FsMount*, LessIgnoringCase> m_Mounts;
};

// Opens a file through the global table: the usual way the game opens files.
FsFile* FsOpenFile(const char* path, uint32_t flags);

} // namespace Corvath
