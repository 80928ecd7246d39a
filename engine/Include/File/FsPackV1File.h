#pragma once

#include "File/FsPackV1Record.h"
#include "File/IoFile.h"

#include "platform/kernel/CriticalSection.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace Corvath
{

class FsPack;

// An open file of a version-1 pack. Its content is the concatenation of its data allocations, the runs:
// four named in its record, then seven in each continuation record of its chain. Runs are loaded as far as
// a transfer needs them, and a write past them allocates more. A transfer becomes one request to the pack
// file per run it touches, all children of the caller's request. The record is written back when the last
// reference goes.
class FsPackFile final : public IoFile
{
public:
    FsPackFile(FsPack& pack, uint32_t id, const FsPackV1FileRecord& record);
    ~FsPackFile() override;

    bool Submit(IoRequest* request) override;
    uint64_t GetSize() override;
    bool CheckCompletion(IoRequest*, uint32_t) override { return true; }
    // Counted here, under the pack's open-object lock, so that the cache never hands out a closing file.
    void AddRef() override;
    void Release() override;

    uint32_t Id() const { return m_Id; }
    // Loads the whole chain of continuation records, even past the file's size, which reads never reach;
    // false, with the damage reported, when it does not hold.
    bool CheckChain();
    // Size 0; the runs stay and later writes reuse them.
    void Truncate();
    // The file keeps working; its allocations and ids are released when it closes.
    void MarkDeleted();
    // At the pack's close, under its open-object lock: the file finishes as if closed and no longer reaches
    // the pack. A file nobody took a reference on is deleted.
    void Detach();

private:
    struct Run
    {
        uint64_t m_Start = 0;
        uint32_t m_Block = 0;
        uint32_t m_Length = 0;

        uint64_t End() const { return m_Start + m_Length; }
    };
    // One transfer to the pack file.
    struct Piece
    {
        uint64_t m_FileOffset = 0;
        uint32_t m_BufferOffset = 0;
        uint32_t m_Length = 0;
    };

    bool SubmitRead(IoRequest& request);
    bool SubmitWrite(IoRequest& request);
    bool Refuse(IoRequest& request, uint32_t error) const;
    bool CompleteEmpty(IoRequest& request) const;
    bool SubmitPieces(IoRequest& request, const std::vector<Piece>& pieces) const;
    std::vector<Piece> PiecesFor(uint64_t offset, uint32_t length) const;
    bool FillWithZeros(uint64_t from, uint64_t to) const;
    uint64_t CoveredEnd() const { return m_Runs.empty() ? 0 : m_Runs.back().End(); }

    void LoadRecordRuns();
    void LoadRunsCovering(uint64_t end);
    void LoadNextContinuation();
    bool AppendRun(uint32_t block);
    void Cover(uint64_t end);
    bool AllocateRun(uint64_t bytes);
    bool RecordRun(size_t runNumber, uint32_t block);
    bool StartContinuation(size_t index, uint32_t block);
    bool WriteContinuationWord(uint32_t id, uint32_t offset, uint32_t value) const;
    void MarkDamaged(const char* what);
    void Finish();

    // Read and cleared under the pack's open-object lock or the file's lock.
    FsPack* m_Pack;
    const std::shared_ptr<platform::CriticalSection> m_OpenObjectLock;
    const uint32_t m_Id;
    std::atomic<int32_t> m_References{0};

    // Under the lock.
    platform::CriticalSection m_Lock;
    FsPackV1FileRecord m_Record;
    bool m_RecordChanged = false;
    bool m_Deleted = false;
    // A file whose runs do not hold together is read as far as they do and never written.
    bool m_Damaged = false;
    std::vector<uint32_t> m_ContinuationIds;
    std::set<uint32_t> m_ChainIds;
    uint32_t m_NextContinuation = kPackV1NoId;
    bool m_AllRunsLoaded = false;
    std::vector<Run> m_Runs;
};

} // namespace Corvath
