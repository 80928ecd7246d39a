/*
 * Serves reads and writes of one pack file by mapping its offsets onto runs of blocks. m_Runs
 * keeps the runs in file order without gaps, first those in the file's record and then those in
 * its chain of continuation records, which is loaded only as far as needed. Submit cuts a request
 * into one piece per run and sends the pieces to the pack file as children. Writes add missing
 * runs first. The changed file record is written only in Finish, at the last release or when the
 * pack detaches the file. Once damage is found, writes are refused, while reads still use the runs
 * already known.
 */
#include "File/FsPackV1File.h"

#include "File/FsPackV1.h"
#include "File/FsPackV2Format.h"
#include "File/IoRequest.h"
#include "FsPackV1Log.h"
#include "Toolbox/Log.h"

#include <algorithm>
#include <array>
#include <limits>

namespace Corvath
{

namespace
{
// Nothing past the last block a pack can have is ever written.
constexpr uint64_t kMaxContent = uint64_t{kPackV1MaxBlocks} * kPackV1BlockSize;
constexpr uint32_t kZeroChunk = 65536;
} // namespace

FsPackFile::FsPackFile(FsPack& pack, uint32_t id, const FsPackV1FileRecord& record)
    : m_Pack(&pack), m_OpenObjectLock(pack.SharedOpenObjectLock()), m_Id(id), m_Record(record)
{
    // The file's own id counts as visited, so a chain leading back to the file record is caught as
    // a loop.
    m_ChainIds.insert(id);
    LoadRecordRuns();
}

FsPackFile::~FsPackFile() = default;

bool FsPackFile::Submit(IoRequest* request)
{
    const platform::ScopedLock lock(m_Lock);
    if (m_Pack == nullptr)
    {
        return Refuse(*request, kPackV1IoError);
    }
    return request->m_IsRead ? SubmitRead(*request) : SubmitWrite(*request);
}

bool FsPackFile::CheckChain()
{
    const platform::ScopedLock lock(m_Lock);
    if (m_Pack == nullptr)
    {
        return false;
    }
    // No run reaches this end, so loading goes on until the chain ends or damage stops it.
    LoadRunsCovering(std::numeric_limits<uint64_t>::max());
    return !m_Damaged;
}

uint64_t FsPackFile::GetSize()
{
    const platform::ScopedLock lock(m_Lock);
    return m_Record.m_Size;
}

void FsPackFile::AddRef()
{
    m_References.fetch_add(1);
}

void FsPackFile::Release()
{
    {
        // The pack detaches its files under this lock before it goes: under it, the pack is either gone from
        // this file or waits for this release.
        const platform::ScopedLock lock(*m_OpenObjectLock);
        // fetch_sub returns the count before the subtraction, so 1 means this was the last
        // reference.
        if (m_References.fetch_sub(1) != 1)
        {
            return;
        }
        if (m_Pack != nullptr)
        {
            m_Pack->ForgetFile(m_Id);
            Finish();
        }
    }
    // Done after the lock's scope has ended, because the lock is reached through a member of this
    // object.
    delete this;
}

void FsPackFile::Truncate()
{
    const platform::ScopedLock lock(m_Lock);
    // Only the size drops: the runs stay with the file, and later writes fill them again.
    m_Record.m_Size = 0;
    m_RecordChanged = true;
}

void FsPackFile::MarkDeleted()
{
    const platform::ScopedLock lock(m_Lock);
    m_Deleted = true;
}

// Writes out what is pending while the pack can still be reached, then cuts the tie. A file that
// still has references lives on, refusing requests, and its last Release then skips Finish because
// m_Pack is null.
void FsPackFile::Detach()
{
    {
        const platform::ScopedLock lock(m_Lock);
        Finish();
        m_Pack = nullptr;
    }
    // With no references left, no later Release would delete the object.
    if (m_References.load() == 0)
    {
        delete this;
    }
}

bool FsPackFile::SubmitRead(IoRequest& request)
{
    const uint64_t size = m_Record.m_Size;
    if (request.m_Offset >= size)
    {
        return Refuse(request, kPackV1EndOfFileError);
    }
    // Cuts the read at the end of the file: with size 1000, offset 900 and count 300 it reads 100
    // bytes. The result is zero only for a zero count, as the offset lies below the size here.
    const auto length = static_cast<uint32_t>(std::min<uint64_t>(request.m_Count, size - request.m_Offset));
    if (length == 0)
    {
        return CompleteEmpty(request);
    }
    LoadRunsCovering(request.m_Offset + length);
    // If damage cut the chain short, the pieces may cover only the start of the range, and the
    // read then completes with fewer bytes.
    const std::vector<Piece> pieces = PiecesFor(request.m_Offset, length);
    if (pieces.empty())
    {
        LogPackV1(LOG_ERR, "Failed to find byte in recursed load");
        return Refuse(request, kPackV1IoError);
    }
    return SubmitPieces(request, pieces);
}

bool FsPackFile::SubmitWrite(IoRequest& request)
{
    // The count is subtracted from the limit rather than added to the offset, so that a huge
    // offset cannot wrap past the check.
    if (m_Pack->IsReadOnly() || m_Damaged || request.m_Offset > kMaxContent - request.m_Count)
    {
        return Refuse(request, kPackV1IoError);
    }
    if (request.m_Count == 0)
    {
        return CompleteEmpty(request);
    }
    Cover(request.m_Offset + request.m_Count);
    const std::vector<Piece> pieces = PiecesFor(request.m_Offset, request.m_Count);
    // The fill does nothing when the write starts at or before the current size. It runs before
    // the size grows, so a failed fill leaves the size as it was.
    if (pieces.empty() || !FillWithZeros(m_Record.m_Size, request.m_Offset))
    {
        return Refuse(request, kPackV1IoError);
    }
    // Taken from the last piece, not from the count, because Cover may have run out of blocks. At
    // offset 100 with count 300 and only 200 bytes mapped, the end is 300, not 400.
    const uint64_t end = request.m_Offset + pieces.back().m_BufferOffset + pieces.back().m_Length;
    if (end > m_Record.m_Size)
    {
        m_Record.m_Size = end;
        m_RecordChanged = true;
    }
    return SubmitPieces(request, pieces);
}

// A write past the end leaves no bytes of earlier files in the gap: the blocks may have been reused.
bool FsPackFile::FillWithZeros(uint64_t from, uint64_t to) const
{
    static const std::array<uint8_t, kZeroChunk> zeros{};
    IoFile& packFile = *m_Pack->GetPackFile();
    while (from < to)
    {
        const auto length = static_cast<uint32_t>(std::min<uint64_t>(to - from, kZeroChunk));
        const std::vector<Piece> pieces = PiecesFor(from, length);
        if (pieces.empty())
        {
            return false;
        }
        for (const Piece& piece : pieces)
        {
            if (IoRequest::WriteSync(&packFile, zeros.data(), piece.m_Length, piece.m_FileOffset) !=
                piece.m_Length)
            {
                return false;
            }
        }
        // Advances by what the pieces covered, which can be less than the chunk asked for.
        from += pieces.back().m_BufferOffset + pieces.back().m_Length;
    }
    return true;
}

bool FsPackFile::Refuse(IoRequest& request, uint32_t error) const
{
    request.m_Error = error;
    return false;
}

bool FsPackFile::CompleteEmpty(IoRequest& request) const
{
    request.m_BytesTransferred = 0;
    request.m_Error = 0;
    // With no children to finish it, the request has to be completed here.
    request.Complete();
    return true;
}

// Every piece is a child of the request, so that the request completes once all of them have. A piece the
// pack file refuses completes at once with no bytes: the request then completes short.
bool FsPackFile::SubmitPieces(IoRequest& request, const std::vector<Piece>& pieces) const
{
    IoFile& packFile = *m_Pack->GetPackFile();
    request.m_BytesTransferred = 0;
    request.m_Error = 0;
    if (request.m_Callback == nullptr)
    {
        // Must come before any child is submitted, since a child can complete at once.
        request.ResetEvent();
    }
    std::vector<IoRequest*> children;
    for (const Piece& piece : pieces)
    {
        IoRequest* const child = IoRequest::Create(&packFile);
        child->m_IsRead = request.m_IsRead;
        child->m_Buffer = request.m_Buffer + piece.m_BufferOffset;
        child->m_Count = piece.m_Length;
        child->m_Offset = piece.m_FileOffset;
        // All children are attached before the first is submitted; otherwise an early one could
        // complete the request while others were still missing.
        request.AddChild(child);
        children.push_back(child);
    }
    // The request may be gone once its last child has completed.
    for (IoRequest* const child : children)
    {
        if (!packFile.Submit(child))
        {
            child->m_BytesTransferred = 0;
            child->Complete();
        }
    }
    return true;
}

// Splits a range of the file into pieces, one per run it touches. With runs of 4096 bytes at 0 and
// 8192 bytes at 4096, offset 4000 and length 200 give 96 bytes from the first run and 104 from the
// start of the second. The result is empty if no run holds the offset, and covers less than the
// length if the runs end early.
std::vector<FsPackFile::Piece> FsPackFile::PiecesFor(uint64_t offset, uint32_t length) const
{
    std::vector<Piece> pieces;
    // Finds the first run starting after the offset, so the run before it is the only one that can
    // hold the offset.
    auto run =
        std::upper_bound(m_Runs.begin(), m_Runs.end(), offset,
                         [](uint64_t wanted, const Run& candidate) { return wanted < candidate.m_Start; });
    if (run == m_Runs.begin() || (run - 1)->End() <= offset)
    {
        return pieces;
    }
    --run;
    for (uint32_t done = 0; done < length && run != m_Runs.end(); ++run)
    {
        const uint64_t within = offset + done - run->m_Start;
        const auto take = static_cast<uint32_t>(std::min<uint64_t>(length - done, run->m_Length - within));
        pieces.push_back(Piece{FsPackV1Place{run->m_Block, 0}.FileOffset() + within, done, take});
        done += take;
    }
    return pieces;
}

// The record's runs end at its first empty slot; only a record with all four goes on to its chain.
void FsPackFile::LoadRecordRuns()
{
    for (const uint32_t block : m_Record.m_Blocks)
    {
        if (IsPackV1NoBlock(block))
        {
            m_AllRunsLoaded = true;
            return;
        }
        if (!AppendRun(block))
        {
            return;
        }
    }
    m_NextContinuation = m_Record.m_Continuation;
    m_AllRunsLoaded = IsPackV1ChainEnd(m_NextContinuation);
}

// Damage also ends this loop, because MarkDamaged sets m_AllRunsLoaded. Callers must therefore not
// assume that the end was reached.
void FsPackFile::LoadRunsCovering(uint64_t end)
{
    while (!m_AllRunsLoaded && CoveredEnd() < end)
    {
        LoadNextContinuation();
    }
}

void FsPackFile::LoadNextContinuation()
{
    const uint32_t id = m_NextContinuation;
    // An id seen before means the chain loops, and following it would never end.
    if (!m_ChainIds.insert(id).second)
    {
        MarkDamaged("continuation chain loops in file");
        return;
    }
    const std::optional<FsPackV1Place> place = m_Pack->LocateRecord(id, false);
    FsPackV1RecordBytes bytes{};
    if (!place || !m_Pack->Channel().Read(*place, bytes.data(), kPackV1RecordSize))
    {
        MarkDamaged("continuation record missing in file");
        return;
    }
    const FsPackV1ContinuationRecord record = FsPackV1ContinuationRecord::Decode(bytes);
    // The position in this list is the record's index in the chain, which RecordRun uses to find
    // the record to change.
    m_ContinuationIds.push_back(id);
    for (const uint32_t block : record.m_Blocks)
    {
        // An empty slot ends the file's runs, whatever m_Next holds.
        if (IsPackV1NoBlock(block))
        {
            m_AllRunsLoaded = true;
            return;
        }
        if (!AppendRun(block))
        {
            return;
        }
    }
    m_NextContinuation = record.m_Next;
    m_AllRunsLoaded = IsPackV1ChainEnd(m_NextContinuation);
}

bool FsPackFile::AppendRun(uint32_t block)
{
    const FsPackV1Header& header = m_Pack->Header();
    // Checked before ClassSize is used, so that a bad value from the pack never becomes a run.
    if (!header.HoldsAllocation(block))
    {
        MarkDamaged("data allocation out of place in file");
        return false;
    }
    // Starting each run where the last one ends keeps the runs sorted and without gaps, as the
    // search in PiecesFor needs.
    m_Runs.push_back(Run{CoveredEnd(), block, header.ClassSize(block)});
    return true;
}

// Each new run holds as much of the rest as one allocation can, so that a gap costs few allocations.
void FsPackFile::Cover(uint64_t end)
{
    LoadRunsCovering(end);
    // Here CoveredEnd lies below the end only if the whole chain is loaded. That matters because a
    // new run takes the slot after the last known run and would otherwise overwrite one not yet
    // loaded. A failed allocation ends the loop without an error, and SubmitWrite sees it by the
    // pieces it gets.
    while (!m_Damaged && CoveredEnd() < end)
    {
        if (!AllocateRun(end - CoveredEnd()))
        {
            return;
        }
    }
}

bool FsPackFile::AllocateRun(uint64_t bytes)
{
    FsPackV1Blocks& blocks = m_Pack->Blocks();
    const uint32_t block = blocks.Allocate(PACK_V1_USE_FILE_DATA, bytes, true);
    if (block == kPackV1NoBlock)
    {
        return false;
    }
    LogPackV1(LOG_VERBOSE, "FsPackFile: Allocated block %08X", block);
    // The block is recorded before it joins m_Runs, so a failure can still hand it back. The run
    // number relies on each slot in use having exactly one entry in m_Runs.
    if (!RecordRun(m_Runs.size() + 1, block))
    {
        blocks.Release(PACK_V1_USE_FILE_DATA, block);
        return false;
    }
    return AppendRun(block);
}

// Run n (from 1) lies in the record's slot n - 1 up to 4, then at position (n - 5) mod 7 of continuation
// record (n - 5) / 7.
bool FsPackFile::RecordRun(size_t runNumber, uint32_t block)
{
    if (runNumber <= kPackV1FileBlockSlots)
    {
        m_Record.m_Blocks[runNumber - 1] = block;
        m_RecordChanged = true;
        return true;
    }
    // Run 5 gives index 0 and position 0, run 12 index 1 and position 0, and run 14 index 1 and
    // position 2.
    const size_t index = (runNumber - kPackV1FileBlockSlots - 1) / kPackV1ContinuationBlockSlots;
    const auto position =
        static_cast<uint32_t>((runNumber - kPackV1FileBlockSlots - 1) % kPackV1ContinuationBlockSlots);
    // Position 0 is the first slot of a continuation record that does not exist yet.
    if (position == 0)
    {
        return StartContinuation(index, block);
    }
    return index < m_ContinuationIds.size() &&
           WriteContinuationWord(m_ContinuationIds[index], kPackV1ContinuationBlocks + 4 * position, block);
}

bool FsPackFile::StartContinuation(size_t index, uint32_t block)
{
    // A new record can only go at the end of the chain as loaded.
    if (index != m_ContinuationIds.size())
    {
        return false;
    }
    const uint32_t id = m_Pack->AllocateNewFileId();
    const std::optional<FsPackV1Place> place =
        id == kPackV1NoId ? std::nullopt : m_Pack->LocateRecord(id, true);
    FsPackV1ContinuationRecord record;
    record.m_Blocks[0] = block;
    // The new record is written before anything links to it, so the chain on disk does not lead to
    // a record still unwritten.
    if (!place || !m_Pack->Channel().Write(*place, record.Encode().data(), kPackV1RecordSize))
    {
        return false;
    }
    if (index == 0)
    {
        // The first link lives in the file's own record and reaches the pack with Finish; later
        // links are written at once into the record before.
        m_Record.m_Continuation = id;
        m_RecordChanged = true;
    }
    else if (!WriteContinuationWord(m_ContinuationIds[index - 1], kPackV1ContinuationNext, id))
    {
        return false;
    }
    m_ContinuationIds.push_back(id);
    m_ChainIds.insert(id);
    return true;
}

bool FsPackFile::WriteContinuationWord(uint32_t id, uint32_t offset, uint32_t value) const
{
    const std::optional<FsPackV1Place> place = m_Pack->LocateRecord(id, false);
    std::array<uint8_t, 4> bytes{};
    StorePackU32(bytes.data(), value);
    return place && m_Pack->Channel().Write(place->At(offset), bytes.data(), 4);
}

void FsPackFile::MarkDamaged(const char* what)
{
    if (m_Pack != nullptr)
    {
        m_Pack->Channel().ReportDamage(what, m_Id);
    }
    else
    {
        LogPackV1Damage(what, m_Id);
    }
    m_Damaged = true;
    // Stops further loading, so the file keeps the runs found before the damage.
    m_AllRunsLoaded = true;
}

// Needs m_Pack to be set, which Release checks and Detach relies on. A deleted file gives its data
// back instead of writing its record.
void FsPackFile::Finish()
{
    if (m_Deleted)
    {
        m_Pack->ReleaseFileData(m_Id, m_Record);
        return;
    }
    if (!m_RecordChanged)
    {
        return;
    }
    m_RecordChanged = false;
    const std::optional<FsPackV1Place> place = m_Pack->LocateRecord(m_Id, false);
    if (place)
    {
        m_Pack->Channel().Write(*place, m_Record.Encode().data(), kPackV1RecordSize);
    }
}

} // namespace Corvath
