#pragma once

#include "File/FsPackV2Run.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Corvath
{

class FsPackV2;
class FsPackV2Dir;
class FsPackV2Record;

// The node of a file in a version-2 pack: its record, the records that continue it, and the runs that hold
// its content. Content of at most 230 bytes stays inline in the record. Runs are loaded as far as a
// transfer needs them. One thread at a time works on a node.
class FsPackV2File
{
public:
    // The files a dump found, by their paths in the pack.
    using NodesByPath = std::map<std::string, FsPackV2File*>;

    // Takes over one reference on the node's record.
    FsPackV2File(FsPackV2& pack, FsPackV2Record* record);
    virtual ~FsPackV2File();
    FsPackV2File(const FsPackV2File&) = delete;
    FsPackV2File& operator=(const FsPackV2File&) = delete;

    virtual FsPackV2Dir* AsDir() { return nullptr; }
    // A debugging aid: logs the node at DEBUG, and a directory everything below it, each line after the
    // indent. Every file is entered into the map under its path.
    virtual void Dump(const std::string& indent, const std::string& path, NodesByPath& nodes);
    virtual bool IsEmpty() { return true; }
    // At close: the node writes what changed and lets go of the pack; a deleted node is destroyed.
    // The object is deleted unless a handle still holds it.
    virtual void ReleaseNode();

    uint32_t Id() const { return m_Id; }
    uint64_t Size() const;
    uint32_t ParentId() const;
    void SetParentId(uint32_t id);
    // False once the pack has closed: handles then fail.
    bool IsValid() const { return m_Valid; }
    bool IsDeleted() const { return m_Deleted; }

    // Removes the node's name from its parent. With no handle open the node is destroyed at once; otherwise
    // its handles keep working and it is destroyed when the last one closes. The root cannot be deleted,
    // nor a directory that still has children.
    bool DeleteNode();
    // Size 0; the runs stay and later writes reuse them.
    void Truncate();
    // Bytes transferred; reads stop at the size, writes beyond the size fill the gap with zeros.
    uint32_t ReadWrite(uint8_t* buffer, uint64_t offset, uint32_t length, bool write);

    FsPackV2& Pack() const { return m_Pack; }

    void AddHandle() { ++m_Handles; }
    // The last handle of a deleted or released node deletes it.
    void RemoveHandle();

private:
    struct LoadedRun
    {
        FsPackV2Run m_Run;
        uint64_t m_ContentOffset = 0;
        FsPackV2Record* m_Holder = nullptr;
        uint32_t m_Slot = 0;
    };

    bool IsInline() const;
    uint32_t Read(uint8_t* buffer, uint64_t offset, uint32_t length);
    uint32_t Write(const uint8_t* buffer, uint64_t offset, uint32_t length);
    bool FillWithZeros(uint64_t from, uint64_t to);
    bool MoveOutOfLine();

    void LoadRunsOf(FsPackV2Record& record);
    void LoadRunsCovering(uint64_t end);
    bool LoadNextContinuation();
    bool AppendLoadedRun(const FsPackV2Run& run, FsPackV2Record& holder, uint32_t slot);
    bool GrowTo(uint64_t end);
    bool ExtendLastRun(uint32_t wantedBlocks);
    bool AppendNewRun(uint32_t wantedBlocks);
    FsPackV2Record* RecordForNextRun(uint32_t& slot);
    uint32_t TransferRuns(uint8_t* buffer, uint64_t offset, uint32_t length, bool write);
    void MarkDamaged(const char* what);

    void DestroyData();
    void DropChain();

    FsPackV2& m_Pack;
    FsPackV2Record* const m_Record;
    const uint32_t m_Id;
    // The node's own record first, then the continuation records loaded so far.
    std::vector<FsPackV2Record*> m_Chain;
    std::set<uint32_t> m_ChainIds;
    std::vector<LoadedRun> m_Runs;
    uint64_t m_Covered = 0;
    uint32_t m_NextContinuation;
    bool m_AllRunsLoaded = false;
    // A node whose runs do not hold together is read as far as they do and never written.
    bool m_Damaged = false;
    bool m_Deleted = false;
    bool m_Valid = true;
    uint32_t m_Handles = 0;
};

} // namespace Corvath
