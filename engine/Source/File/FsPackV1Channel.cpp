/*
 * Moves bytes between memory and the pack file, turning block places into file offsets. Read,
 * Write and Clear wait for the transfer, while WriteLater copies the bytes into a pooled buffer
 * and returns once the request is submitted. A read-only channel refuses writes before anything
 * reaches the file. A short write is reported as damage here, whereas a short read only returns
 * false and leaves the report to the caller.
 */
#include "File/FsPackV1Channel.h"

#include "File/FsPackDamage.h"
#include "File/IoFile.h"
#include "File/IoRequest.h"
#include "FsPackV1Log.h"
#include "Network/BufferPool.h"
#include "Toolbox/Log.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace Corvath
{

void FsPackV1Channel::ReportDamage(const char* what, uint64_t where) const
{
    LogPackV1Damage(what, where);
    m_Damage.Report(what, where);
}

namespace
{

constexpr uint32_t kZeroBufferSize = 16384;
constexpr std::array<uint8_t, kZeroBufferSize> kZeros{};
constexpr uint32_t kPoolClassBudget = 0x100000;

std::unique_ptr<BufferPool> MakeBufferPool()
{
    auto pool = std::make_unique<BufferPool>();
    pool->m_Grow = true;
    pool->m_Fallback = true;
    pool->m_PreallocateBytes = kPoolClassBudget;
    pool->Init();
    return pool;
}

void ReturnToPool(uint8_t* buffer, uint32_t, uint32_t, uint32_t, bool, void*, void*)
{
    FsPackV1BufferPool().Release(buffer);
}

} // namespace

bool FsPackV1Channel::Read(FsPackV1Place place, void* bytes, uint32_t length) const
{
    // A zero length succeeds without touching the file.
    return length == 0 || IoRequest::ReadSync(&m_File, bytes, length, place.FileOffset()) == length;
}

bool FsPackV1Channel::Write(FsPackV1Place place, const void* bytes, uint32_t length) const
{
    if (m_ReadOnly)
    {
        return false;
    }
    LogPackV1(LOG_VERBOSE, "FsPack: WOB %08X %d bytes @ %d", place.m_Block, length, place.m_Offset);
    const uint32_t written = IoRequest::WriteSync(&m_File, bytes, length, place.FileOffset());
    if (written != length)
    {
        ReportDamage("write fell short at offset", place.FileOffset());
        return false;
    }
    return true;
}

bool FsPackV1Channel::WriteLater(uint32_t block, const void* bytes, uint32_t length) const
{
    if (m_ReadOnly)
    {
        return false;
    }
    LogPackV1(LOG_VERBOSE, "FsPack: WOBAS %08X %d bytes @ %d", block, length, 0);
    return FsPackV1WriteFromPool(m_File, FsPackV1Place{block, 0}.FileOffset(), bytes, length);
}

// Waited for, so that a record written into a fresh table allocation right after is never overwritten.
bool FsPackV1Channel::Clear(uint32_t block, uint32_t length) const
{
    for (uint32_t done = 0; done < length;)
    {
        // A length of 40000 goes out as pieces of 16384, 16384 and 7232 bytes.
        const uint32_t piece = std::min(length - done, kZeroBufferSize);
        if (!Write(FsPackV1Place{block, done}, kZeros.data(), piece))
        {
            return false;
        }
        done += piece;
    }
    return true;
}

BufferPool& FsPackV1BufferPool()
{
    // Built on first use, and only once even if several threads get here together.
    static const std::unique_ptr<BufferPool> pool = MakeBufferPool();
    return *pool;
}

bool FsPackV1WriteFromPool(IoFile& file, uint64_t offset, const void* bytes, uint32_t length)
{
    uint8_t* const copy = FsPackV1BufferPool().Acquire(length);
    if (copy == nullptr)
    {
        return false;
    }
    // The copy lets the caller reuse or free its bytes as soon as this returns.
    std::memcpy(copy, bytes, length);
    IoRequest* const request = IoRequest::Create(&file);
    request->m_IsRead = false;
    request->m_Buffer = copy;
    request->m_Count = length;
    request->m_Offset = offset;
    request->m_Callback = ReturnToPool;
    request->m_Mark = IO_MARK_FREE_AFTER_CALLBACK;
    // After a successful submit neither the request nor the copy may be touched here, since
    // ReturnToPool gives the buffer back on completion. A refused submit leaves both to this
    // function, which frees them itself.
    if (!file.Submit(request))
    {
        delete request;
        FsPackV1BufferPool().Release(copy);
        return false;
    }
    return true;
}

} // namespace Corvath
