/*
 * Moves a file's bytes between a caller's buffer and either the record itself or the block runs
 * the record lists. ReadWrite leads to Read or Write; both load runs only as far as the transfer
 * reaches, then TransferRuns walks them. A write that outgrows the record first moves the content
 * into runs, then extends the last run or appends new ones, adding continuation records as slots
 * run out. All of this shares m_Runs, m_Chain and m_Covered, the number of content bytes the
 * loaded runs span. Handles and the deleted and valid flags together decide when the object
 * deletes itself.
 */
#include "File/FsPackV2File.h"

#include "File/FsPackV2.h"
#include "File/FsPackV2Dir.h"
#include "File/FsPackV2Record.h"
#include "FsPackV2Log.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace Corvath
{

namespace
{
// Past 32 KB a file grows by at least 4 KB at a time, so that large files stay in few runs.
constexpr uint64_t kLargeFileSize = 0x8000;
// For example, a write ending at 40000 with 36864 bytes covered lacks 3136 bytes but asks for
// 4096.
constexpr uint64_t kLargeFileGrowth = 4096;
constexpr uint32_t kZeroChunk = 65536;
} // namespace

// The record must not be null. Its id enters m_ChainIds at once, so a chain that leads back to the
// node's own record is recognised as a loop.
FsPackV2File::FsPackV2File(FsPackV2& pack, FsPackV2Record* record)
    : m_Pack(pack), m_Record(record), m_Id(record->Id()), m_NextContinuation(record->Continuation())
{
    m_Chain.push_back(record);
    m_ChainIds.insert(m_Id);
    if (IsInline())
    {
        m_AllRunsLoaded = true;
        return;
    }
    LoadRunsOf(*record);
}

FsPackV2File::~FsPackV2File() = default;

void FsPackV2File::Dump(const std::string& indent, const std::string& path, NodesByPath& nodes)
{
    LogDumpFile(indent.c_str(), m_Id, path.c_str());
    nodes[path] = this;
}

uint64_t FsPackV2File::Size() const
{
    return m_Valid ? m_Record->Size() : 0;
}

uint32_t FsPackV2File::ParentId() const
{
    return m_Record->Parent();
}

void FsPackV2File::SetParentId(uint32_t id)
{
    m_Record->SetParent(id);
}

bool FsPackV2File::IsInline() const
{
    return m_Record->IsInline();
}

// m_Valid is cleared first, because the record is let go below and Size and ReadWrite must no
// longer touch it. With handles open the object stays behind as an empty shell until RemoveHandle
// deletes it.
void FsPackV2File::ReleaseNode()
{
    m_Valid = false;
    if (m_Deleted)
    {
        DestroyData();
    }
    else
    {
        DropChain();
    }
    if (m_Handles == 0)
    {
        delete this;
    }
}

bool FsPackV2File::DeleteNode()
{
    if (m_Deleted || m_Pack.IsReadOnly() || ParentId() == kPackNoEntry || !IsEmpty())
    {
        return false;
    }
    // Set before the parent is told, so a second call is refused. The parent id comes from the
    // record and must be read before DestroyData releases it.
    m_Deleted = true;
    if (FsPackV2File* const parent = m_Pack.GetNode(ParentId());
        parent != nullptr && parent->AsDir() != nullptr)
    {
        parent->AsDir()->RemoveChild(m_Id);
    }
    if (m_Handles == 0)
    {
        DestroyData();
        delete this;
    }
    return true;
}

void FsPackV2File::RemoveHandle()
{
    if (--m_Handles != 0)
    {
        return;
    }
    // ReleaseNode has already dropped or destroyed the data of an invalid node, so only the object
    // is left to delete.
    if (!m_Valid)
    {
        delete this;
    }
    else if (m_Deleted)
    {
        DestroyData();
        delete this;
    }
}

// The node lets go of its records before the pack frees them. m_Id is a copy held by the node and
// stays usable after the record is gone.
void FsPackV2File::DestroyData()
{
    DropChain();
    m_Pack.ForgetNode(m_Id);
    m_Pack.FreeRecordChain(m_Id);
}

// m_Chain holds one reference for each record in it, all given back here. The runs point into
// these records and must go with them.
void FsPackV2File::DropChain()
{
    for (FsPackV2Record* const record : m_Chain)
    {
        m_Pack.ReleaseRecord(record);
    }
    m_Chain.clear();
    m_Runs.clear();
}

void FsPackV2File::Truncate()
{
    if (!m_Pack.IsReadOnly() && !m_Damaged)
    {
        m_Record->SetSize(0);
    }
}

uint32_t FsPackV2File::ReadWrite(uint8_t* buffer, uint64_t offset, uint32_t length, bool write)
{
    if (!m_Valid || length == 0)
    {
        return 0;
    }
    return write ? Write(buffer, offset, length) : Read(buffer, offset, length);
}

// Returns fewer bytes than asked at the end of the file or where the runs give out; an offset at
// or past the size returns 0.
uint32_t FsPackV2File::Read(uint8_t* buffer, uint64_t offset, uint32_t length)
{
    const uint64_t size = Size();
    if (offset >= size)
    {
        return 0;
    }
    const auto count = static_cast<uint32_t>(std::min<uint64_t>(length, size - offset));
    if (IsInline())
    {
        std::memcpy(buffer, m_Record->InlineData() + offset, count);
        return count;
    }
    LoadRunsCovering(offset + count);
    if (m_Covered < offset + count && !m_Damaged)
    {
        MarkDamaged("runs end before the size of entry");
    }
    return TransferRuns(buffer, offset, count, false);
}

uint32_t FsPackV2File::Write(const uint8_t* buffer, uint64_t offset, uint32_t length)
{
    // The limit is tested by subtraction so that a huge offset cannot wrap round in offset +
    // length.
    if (m_Pack.IsReadOnly() || m_Damaged || offset > m_Pack.MaxContent() - length)
    {
        return 0;
    }
    // The gap must be filled before the data is written, or it would expose old bytes, including
    // those Truncate leaves in the runs it keeps.
    if (offset > Size() && !FillWithZeros(Size(), offset))
    {
        return 0;
    }
    const uint64_t end = offset + length;
    if (IsInline())
    {
        if (end <= kPackInlineCapacity)
        {
            std::memcpy(m_Record->InlineData() + offset, buffer, length);
            m_Record->SetSize(std::max(Size(), end));
            return length;
        }
        if (!MoveOutOfLine())
        {
            return 0;
        }
    }
    GrowTo(end);
    // When the pack is full, the part that found room is still written: from offset 1000 to end
    // 5000 with 4096 bytes covered, 3096 bytes go out.
    const uint64_t writable = std::min(end, m_Covered);
    if (writable <= offset)
    {
        return 0;
    }
    const uint32_t written =
        TransferRuns(const_cast<uint8_t*>(buffer), offset, static_cast<uint32_t>(writable - offset), true);
    // The size follows the bytes actually written, so it does not take in blocks that were
    // allocated but not filled.
    if (offset + written > Size())
    {
        m_Record->SetSize(offset + written);
    }
    return written;
}

// Blocks taken from the free space still hold what a deleted file left there.
bool FsPackV2File::FillWithZeros(uint64_t from, uint64_t to)
{
    static const std::array<uint8_t, kZeroChunk> zeros{};
    while (from < to)
    {
        const auto count = static_cast<uint32_t>(std::min<uint64_t>(to - from, kZeroChunk));
        if (Write(zeros.data(), from, count) != count)
        {
            return false;
        }
        from += count;
    }
    return true;
}

// Saves the content before the inline bytes are cleared. The inline flag must be off before Write
// is called, or the data would go straight back into the record.
bool FsPackV2File::MoveOutOfLine()
{
    const auto size = static_cast<uint32_t>(Size());
    std::array<uint8_t, kPackInlineCapacity> content{};
    std::memcpy(content.data(), m_Record->InlineData(), size);
    m_Record->SetFlags(m_Record->Flags() & ~kPackFlagInline);
    std::memset(m_Record->InlineData(), 0, kPackInlineCapacity);
    m_Record->SetContinuation(kPackNoEntry);
    m_NextContinuation = kPackNoEntry;
    // A node fresh from inline storage has no runs to load, so the list counts as complete and
    // GrowTo allocates at once.
    m_AllRunsLoaded = true;
    return size == 0 || Write(content.data(), 0, size) == size;
}

void FsPackV2File::LoadRunsOf(FsPackV2Record& record)
{
    const uint32_t slots = record.RunSlots();
    for (uint32_t slot = 0; slot < slots; ++slot)
    {
        const FsPackV2Run run = record.RunAt(slot);
        // An empty slot ends the whole list, so no continuation is followed after it. Only a
        // record with all slots used leaves the list open.
        if (run.IsEmpty())
        {
            m_AllRunsLoaded = true;
            return;
        }
        if (!AppendLoadedRun(run, record, slot))
        {
            return;
        }
    }
}

// Each run starts in the content where the one before it ended, so runs must be added in file
// order. The holder and slot are kept so that ExtendLastRun can store a longer run in the same
// place.
bool FsPackV2File::AppendLoadedRun(const FsPackV2Run& run, FsPackV2Record& holder, uint32_t slot)
{
    if (!m_Pack.IsRunInsidePack(run))
    {
        MarkDamaged("run outside the pack in entry");
        return false;
    }
    m_Runs.push_back({run, m_Covered, &holder, slot});
    m_Covered += static_cast<uint64_t>(run.m_BlockCount) << m_Pack.BlockShift();
    return true;
}

void FsPackV2File::LoadRunsCovering(uint64_t end)
{
    while (!m_AllRunsLoaded && m_Covered < end && LoadNextContinuation())
    {
    }
}

bool FsPackV2File::LoadNextContinuation()
{
    const uint32_t id = m_NextContinuation;
    if (id == kPackNoEntry || id == 0)
    {
        m_AllRunsLoaded = true;
        return false;
    }
    // Checked before the record is loaded, since a chain that returns to a known record would
    // otherwise be followed without end.
    if (m_ChainIds.count(id) != 0)
    {
        MarkDamaged("continuation chain loops in entry");
        return false;
    }
    FsPackV2Record* const record = m_Pack.LoadRecord(id);
    if (record == nullptr || !record->IsContinuation())
    {
        if (record != nullptr)
        {
            m_Pack.ReleaseRecord(record);
        }
        MarkDamaged("continuation record missing for entry");
        return false;
    }
    m_Chain.push_back(record);
    m_ChainIds.insert(id);
    // The link is advanced before the runs are loaded, so the next call goes on from this record.
    m_NextContinuation = record->Continuation();
    LoadRunsOf(*record);
    return !m_Damaged;
}

void FsPackV2File::MarkDamaged(const char* what)
{
    m_Pack.ReportDamage(what, m_Id);
    m_Damaged = true;
    // Ends all further loading; the runs accepted so far stay readable.
    m_AllRunsLoaded = true;
}

bool FsPackV2File::GrowTo(uint64_t end)
{
    // Stored runs come first, because a new run takes its slot from the number of loaded runs and
    // its content offset from m_Covered. Growing a partly loaded list would overwrite slots in
    // use.
    LoadRunsCovering(end);
    while (m_Covered < end)
    {
        const uint64_t missing = end - m_Covered;
        const uint64_t wanted = end >= kLargeFileSize ? std::max(missing, kLargeFileGrowth) : missing;
        const uint64_t blocks = (wanted + m_Pack.BlockSize() - 1) >> m_Pack.BlockShift();
        const auto wantedBlocks = static_cast<uint32_t>(std::min<uint64_t>(blocks, kPackMaxRunBlocks));
        // Extending is tried first because it uses no run slot. Either call may yield fewer blocks
        // than wanted, so the loop repeats until the end is covered.
        if (!ExtendLastRun(wantedBlocks) && !AppendNewRun(wantedBlocks))
        {
            return false;
        }
    }
    return true;
}

bool FsPackV2File::ExtendLastRun(uint32_t wantedBlocks)
{
    if (m_Runs.empty())
    {
        return false;
    }
    LoadedRun& last = m_Runs.back();
    const uint32_t gained = m_Pack.ExtendRun(last.m_Run, wantedBlocks);
    if (gained == 0)
    {
        return false;
    }
    // ExtendRun changes only the copy in m_Runs; the record must be given the new length as well.
    last.m_Holder->SetRunAt(last.m_Slot, last.m_Run);
    m_Covered += static_cast<uint64_t>(gained) << m_Pack.BlockShift();
    return true;
}

bool FsPackV2File::AppendNewRun(uint32_t wantedBlocks)
{
    const std::optional<FsPackV2Run> run =
        m_Pack.AllocateBlocks(static_cast<uint64_t>(wantedBlocks) << m_Pack.BlockShift());
    if (!run)
    {
        return false;
    }
    uint32_t slot = 0;
    FsPackV2Record* const holder = RecordForNextRun(slot);
    // Without a slot to record it, the run would belong to no file, so its blocks go back.
    if (holder == nullptr)
    {
        m_Pack.ReleaseRun(*run);
        return false;
    }
    holder->SetRunAt(slot, *run);
    m_Runs.push_back({*run, m_Covered, holder, slot});
    m_Covered += static_cast<uint64_t>(run->m_BlockCount) << m_Pack.BlockShift();
    return true;
}

// The node's own record takes 46 runs; each continuation record 49 more.
FsPackV2Record* FsPackV2File::RecordForNextRun(uint32_t& slot)
{
    // The 47th run (count 46) gives slot 0 and needs a new continuation record, the 48th takes
    // slot 1 of it, and the 96th (count 95) starts the next one.
    const size_t count = m_Runs.size();
    if (count < kPackNodeRunSlots)
    {
        slot = static_cast<uint32_t>(count);
        return m_Record;
    }
    slot = static_cast<uint32_t>((count - kPackNodeRunSlots) % kPackContinuationRunSlots);
    if (slot != 0)
    {
        return m_Chain.back();
    }
    const std::optional<uint32_t> id = m_Pack.AllocateEntryId(kPackKindContinuation);
    FsPackV2Record* const record = id ? m_Pack.LoadRecord(*id) : nullptr;
    if (record == nullptr)
    {
        return nullptr;
    }
    // The old tail must be linked before the new record is pushed, or the new record would point
    // to itself.
    m_Chain.back()->SetContinuation(*id);
    m_Chain.push_back(record);
    m_ChainIds.insert(*id);
    slot = 0;
    return record;
}

uint32_t FsPackV2File::TransferRuns(uint8_t* buffer, uint64_t offset, uint32_t length, bool write)
{
    // Finds the first run that starts after the offset and steps back one. With runs at 0, 4096
    // and 12288, offset 5000 lands in the second, 904 bytes in. As the first run starts at 0, the
    // search yields the beginning only when there are no runs.
    auto run = std::upper_bound(m_Runs.begin(), m_Runs.end(), offset,
                                [](uint64_t at, const LoadedRun& r) { return at < r.m_ContentOffset; });
    if (run == m_Runs.begin())
    {
        return 0;
    }
    --run;
    uint32_t done = 0;
    const uint32_t shift = m_Pack.BlockShift();
    for (; run != m_Runs.end() && done < length; ++run)
    {
        const uint64_t at = offset + done;
        const uint64_t runBytes = static_cast<uint64_t>(run->m_Run.m_BlockCount) << shift;
        if (at >= run->m_ContentOffset + runBytes)
        {
            continue;
        }
        const uint64_t within = at - run->m_ContentOffset;
        const auto piece = static_cast<uint32_t>(std::min<uint64_t>(length - done, runBytes - within));
        const uint64_t fileOffset = (static_cast<uint64_t>(run->m_Run.m_FirstBlock) << shift) + within;
        const uint32_t moved = write ? m_Pack.WriteAt(buffer + done, fileOffset, piece)
                                     : m_Pack.ReadAt(buffer + done, fileOffset, piece);
        done += moved;
        // Stopping at a short transfer keeps the returned count a single unbroken stretch from the
        // offset.
        if (moved != piece)
        {
            break;
        }
    }
    return done;
}

} // namespace Corvath
