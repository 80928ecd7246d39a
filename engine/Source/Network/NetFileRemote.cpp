/*
 * Reads a file held at the other end of a connection. Submit records a read under a 16-bit id and
 * sends the request; OnChunk copies arriving chunks into the request's buffer by index, in any
 * order, and completes the request when the last is in. m_Lock guards the connection, the size and
 * the table of reads, and is released while requests complete. OnLost drops the connection and
 * fails the open reads, after which new ones are refused.
 */
#include "Network/NetFileRemote.h"

#include "File/IoRequest.h"
#include "Network/NetFileMessage.h"
#include "Network/NetLog.h"
#include "Network/PacketizedSocket.h"
#include "Toolbox/Log.h"

#include <chrono>
#include <cstring>

namespace Corvath
{

NetFileRemote::NetFileRemote(PacketizedSocket& connection, const uint16_t base, const uint16_t handle)
    : m_Base(base), m_Handle(handle), m_Connection(&connection)
{
    // Held until OnLost, which the destructor also calls.
    connection.AddRef();
}

NetFileRemote::~NetFileRemote()
{
    OnLost();
}

bool NetFileRemote::IsSizeKnown() const
{
    const std::lock_guard lock(m_Lock);
    return m_SizeKnown;
}

bool NetFileRemote::IsLost() const
{
    const std::lock_guard lock(m_Lock);
    return m_Connection == nullptr;
}

bool NetFileRemote::RequestSize()
{
    const std::lock_guard lock(m_Lock);
    if (m_Connection == nullptr)
    {
        return false;
    }
    return m_Connection->Send(NetFile::BuildHandle(m_Base, NetFile::kSizeQuery, m_Handle));
}

uint64_t NetFileRemote::GetSize()
{
    if (!IsSizeKnown() && RequestSize())
    {
        std::unique_lock lock(m_Lock);
        // The condition is tested before sleeping, so a reply that beats the wait is not missed.
        // After a timeout or a lost connection m_Size is returned as it stands. The reply has to
        // be handled on another thread, because this one is blocked.
        m_SizeArrived.wait_for(lock, std::chrono::milliseconds(kSizeWaitMilliseconds),
                               [this] { return m_SizeKnown || m_Connection == nullptr; });
    }
    const std::lock_guard lock(m_Lock);
    return m_Size;
}

void NetFileRemote::OnSizeReply(const uint64_t size)
{
    {
        const std::lock_guard lock(m_Lock);
        m_Size = size;
        m_SizeKnown = true;
    }
    m_SizeArrived.notify_all();
}

// The caller holds m_Lock. The search starts after the last id used and wraps from 65535 to 0,
// which delays the reuse of an id that late chunks might still name.
bool NetFileRemote::NextIoId(uint16_t& io) const
{
    for (uint32_t step = 0; step < 0x10000; ++step)
    {
        const auto candidate = static_cast<uint16_t>(m_NextIo + step);
        if (m_Reads.find(candidate) == m_Reads.end())
        {
            io = candidate;
            return true;
        }
    }
    return false;
}

bool NetFileRemote::Submit(IoRequest* request)
{
    if (request == nullptr || !request->m_IsRead || request->m_Count == 0 || request->m_Buffer == nullptr)
    {
        return false;
    }
    // A chunk index is 16 bits wide: a larger read could not be told apart.
    if (NetFile::ChunkCount(request->m_Count, NetFile::kChunkBlocks) > kMaxChunksPerRead)
    {
        return false;
    }
    const std::lock_guard lock(m_Lock);
    // Subtracting avoids overflow in offset plus count: with size 100, offset 90 and count 20, 20
    // > 10 refuses the read. An unknown size skips the check.
    const bool beyondEnd =
        m_SizeKnown && (request->m_Offset > m_Size || request->m_Count > m_Size - request->m_Offset);
    uint16_t io = 0;
    if (m_Connection == nullptr || beyondEnd || m_Reads.size() >= kMaxReads || !NextIoId(io))
    {
        return false;
    }
    LogNetwork(LOG_DEBUG, "NetFile: BeginIO file %p, %u bytes from %llu", static_cast<void*>(this),
               request->m_Count, static_cast<unsigned long long>(request->m_Offset));
    const uint32_t chunks = NetFile::ChunkCount(request->m_Count, NetFile::kChunkBlocks);
    // Recorded before the send, so the first chunk finds its entry. A failed send removes it, and
    // the caller gets false without a completion.
    m_Reads.emplace(io, Read{request, chunks, std::vector<bool>(chunks, false)});
    m_NextIo = static_cast<uint16_t>(io + 1);
    NetFile::IoRequest message;
    message.m_Handle = m_Handle;
    message.m_Io = io;
    message.m_Length = request->m_Count;
    message.m_Offset = request->m_Offset;
    message.m_ChunkBlocks = NetFile::kChunkBlocks;
    if (!m_Connection->Send(NetFile::BuildIoRequest(m_Base, message)))
    {
        m_Reads.erase(io);
        return false;
    }
    return true;
}

bool NetFileRemote::OnChunk(const uint16_t io, const uint16_t chunk, const uint32_t result,
                            const std::span<const uint8_t> bytes)
{
    std::vector<Read> done;
    {
        const std::lock_guard lock(m_Lock);
        const auto found = m_Reads.find(io);
        if (found == m_Reads.end())
        {
            return false;
        }
        Read& read = found->second;
        // A chunk that arrived already, or that lies outside the read, never counts: only the first copy
        // of each chunk index brings the read nearer its end.
        if (chunk >= read.m_ChunkCount || read.m_Arrived[chunk])
        {
            return false;
        }
        // With 4,096-byte chunks, chunk 2 of a 10,000-byte read starts at 8,192 and should hold
        // 1,808 bytes. Refusing more than that keeps the copy inside the buffer.
        const uint32_t start = uint32_t{chunk} * kChunkBytes;
        const uint32_t expected = std::min(kChunkBytes, read.m_Request->m_Count - start);
        if (bytes.size() > expected)
        {
            return false;
        }
        std::memcpy(read.m_Request->m_Buffer + start, bytes.data(), bytes.size());
        read.m_Arrived[chunk] = true;
        ++read.m_ChunksArrived;
        read.m_Bytes += static_cast<uint32_t>(bytes.size());
        // A short or failed chunk leaves a hole: the read fails rather than deliver it.
        read.m_Failed = read.m_Failed || result != 0 || bytes.size() != expected;
        if (read.m_ChunksArrived == read.m_ChunkCount)
        {
            done.push_back(std::move(read));
            m_Reads.erase(found);
        }
    }
    Finish(done);
    return true;
}

void NetFileRemote::Finish(std::vector<Read>& reads)
{
    for (Read& read : reads)
    {
        // A failed read reports no bytes, even if some chunks already reached the buffer.
        read.m_Request->m_BytesTransferred = read.m_Failed ? 0 : read.m_Bytes;
        read.m_Request->m_Error = read.m_Failed ? 1 : 0;
        read.m_Request->Complete();
    }
}

bool NetFileRemote::CheckCompletion(IoRequest* request, uint32_t)
{
    return request->m_Error == 0;
}

// Enters and returns with the lock held but releases it while the requests complete, so state read
// earlier may have changed. The reads leave the table first, so a late chunk cannot touch them.
void NetFileRemote::FailEverything(std::unique_lock<std::mutex>& lock)
{
    std::vector<Read> failed;
    for (auto& [io, read] : m_Reads)
    {
        read.m_Failed = true;
        failed.push_back(std::move(read));
    }
    m_Reads.clear();
    lock.unlock();
    Finish(failed);
    lock.lock();
}

// Keeps the connection, unlike OnLost, so new reads can follow.
void NetFileRemote::Abandon()
{
    std::unique_lock lock(m_Lock);
    FailEverything(lock);
}

void NetFileRemote::OnLost()
{
    PacketizedSocket* connection = nullptr;
    {
        std::unique_lock lock(m_Lock);
        connection = m_Connection;
        // Cleared before the reads fail, so a completion that submits again is refused and a
        // second OnLost does not release twice.
        m_Connection = nullptr;
        FailEverything(lock);
    }
    // Wakes a GetSize still waiting, which also stops on a null connection.
    m_SizeArrived.notify_all();
    if (connection != nullptr)
    {
        connection->Release();
    }
}

} // namespace Corvath
