// Any bytes as the payload of a remote-file message from a peer, for each reader in turn. A reader takes
// only its exact size, never a chunk size outside 1 to 127 blocks or a read of no bytes, and never chunk
// data whose length disagrees with its header; what it takes builds back into the same bytes.

#include "FuzzMemoryBound.h"
#include "Network/NetFileMessage.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{

using namespace Corvath;

void Fail(const char* what)
{
    std::fprintf(stderr, "net_file_message_fuzz: %s\n", what);
    std::abort();
}

NetPacket PacketOf(const uint8_t* data, size_t size)
{
    return NetPacket(std::vector<uint8_t>(data, data + size));
}

// The payload of a built message: its bytes after the length prefix and the id.
std::vector<uint8_t> PayloadOf(const NetPacketRef& packet)
{
    const std::span<const uint8_t> bytes = packet->GetBytes();
    return {bytes.begin() + PacketOps::kHeaderReserve + 2, bytes.end()};
}

void ExpectRebuilt(const NetPacketRef& built, const uint8_t* data, size_t size)
{
    if (PayloadOf(built) != std::vector<uint8_t>(data, data + size))
    {
        Fail("a message that does not build back into its bytes");
    }
}

void CheckIoRequest(const uint8_t* data, size_t size)
{
    NetPacket packet = PacketOf(data, size);
    const std::optional<NetFile::IoRequest> request = NetFile::ReadIoRequest(packet);
    if (!request)
    {
        return;
    }
    if (request->m_ChunkBlocks == 0 || request->m_ChunkBlocks > NetFile::kMaxChunkBlocks ||
        request->m_Length == 0)
    {
        Fail("an I/O request outside its limits taken");
    }
    const uint32_t chunks = NetFile::ChunkCount(request->m_Length, request->m_ChunkBlocks);
    if (chunks == 0 || uint64_t{chunks} * request->m_ChunkBlocks * NetFile::kBlockBytes < request->m_Length)
    {
        Fail("a chunk count that does not cover the read");
    }
    ExpectRebuilt(NetFile::BuildIoRequest(0x4000, *request), data, size);
}

void CheckReadData(const uint8_t* data, size_t size)
{
    NetPacket packet = PacketOf(data, size);
    const std::optional<NetFile::ReadData> header = NetFile::ReadReadData(packet);
    if (!header)
    {
        return;
    }
    if (header->m_BytesRead != packet.GetRemaining() ||
        size != NetFile::kReadDataHeaderBytes + header->m_BytesRead)
    {
        Fail("chunk data whose length disagrees with its header taken");
    }
    NetPacketRef built = PacketOps::NewPacket(0x400B);
    NetFile::WriteReadData(*built, *header, packet.GetBytes().subspan(packet.GetCursor()));
    ExpectRebuilt(built, data, size);
}

void CheckSmallMessages(const uint8_t* data, size_t size)
{
    NetPacket open = PacketOf(data, size);
    if (const std::optional<NetFile::Open> message = NetFile::ReadOpen(open))
    {
        ExpectRebuilt(NetFile::BuildOpen(0x4000, *message), data, size);
    }
    NetPacket reply = PacketOf(data, size);
    if (const std::optional<NetFile::OpenReply> message = NetFile::ReadOpenReply(reply))
    {
        ExpectRebuilt(NetFile::BuildOpenReply(0x4000, *message), data, size);
    }
    NetPacket handle = PacketOf(data, size);
    if (const std::optional<uint16_t> message = NetFile::ReadHandle(handle))
    {
        ExpectRebuilt(NetFile::BuildHandle(0x4000, NetFile::kSizeQuery, *message), data, size);
    }
    NetPacket sizeReply = PacketOf(data, size);
    if (const std::optional<NetFile::SizeReply> message = NetFile::ReadSizeReply(sizeReply))
    {
        ExpectRebuilt(NetFile::BuildSizeReply(0x4000, *message), data, size);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzMemoryBound bound(size);
    CheckSmallMessages(data, size);
    CheckIoRequest(data, size);
    CheckReadData(data, size);
    return 0;
}
