#pragma once

#include "File/FsPackCommon.h"
#include "File/FsPackV2FreeSpace.h"
#include "File/FsPackV2Header.h"
#include "File/FsPackV2Run.h"
#include "Toolbox/CountedPtr.h"

#include "platform/kernel/CriticalSection.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Corvath
{

class FsPackV2Dir;
class FsPackV2File;
class FsPackV2Record;

// An open version-2 pack: a tree of files and directories stored in blocks of one file. It hands out blocks,
// entry ids and entry records, caches records and nodes, and writes everything that changed back when it is
// destroyed. Every count and link read from the file is checked before it is used: a damaged pack is
// refused or reads short, with a logged error.
// Locks, when more than one is held, are taken in the order node, record, free space.
class FsPackV2 final : public FsPackCommon
{
public:
    // Takes a reference on the file. Nothing is read until CheckHeader.
    explicit FsPackV2(IoFile* file);
    // Writes back what changed when the pack was opened writable, then drops the file.
    ~FsPackV2() override;
    FsPackV2(const FsPackV2&) = delete;
    FsPackV2& operator=(const FsPackV2&) = delete;

    // Validates and loads an existing pack. False, silently, for a file that is no version-2 pack, and with
    // a logged error for a version-2 pack that is damaged.
    bool CheckHeader(bool readOnly);
    // Loads and checks what a read-only open leaves unread: the block count against the file, the free
    // runs and the free-id page. Nothing is written. False, with the damage reported, when they do not hold.
    bool CheckFreeSpaceRecords();
    // Reads every node's record chain as it lies on disk: a run in a slot after the one that ends a run
    // list, and a continuation link to anything but a continuation record of its own, are damage. Nothing is
    // written. False, with each fault reported, when any chain is broken.
    bool CheckRecordChains();
    // Writes the layout of a new, empty pack over the file; CheckHeader then opens it.
    bool WriteNewPack();

    // Paths are relative to the pack's root; '/' and '\' both separate, names ignore case.
    IoDir* OpenDir(const char* path) override;
    IoFile* OpenFile(const char* path, uint32_t flags) override;
    bool Open(const char* path, uint32_t flags, IoFile** file, IoDir** directory) override;
    // A directory must be empty.
    bool Delete(const char* path) override;
    // Fails when the new name exists, and for a directory moved into its own subtree.
    bool Rename(const char* from, const char* to) override;

    FsPack* AsPackV1() override { return nullptr; }
    FsPackV2* AsPackV2() override { return this; }
    IoFile* GetPackFile() override { return m_File.Get(); }

    // Storage, for the nodes.
    bool IsReadOnly() const { return m_ReadOnly; }
    uint32_t BlockShift() const { return m_Header.m_BlockShift; }
    uint32_t BlockSize() const { return 1u << m_Header.m_BlockShift; }
    uint32_t EntryTotal();
    // The most content the blocks now in the pack can hold: a bound on any node's size.
    uint64_t BytesInPack();
    // The most content a pack of this block size can ever hold.
    uint64_t MaxContent() const { return static_cast<uint64_t>(kPackMaxBlocks) << m_Header.m_BlockShift; }

    uint32_t ReadAt(void* buffer, uint64_t offset, uint32_t length);
    // 0 on a read-only pack.
    uint32_t WriteAt(const void* buffer, uint64_t offset, uint32_t length);

    // At most 4095 blocks; a caller that needs more asks again.
    std::optional<FsPackV2Run> AllocateBlocks(uint64_t bytes);
    // Lengthens a run in place where the blocks after it are free; returns the blocks gained.
    uint32_t ExtendRun(FsPackV2Run& run, uint32_t wantedBlocks);
    bool IsRunInsidePack(const FsPackV2Run& run);
    void ReleaseRun(const FsPackV2Run& run);

    // A fresh record of the kind, written to disk; none when the entry table is full or the pack read-only.
    std::optional<uint32_t> AllocateEntryId(uint32_t kind);
    // The cached record with one more reference, or null for an invalid id or a record not in use.
    FsPackV2Record* LoadRecord(uint32_t id);
    void WriteRecord(FsPackV2Record& record);
    // The last release writes a changed record and drops it from the cache.
    void ReleaseRecord(FsPackV2Record* record);
    // Frees a node's record and its continuation records: their runs, their records and their ids.
    void FreeRecordChain(uint32_t firstId);

    // The node of an entry, cached for the life of the pack; null for anything but a node in use.
    FsPackV2File* GetNode(uint32_t id);
    // A new, empty, inline node: a directory when the open flags ask for one.
    FsPackV2File* CreateNode(uint32_t parentId, uint32_t openFlags);
    // The node leaves the cache; it is being destroyed.
    void ForgetNode(uint32_t id);
    void ReportDamage(const char* what, uint64_t where) const;

private:
    bool CheckExtents();
    bool CheckFreeRunDirectory();
    bool CheckBlockCountAgainstFile();
    bool CheckEntries();
    std::optional<FsPackV2Record> ReadRecordAsStored(uint32_t id);
    bool CheckRecordChain(const FsPackV2Record& node, std::vector<bool>& reached);
    uint32_t ReservedBlocks() const;
    uint32_t BlocksFor(uint64_t bytes) const;

    std::optional<uint64_t> LocateRecord(uint32_t id) const;
    void ComputeExtentBases();

    bool LoadFreeRunList();
    bool WriteFreeRunList();
    void AdjustFreeRunPages();

    bool LoadFreeIdPage(uint32_t block);
    void EnsureFreeIdPageLoaded();
    std::optional<uint32_t> PopFreeId();
    bool IsFreeRecord(uint32_t id);
    void DropFreeIds(const char* why, uint64_t where);
    void ReturnEntryId(uint32_t id);
    void InitialiseRecord(uint32_t id, uint32_t kind);

    bool GrowEntryTable();
    bool CompactEntryTable();
    bool CopyEntries(uint32_t firstId, const std::array<FsPackV2Extent, kPackExtentCount>& target,
                     uint32_t targetFirstExtent);

    void Close();
    void ReleaseNodes();
    void WriteCachedRecords();

    const CountedPtr<IoFile> m_File;
    FsPackV2Header m_Header;
    FsPackV2FreeRunDirectory m_FreeRunDirectory;
    std::array<uint32_t, kPackExtentCount> m_ExtentBases{};
    bool m_ReadOnly = true;
    bool m_Opened = false;
    std::atomic<bool> m_Modified{false};

    // Under the free-space lock.
    platform::CriticalSection m_FreeSpaceLock;
    FsPackV2FreeSpace m_FreeSpace;
    bool m_FreeRunsLoaded = false;
    bool m_FreeRunsChanged = false;
    std::vector<uint32_t> m_FreeRunPages;

    // Under the record lock: the record cache, the entry table and the free-id page.
    platform::CriticalSection m_RecordLock;
    std::map<uint32_t, std::unique_ptr<FsPackV2Record>> m_Records;
    std::array<uint8_t, kPackFreeIdPageSize> m_FreeIdPage{};
    bool m_FreeIdPageLoaded = false;

    // Under the node lock. Nodes delete themselves: at close, or when their last handle goes.
    platform::CriticalSection m_NodeLock;
    std::map<uint32_t, FsPackV2File*> m_Nodes;
    // Null when entry 0 is no directory: such a pack opens but finds no path.
    FsPackV2Dir* m_Root = nullptr;
};

} // namespace Corvath
