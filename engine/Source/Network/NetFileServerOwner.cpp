// The side that serves its published files: open, size and chunked reads.
#include "Network/NetFileServer.h"

#include "File/IoFile.h"
#include "File/IoRequest.h"
#include "Network/NetFileMessage.h"
#include "Network/NetLog.h"
#include "Network/PacketizedSocket.h"
#include "Toolbox/Log.h"

#include <algorithm>

namespace Corvath
{

// Only tests that the handle is published: the reference from FindPublished goes back at once and
// the reply reserves nothing, so a later query looks the handle up again and may find it
// withdrawn. A handle with the directory bit is answered as not found.
void NetFileServer::OnOpen(Peer& peer, NetPacket& packet)
{
    const std::optional<NetFile::Open> open = NetFile::ReadOpen(packet);
    // A handle that was never published, or a request without the flag, is not answered at all.
    if (!open || (open->m_Handle & NetFile::kPublishedBit) == 0 || (open->m_Flags & NetFile::kOpenFlag) == 0)
    {
        LogNetwork(LOG_WARN, "NetFile: refused an open request");
        return;
    }
    IoFile* const file =
        (open->m_Handle & NetFile::kDirectoryBit) != 0 ? nullptr : FindPublished(open->m_Handle);
    NetFile::OpenReply reply;
    reply.m_Request = open->m_Request;
    reply.m_Handle = open->m_Handle;
    reply.m_Status = file != nullptr ? NetFile::kStatusFound : NetFile::kStatusNotFound;
    if (file != nullptr)
    {
        file->Release();
    }
    const std::lock_guard lock(peer.m_Lock);
    if (!peer.m_Detached)
    {
        peer.m_Socket->Send(NetFile::BuildOpenReply(peer.m_Base, reply));
    }
}

void NetFileServer::OnSizeQuery(Peer& peer, NetPacket& packet)
{
    const std::optional<uint16_t> handle = NetFile::ReadHandle(packet);
    IoFile* const file = handle ? FindPublished(*handle) : nullptr;
    if (file == nullptr)
    {
        return;
    }
    NetFile::SizeReply reply;
    reply.m_Handle = *handle;
    reply.m_Size = file->GetSize();
    file->Release();
    const std::lock_guard lock(peer.m_Lock);
    if (!peer.m_Detached)
    {
        peer.m_Socket->Send(NetFile::BuildSizeReply(peer.m_Base, reply));
    }
}

// Checks the request, queues it as a Serving and lets Pump send it in chunks. The reference from
// FindPublished moves into the queue entry, to be released by TakeChunk with the last chunk or by
// ReleasePeer on detach.
void NetFileServer::OnIoRequest(const std::shared_ptr<Peer>& peer, NetPacket& packet)
{
    const std::optional<NetFile::IoRequest> request = NetFile::ReadIoRequest(packet);
    if (!request || request->m_Write != 0)
    {
        LogNetwork(LOG_WARN, "NetFile: refused an I/O request (malformed, a write, or a chunk size of 0)");
        return;
    }
    IoFile* const file = FindPublished(request->m_Handle);
    if (file == nullptr)
    {
        LogNetwork(LOG_WARN, "NetFile: refused an I/O request for handle %04X", request->m_Handle);
        return;
    }
    const uint64_t size = file->GetSize();
    // Written as a subtraction so that offset plus length cannot wrap; the first test keeps size -
    // offset from going below zero. With a size of 1000 and an offset of 900, a length of 200
    // fails because only 100 bytes are left.
    const bool within = request->m_Offset <= size && request->m_Length <= size - request->m_Offset;
    const uint32_t chunkBytes = uint32_t{request->m_ChunkBlocks} * NetFile::kBlockBytes;
    const uint32_t chunks = NetFile::ChunkCount(request->m_Length, request->m_ChunkBlocks);
    {
        // The detached test and the push share one lock: a detach in between would leave an entry,
        // and its file reference, that nobody releases. Up to 65536 chunks pass, numbered 0 to
        // 65535.
        const std::lock_guard lock(peer->m_Lock);
        // A chunk index is 16 bits wide.
        if (!within || chunks > 0x10000 || peer->m_Detached || peer->m_Waiting.size() >= kMaxWaitingReads)
        {
            LogNetwork(LOG_WARN, "NetFile: refused a read of %u bytes from %llu", request->m_Length,
                       static_cast<unsigned long long>(request->m_Offset));
            file->Release();
            return;
        }
        peer->m_Waiting.push_back(Serving{file, request->m_Handle, request->m_Io, request->m_Offset,
                                          request->m_Length, chunkBytes, chunks});
    }
    Pump(peer);
}

// Under the peer's lock: the next chunk of the first waiting read, counted in flight.
bool NetFileServer::TakeChunk(Peer& peer, Chunk& chunk)
{
    // The limit counts the chunks of all reads on this connection together. The front read is
    // served to its last chunk before the next one starts.
    if (peer.m_Detached || peer.m_Waiting.empty() || peer.m_InFlight >= kChunksInFlight)
    {
        return false;
    }
    Serving& serving = peer.m_Waiting.front();
    const uint32_t index = serving.m_NextChunk++;
    const uint64_t start = uint64_t{index} * serving.m_ChunkBytes;
    chunk.m_File = serving.m_File;
    // The chunk needs its own reference, since the queue entry's is released below when the last
    // chunk is taken, before its bytes are read.
    chunk.m_File->AddRef();
    chunk.m_Handle = serving.m_Handle;
    chunk.m_Io = serving.m_Io;
    chunk.m_Index = static_cast<uint16_t>(index);
    chunk.m_Offset = serving.m_Offset + start;
    // The last chunk takes what is left: 2500 bytes in chunks of 1024 give index 2 a start of 2048
    // and a length of 452.
    chunk.m_Length =
        static_cast<uint32_t>(std::min<uint64_t>(serving.m_ChunkBytes, serving.m_Length - start));
    if (serving.m_NextChunk == serving.m_ChunkCount)
    {
        serving.m_File->Release();
        peer.m_Waiting.pop_front();
    }
    ++peer.m_InFlight;
    uint32_t peak = peer.m_Peak->load();
    // Raises a maximum shared by the server's peers. A failed exchange reloads peak, so the loop
    // ends once another connection has stored an equal or higher value.
    while (peer.m_InFlight > peak && !peer.m_Peak->compare_exchange_weak(peak, peer.m_InFlight))
    {
    }
    return true;
}

// One call at a time runs the loop for a peer. The deleter in ReadAndSend calls back here,
// possibly from inside ReadAndSend itself; the two flags turn that into another round instead of
// recursion.
void NetFileServer::Pump(const std::shared_ptr<Peer>& peer)
{
    std::unique_lock lock(peer->m_Lock);
    if (peer->m_Pumping)
    {
        // A chunk left while this connection's pump runs on another call: it goes round once more.
        peer->m_PumpAgain = true;
        return;
    }
    peer->m_Pumping = true;
    do
    {
        peer->m_PumpAgain = false;
        Chunk chunk{};
        while (TakeChunk(*peer, chunk))
        {
            lock.unlock();
            ReadAndSend(peer, chunk);
            lock.lock();
        }
    } while (peer->m_PumpAgain);
    peer->m_Pumping = false;
}

// The chunk's packet counts in flight until its last holder lets it go: once its bytes were written to the
// connection, or when it could not be sent.
void NetFileServer::ReadAndSend(const std::shared_ptr<Peer>& peer, const Chunk& chunk)
{
    std::vector<uint8_t> bytes(PacketOps::kHeaderReserve);
    bytes.reserve(PacketOps::kHeaderReserve + 2 + NetFile::kReadDataHeaderBytes + chunk.m_Length);
    // Weak, so that a packet still held elsewhere does not keep the peer alive.
    const std::weak_ptr<Peer> owner = peer;
    NetPacketRef packet(new NetPacket(std::move(bytes)),
                        [owner](NetPacket* sent)
                        {
                            delete sent;
                            if (const std::shared_ptr<Peer> alive = owner.lock())
                            {
                                {
                                    const std::lock_guard lock(alive->m_Lock);
                                    --alive->m_InFlight;
                                }
                                Pump(alive);
                            }
                        });
    packet->SetCursor(PacketOps::kHeaderReserve);
    packet->WriteUint16(static_cast<uint16_t>(peer->m_Base + NetFile::kReadData));
    std::vector<uint8_t> data(chunk.m_Length);
    // A short read still goes out: 600 of 1024 bytes give a result of 1 and a payload of 600.
    const uint32_t read = IoRequest::ReadSync(chunk.m_File, data.data(), chunk.m_Length, chunk.m_Offset);
    chunk.m_File->Release();
    LogNetwork(LOG_DEBUG, "NetFileRead done %u from %llu ret %d", read,
               static_cast<unsigned long long>(chunk.m_Offset), read == chunk.m_Length ? 0 : 1);
    NetFile::ReadData header;
    header.m_Handle = chunk.m_Handle;
    header.m_Io = chunk.m_Io;
    header.m_BytesRead = read;
    header.m_Result = read == chunk.m_Length ? 0 : 1;
    header.m_Chunk = chunk.m_Index;
    NetFile::WriteReadData(*packet, header, std::span<const uint8_t>(data.data(), read));
    // Declared after packet and so released before it: dropping the last reference runs the
    // deleter, which takes this same lock.
    const std::lock_guard lock(peer->m_Lock);
    if (!peer->m_Detached)
    {
        peer->m_Socket->Send(packet);
    }
}

} // namespace Corvath
