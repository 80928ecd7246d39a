/*
 * Checks, creates and closes a version-2 pack and keeps its entry records and nodes in memory.
 * CheckHeader validates the header and tables before nodes are built from them. GetNode and
 * CreateNode hand each node a record from LoadRecord, whose reference count keeps it cached until
 * ReleaseRecord drops the last one. m_NodeLock guards the nodes and m_RecordLock the records, and
 * where both are needed the node lock is taken first. Close writes in a fixed order, from nodes
 * down to the header, because earlier steps can change what later ones store.
 */
#include "File/FsPackV2.h"

#include "File/FsPackV2Dir.h"
#include "File/FsPackV2File.h"
#include "File/FsPackV2Record.h"
#include "File/IoFile.h"
#include "File/IoRequest.h"
#include "File/OpenFlags.h"
#include "FsPackV2Log.h"

#include <algorithm>
#include <array>
#include <vector>

namespace Corvath
{

FsPackV2::FsPackV2(IoFile* file) : m_File(CountedPtr<IoFile>::Share(file))
{
}

FsPackV2::~FsPackV2()
{
    if (m_Opened && !m_ReadOnly)
    {
        Close();
    }
    else
    {
        // With this set WriteAt refuses, so releasing the nodes cannot write to a pack that is
        // read-only or failed its checks. The cached records are dropped unwritten.
        m_ReadOnly = true;
        ReleaseNodes();
        m_Records.clear();
    }
}

bool FsPackV2::CheckHeader(bool readOnly)
{
    // Writing stays off until the checks have passed, and a pack that fails one stays unopened, so
    // the destructor will not call Close on it.
    m_Opened = false;
    m_ReadOnly = true;
    if (m_File->GetSize() < kPackReservedBytes)
    {
        return false;
    }
    std::array<uint8_t, kPackHeaderSize> header{};
    if (ReadAt(header.data(), 0, kPackHeaderSize) != kPackHeaderSize ||
        !FsPackV2Header::HasMagic(header.data()))
    {
        return false;
    }
    m_Header.Decode(header.data());
    // The shift must be in range before ReservedBlocks and BlocksFor use it. Versions above 2 are
    // accepted.
    if (m_Header.m_Version < kPackVersion2 || m_Header.m_BlockShift < kPackMinBlockShift ||
        m_Header.m_BlockShift > kPackMaxBlockShift)
    {
        return false;
    }
    if (m_Header.m_BlockCount < ReservedBlocks() || m_Header.m_BlockCount > kPackMaxBlocks)
    {
        ReportDamage("block count out of range,", m_Header.m_BlockCount);
        return false;
    }
    std::array<uint8_t, kPackFreeRunDirectorySize> directory{};
    if (ReadAt(directory.data(), kPackFreeRunDirectoryOffset, kPackFreeRunDirectorySize) !=
        kPackFreeRunDirectorySize)
    {
        ReportDamage("free-run directory cannot be read at", kPackFreeRunDirectoryOffset);
        return false;
    }
    m_FreeRunDirectory.Decode(directory.data());
    // Set up before the two checks below, which ask m_FreeSpace whether a run lies inside the
    // pack.
    m_FreeSpace.Reset(m_Header.m_BlockCount, ReservedBlocks());
    m_FreeRunsLoaded = m_FreeRunsChanged = false;
    m_FreeIdPageLoaded = false;
    if (!CheckExtents() || !CheckFreeRunDirectory())
    {
        return false;
    }
    // Only a writable open needs the free lists, so a pack whose lists are damaged can still be
    // opened for reading.
    if (!readOnly &&
        (!CheckBlockCountAgainstFile() || !LoadFreeRunList() || !LoadFreeIdPage(m_Header.m_FreeIdPage)))
    {
        return false;
    }
    m_ReadOnly = readOnly;
    if (!CheckEntries())
    {
        m_ReadOnly = true;
        return false;
    }
    m_Opened = true;
    return true;
}

bool FsPackV2::CheckExtents()
{
    // Summed in 64 bits, so that large counts cannot wrap round to a total that seems to match.
    uint64_t total = 0;
    bool emptySeen = false;
    std::vector<FsPackV2Run> extents;
    for (const FsPackV2Extent& extent : m_Header.m_Extents)
    {
        total += extent.m_EntryCount;
        // Unused extents may only come at the end; a used one after an empty one is damage.
        if (extent.m_EntryCount == 0)
        {
            emptySeen = true;
            continue;
        }
        const FsPackV2Run run{extent.m_FirstBlock,
                              BlocksFor(static_cast<uint64_t>(extent.m_EntryCount) * kPackRecordSize)};
        if (emptySeen || !m_FreeSpace.IsInsidePack(run))
        {
            ReportDamage("entry-table extent out of place at block", extent.m_FirstBlock);
            return false;
        }
        extents.push_back(run);
    }
    // Once sorted by first block, comparing neighbours is enough to find any overlap. The copy is
    // sorted, as the order in the header must stay as it is. Extents that merely touch are
    // allowed.
    std::sort(extents.begin(), extents.end(),
              [](const FsPackV2Run& a, const FsPackV2Run& b) { return a.m_FirstBlock < b.m_FirstBlock; });
    for (size_t i = 1; i < extents.size(); ++i)
    {
        if (extents[i - 1].EndBlock() > extents[i].m_FirstBlock)
        {
            ReportDamage("entry-table extents overlap at block", extents[i].m_FirstBlock);
            return false;
        }
    }
    // Entries 0 and 1 must exist, so both the total and the next unused id have to lie above
    // kPackReservedFileId. The next unused id may equal the total, which means that every entry
    // has been handed out once.
    if (total != m_Header.m_EntryTotal || total <= kPackReservedFileId || m_Header.m_NextUnusedId > total ||
        m_Header.m_NextUnusedId <= kPackReservedFileId)
    {
        ReportDamage("entry counts do not add up to the total", m_Header.m_EntryTotal);
        return false;
    }
    ComputeExtentBases();
    return true;
}

bool FsPackV2::CheckFreeRunDirectory()
{
    if (m_FreeRunDirectory.m_ListPresent == 0)
    {
        return true;
    }
    // Checked before the loop, which uses the count to index m_Pages.
    if (m_FreeRunDirectory.m_PageCount > kPackMaxFreeRunPages)
    {
        ReportDamage("too many free-run pages,", m_FreeRunDirectory.m_PageCount);
        return false;
    }
    for (uint32_t i = 0; i < m_FreeRunDirectory.m_PageCount; ++i)
    {
        const FsPackV2Run page{m_FreeRunDirectory.m_Pages[i], BlocksFor(kPackFreeRunPageSize)};
        if (!m_FreeSpace.IsInsidePack(page))
        {
            ReportDamage("free-run page outside the pack at block", page.m_FirstBlock);
            return false;
        }
    }
    return true;
}

// Blocks past the end of the file are only ever the unwritten tail of the last allocation. A pack that claims
// far more would have new content written at a huge offset.
bool FsPackV2::CheckBlockCountAgainstFile()
{
    const uint64_t blocksInFile = BlocksFor(m_File->GetSize());
    if (m_Header.m_BlockCount > blocksInFile + kPackMaxRunBlocks + 1)
    {
        ReportDamage("block count far beyond the end of the file,", m_Header.m_BlockCount);
        return false;
    }
    return true;
}

// Loads the free lists on demand, since a read-only open skips them. The two flags are read under
// their own locks in turn, so this function does not nest the locks.
bool FsPackV2::CheckFreeSpaceRecords()
{
    if (!m_Opened || !CheckBlockCountAgainstFile())
    {
        return false;
    }
    bool freeIdsLoaded = false;
    {
        const platform::ScopedLock lock(m_RecordLock);
        freeIdsLoaded = m_FreeIdPageLoaded || LoadFreeIdPage(m_Header.m_FreeIdPage);
    }
    bool freeRunsLoaded = false;
    {
        const platform::ScopedLock lock(m_FreeSpaceLock);
        freeRunsLoaded = m_FreeRunsLoaded;
    }
    return freeIdsLoaded && (freeRunsLoaded || LoadFreeRunList());
}

// One of the two entries is enough for the pack to open. m_Root is null when entry 0 does not load
// or is not a directory, so its users have to allow for that.
bool FsPackV2::CheckEntries()
{
    FsPackV2File* const root = GetNode(kPackRootId);
    FsPackV2File* const reserved = GetNode(kPackReservedFileId);
    m_Root = root != nullptr ? root->AsDir() : nullptr;
    if (root == nullptr && reserved == nullptr)
    {
        ReportDamage("neither entry 0 nor entry 1 loads, entries", m_Header.m_EntryTotal);
        return false;
    }
    return true;
}

bool FsPackV2::WriteNewPack()
{
    // WriteAt refuses while m_ReadOnly is set, so it is lifted for this one write and set again
    // below. The new pack still has to pass CheckHeader before use.
    m_ReadOnly = false;
    // The vector starts out zeroed, so whatever is not filled in below is written as zeros.
    std::vector<uint8_t> image(static_cast<size_t>(FsPackV2Header::NewPack().m_BlockCount)
                               << kPackNewBlockShift);
    FsPackV2Header::NewPack().Encode(image.data());

    FsPackV2Record root(kPackRootId);
    root.SetFlags(kPackKindNode | kPackFlagInUse | kPackFlagDirectory);
    root.SetContinuation(kPackNoEntry);
    root.SetParent(kPackNoEntry);
    FsPackV2Record reserved(kPackReservedFileId);
    reserved.SetFlags(kPackKindNode | kPackFlagInUse);
    reserved.SetContinuation(kPackNoEntry);
    reserved.SetParent(kPackNoEntry);
    // Entries follow the reserved area in id order, so entry 0 starts at kPackReservedBytes and
    // entry 1 one record further on.
    std::copy_n(root.Bytes(), kPackRecordSize, &image[kPackReservedBytes]);
    std::copy_n(reserved.Bytes(), kPackRecordSize, &image[kPackReservedBytes + kPackRecordSize]);

    const auto length = static_cast<uint32_t>(image.size());
    const bool written = WriteAt(image.data(), 0, length) == length;
    m_File->Flush();
    m_ReadOnly = true;
    return written;
}

uint32_t FsPackV2::EntryTotal()
{
    const platform::ScopedLock lock(m_RecordLock);
    return m_Header.m_EntryTotal;
}

uint64_t FsPackV2::BytesInPack()
{
    const platform::ScopedLock lock(m_FreeSpaceLock);
    // Widened before the shift, because 1,048,576 blocks of 4096 bytes already make 4 GiB, more
    // than 32 bits can hold.
    return static_cast<uint64_t>(m_FreeSpace.BlockCount()) << m_Header.m_BlockShift;
}

uint32_t FsPackV2::ReservedBlocks() const
{
    return BlocksFor(kPackReservedBytes);
}

// Rounds up: with 4096-byte blocks, 0 bytes need 0 blocks, 4096 need 1 and 4097 need 2. A result
// too large for 32 bits is capped instead of cut off, so it cannot pass for a small count.
uint32_t FsPackV2::BlocksFor(uint64_t bytes) const
{
    return static_cast<uint32_t>(
        std::min<uint64_t>((bytes + BlockSize() - 1) >> m_Header.m_BlockShift, UINT32_MAX));
}

uint32_t FsPackV2::ReadAt(void* buffer, uint64_t offset, uint32_t length)
{
    return IoRequest::ReadSync(m_File.Get(), buffer, length, offset);
}

uint32_t FsPackV2::WriteAt(const void* buffer, uint64_t offset, uint32_t length)
{
    if (m_ReadOnly)
    {
        return 0;
    }
    // Set before the write, so that even a partial one makes Close store the header and free
    // lists.
    m_Modified = true;
    const uint32_t written = IoRequest::WriteSync(m_File.Get(), buffer, length, offset);
    if (written != length)
    {
        LogPackWriteFailed(offset, length, written);
    }
    return written;
}

// Each record returned must be given back through ReleaseRecord. A cached record gains a
// reference, while a fresh one is not counted here and so has to start with one. The lock must
// allow the same thread to take it again, as FreeRecordChain calls this while holding it.
FsPackV2Record* FsPackV2::LoadRecord(uint32_t id)
{
    const platform::ScopedLock lock(m_RecordLock);
    if (const auto cached = m_Records.find(id); cached != m_Records.end())
    {
        ++cached->second->m_References;
        return cached->second.get();
    }
    // An id never handed out names no record, whatever its bytes hold.
    const std::optional<uint64_t> offset = LocateRecord(id);
    if (!offset || id >= m_Header.m_NextUnusedId)
    {
        return nullptr;
    }
    auto record = std::make_unique<FsPackV2Record>(id);
    if (ReadAt(record->Bytes(), *offset, kPackRecordSize) != kPackRecordSize || !record->IsInUse())
    {
        return nullptr;
    }
    return m_Records.emplace(id, std::move(record)).first->second.get();
}

void FsPackV2::WriteRecord(FsPackV2Record& record)
{
    const platform::ScopedLock lock(m_RecordLock);
    record.MarkWritten();
    if (const std::optional<uint64_t> offset = LocateRecord(record.Id()))
    {
        WriteAt(record.Bytes(), *offset, kPackRecordSize);
    }
}

// Only the last release writes a changed record, and it also destroys it, so the pointer must not
// be used afterwards.
void FsPackV2::ReleaseRecord(FsPackV2Record* record)
{
    const platform::ScopedLock lock(m_RecordLock);
    if (--record->m_References != 0)
    {
        return;
    }
    if (record->IsChanged())
    {
        WriteRecord(*record);
    }
    m_Records.erase(record->Id());
}

// Frees a node entry and the continuations linked from it, with their blocks. If the chain breaks,
// the entries before the break stay freed and the rest is left alone.
void FsPackV2::FreeRecordChain(uint32_t firstId)
{
    const platform::ScopedLock lock(m_RecordLock);
    uint32_t id = firstId;
    for (uint32_t step = 0; id != kPackNoEntry && id != 0; ++step)
    {
        // No valid chain is longer than the entry total, so this limit ends one that loops back on
        // itself. The first entry must be a node and those after it continuations.
        FsPackV2Record* const record = step < m_Header.m_EntryTotal ? LoadRecord(id) : nullptr;
        const bool expected = record != nullptr && (step == 0 ? record->IsNode() : record->IsContinuation());
        if (!expected)
        {
            if (record != nullptr)
            {
                ReleaseRecord(record);
            }
            ReportDamage("continuation chain broken while freeing entry", firstId);
            return;
        }
        // An inline node keeps content where others keep runs; reading it as runs would release
        // blocks that belong to something else. The used slots end at the first empty one.
        if (!(record->IsNode() && record->IsInline()))
        {
            for (uint32_t slot = 0; slot < record->RunSlots() && !record->RunAt(slot).IsEmpty(); ++slot)
            {
                ReleaseRun(record->RunAt(slot));
            }
        }
        // Read while the record is still held, since ReleaseRecord may destroy it.
        const uint32_t next = record->Continuation();
        record->SetFlags(record->Flags() & kPackFreedFlagsMask);
        WriteRecord(*record);
        ReleaseRecord(record);
        // The id goes back only after the entry has been written as freed.
        ReturnEntryId(id);
        id = next;
    }
}

FsPackV2File* FsPackV2::GetNode(uint32_t id)
{
    // Held from the lookup to the insertion, so that an id never gets two nodes.
    const platform::ScopedLock lock(m_NodeLock);
    // A deleted node that handles still hold has no name any more; nothing finds it.
    if (const auto cached = m_Nodes.find(id); cached != m_Nodes.end())
    {
        return cached->second->IsDeleted() ? nullptr : cached->second;
    }
    FsPackV2Record* const record = LoadRecord(id);
    if (record == nullptr)
    {
        ReportDamage("no entry in use for id", id);
        return nullptr;
    }
    // Inline content has to fit in the record itself, and any other content cannot be larger than
    // the whole pack.
    const uint64_t sizeLimit = record->IsInline() ? kPackInlineCapacity : BytesInPack();
    const uint32_t parent = record->Parent();
    if (!record->IsNode() || record->Size() > sizeLimit || (parent != kPackNoEntry && parent >= EntryTotal()))
    {
        ReportDamage(
            record->IsNode() ? "impossible size or parent in entry" : "no file or directory in entry", id);
        // A refused record must be released here; otherwise the node takes over the reference.
        ReleaseRecord(record);
        return nullptr;
    }
    FsPackV2File* const node =
        record->IsDirectory() ? new FsPackV2Dir(*this, record) : new FsPackV2File(*this, record);
    m_Nodes.emplace(id, node);
    return node;
}

FsPackV2File* FsPackV2::CreateNode(uint32_t parentId, uint32_t openFlags)
{
    if (m_ReadOnly)
    {
        return nullptr;
    }
    const platform::ScopedLock lock(m_NodeLock);
    // LoadRecord turns down entries not in use, so AllocateEntryId has to leave the new one marked
    // as used.
    const std::optional<uint32_t> id = AllocateEntryId(kPackKindNode);
    FsPackV2Record* const record = id ? LoadRecord(*id) : nullptr;
    // A fresh id that already has a node means the record of free ids is wrong, so the entry is
    // left as it is.
    if (record == nullptr || m_Nodes.count(*id) != 0)
    {
        if (record != nullptr)
        {
            ReportDamage("a new entry was already a node, id", *id);
            ReleaseRecord(record);
        }
        return nullptr;
    }
    const bool directory = (openFlags & FS_OPEN_DIRECTORY) != 0;
    // A new node starts inline, with its content in the record and no blocks of its own.
    record->SetFlags(kPackKindNode | kPackFlagInUse | kPackFlagInline | (directory ? kPackFlagDirectory : 0));
    record->SetParent(parentId);
    FsPackV2File* const node = directory ? new FsPackV2Dir(*this, record) : new FsPackV2File(*this, record);
    m_Nodes.emplace(*id, node);
    return node;
}

void FsPackV2::ForgetNode(uint32_t id)
{
    const platform::ScopedLock lock(m_NodeLock);
    m_Nodes.erase(id);
}

void FsPackV2::ReportDamage(const char* what, uint64_t where) const
{
    LogPackDamage(what, where);
    Damage().Report(what, where);
}

void FsPackV2::Close()
{
    // Nodes go first because a directory may rewrite its listing on release, which changes records
    // and can take or free blocks. The records follow, and only then does m_Modified tell whether
    // anything was written.
    ReleaseNodes();
    WriteCachedRecords();
    if (!m_Modified)
    {
        return;
    }
    {
        const platform::ScopedLock lock(m_RecordLock);
        // Page 0 means that there is no free-id page to write.
        if (m_FreeIdPageLoaded && m_Header.m_FreeIdPage != 0)
        {
            WriteAt(m_FreeIdPage.data(),
                    static_cast<uint64_t>(m_Header.m_FreeIdPage) << m_Header.m_BlockShift,
                    kPackFreeIdPageSize);
        }
    }
    // The directory is encoded and the block count taken only after this, so both include whatever
    // writing the list changes.
    WriteFreeRunList();
    std::array<uint8_t, kPackFreeRunDirectorySize> directory{};
    m_FreeRunDirectory.Encode(directory.data());
    WriteAt(directory.data(), kPackFreeRunDirectoryOffset, kPackFreeRunDirectorySize);
    std::array<uint8_t, kPackHeaderSize> header{};
    m_Header.m_BlockCount = m_FreeSpace.BlockCount();
    m_Header.Encode(header.data());
    WriteAt(header.data(), 0, kPackHeaderSize);
    m_File->Flush();
}

// Nodes that still have handles stay alive, no longer valid, until their last handle goes.
void FsPackV2::ReleaseNodes()
{
    // The map is emptied under the lock but walked without it, so a node that calls ForgetNode
    // during its release does not erase from the map being walked.
    std::map<uint32_t, FsPackV2File*> nodes;
    {
        const platform::ScopedLock lock(m_NodeLock);
        nodes.swap(m_Nodes);
        m_Root = nullptr;
    }
    for (const auto& [id, node] : nodes)
    {
        node->ReleaseNode();
    }
}

void FsPackV2::WriteCachedRecords()
{
    const platform::ScopedLock lock(m_RecordLock);
    for (const auto& [id, record] : m_Records)
    {
        if (record->IsChanged())
        {
            WriteRecord(*record);
        }
    }
    // Destroys the records whatever their reference counts, so the nodes must have been released
    // before.
    m_Records.clear();
}

} // namespace Corvath
