#pragma once

#include "File/FsPackCommon.h"
#include "File/FsPackV1Blocks.h"
#include "File/FsPackV1Channel.h"
#include "File/FsPackV1FreeList.h"
#include "File/FsPackV1Header.h"
#include "File/FsPackV1IdTable.h"
#include "File/FsPackV1Index.h"
#include "File/FsPackV1Key.h"
#include "File/FsPackV1Record.h"
#include "Toolbox/CountedPtr.h"

#include "platform/kernel/CriticalSection.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

namespace Corvath
{

class FsPackDir;
class FsPackFile;

// An open version-1 pack, the older of the two formats. It holds no directory listings: a file is found by
// the key of its full path through the name index, and the listfile inside the pack is the only record of
// the names. The program never makes a version-1 pack, but it reads and writes files in one, creates and
// deletes them, and writes back what changed when the pack is destroyed. Everything read from the file is
// checked before it is used, so that a damaged pack is refused or reads short, with a logged error.
// Locks, when more than one is held, are taken in the order pack, directory, open objects, file, id table,
// free file ids, blocks, free blocks; the index's lock is taken on its own or before the blocks'.
class FsPack final : public FsPackCommon
{
public:
    // Takes a reference on the file. Nothing is read until Load.
    FsPack(IoFile* file, bool readOnly);
    // Writes back what changed, unless the pack is read-only, then drops the file. Files and directories
    // still open stay valid objects but no longer reach the pack.
    ~FsPack() override;
    FsPack(const FsPack&) = delete;
    FsPack& operator=(const FsPack&) = delete;

    // False, silently, for a file that is no version-1 pack, and with a logged error for one that is
    // damaged. A writable pack without an index root gets one written.
    bool Load();

    // Paths begin with a separator (or are ':' and 32 digits, or "::" and a 16-byte key).
    IoDir* OpenDir(const char* path) override;
    IoFile* OpenFile(const char* path, uint32_t flags) override;
    bool Open(const char* path, uint32_t flags, IoFile** file, IoDir** directory) override;
    // A file still open is freed when its last handle closes.
    bool Delete(const char* path) override;
    // The new path is added to the listfile.
    bool Rename(const char* from, const char* to) override;

    FsPack* AsPackV1() override { return this; }
    FsPackV2* AsPackV2() override { return nullptr; }
    IoFile* GetPackFile() override { return m_File.Get(); }

    // Checks what a read-only pack leaves unread until it changes: the free-block lists and the free file
    // ids. Nothing is written. False, with the damage reported, when they do not hold.
    bool CheckFreeSpaceRecords();
    // Reads the whole name index, changing nothing; false, with the damage reported, when it does not hold.
    bool CheckIndex() { return m_Index->CheckTree(); }
    // The listfile, created when it is missing; null when it cannot be.
    IoFile* EnsureListFile();
    // The listfile, or null when the pack has none.
    IoFile* GetListFile();

    // For the files and directories of the pack.
    bool IsReadOnly() const { return m_Channel.IsReadOnly(); }
    const FsPackV1Header& Header() const { return m_Header; }
    const FsPackV1Channel& Channel() const { return m_Channel; }
    FsPackV1Blocks& Blocks() { return *m_Blocks; }
    std::optional<FsPackV1Place> LocateRecord(uint32_t id, bool create)
    {
        return m_IdTable->LocateRecord(id, create);
    }
    // A file id from the free list, else the next new one; none when no id is left.
    uint32_t AllocateNewFileId();
    // Opens the object of an id through the open-object cache.
    bool OpenId(uint32_t id, uint32_t flags, IoFile** file, IoDir** directory);
    // Releases a deleted file's allocations and returns its ids.
    void ReleaseFileData(uint32_t id, const FsPackV1FileRecord& record);
    std::optional<FsPackV1FileRecord> ReadFileRecord(uint32_t id);
    // The size of an open file, else the size in its record; 0 when there is no record.
    uint64_t SizeOfFile(uint32_t id);
    // Takes the file out of the open-object cache; the file holds the cache's lock while it closes.
    void ForgetFile(uint32_t id);
    // The open-object lock, for a new file, which keeps it as long as it lives so that it can release itself
    // while the pack closes.
    std::shared_ptr<platform::CriticalSection> SharedOpenObjectLock() const { return m_OpenObjectLock; }

private:
    bool ReadHeader();
    void FindListFile();
    FsPackFile* CreateNewFile(const FsPackV1Key& key, uint32_t flags);
    bool OpenFileId(uint32_t id, uint32_t flags, IoFile** file);
    bool OpenDirectoryId(uint32_t id, uint32_t flags, IoDir** directory);
    void AddToListFile(std::string_view path);
    void AddToParentDirectory(std::string_view path, uint32_t id);
    void ReturnFileId(uint32_t id);
    void Close();

    const CountedPtr<IoFile> m_File;
    FsPackV1Channel m_Channel;
    bool m_Loaded = false;
    std::array<uint8_t, kPackV1HeaderSize> m_HeaderBytes{};
    FsPackV1Header m_Header;
    std::unique_ptr<FsPackV1Blocks> m_Blocks;
    std::unique_ptr<FsPackV1FreeList> m_FreeFileIds;
    std::unique_ptr<FsPackV1IdTable> m_IdTable;
    std::unique_ptr<FsPackV1Index> m_Index;

    // Serialises opens, deletions and renames.
    platform::CriticalSection m_PackLock;
    platform::CriticalSection m_IdLock;
    // Files are not referenced by the cache; directories are, for the pack's life. The lock outlives the pack
    // while a file is still open: the pack detaches its files under it, and a file drops its last reference
    // under it.
    const std::shared_ptr<platform::CriticalSection> m_OpenObjectLock =
        std::make_shared<platform::CriticalSection>();
    std::map<uint32_t, FsPackFile*> m_OpenFiles;
    std::map<uint32_t, CountedPtr<FsPackDir>> m_OpenDirectories;
    // Referenced by the pack once found or created.
    CountedPtr<FsPackFile> m_ListFile;
};

} // namespace Corvath
