/*
 * Encodes and decodes the remote-file messages. The Build functions make a packet whose id is the
 * protocol's base plus a local id and write the fields in a fixed order; the Read functions check
 * the remaining size and take the fields in that same order. A change to one side needs the same
 * change to the other and to the byte count they share. WriteReadData instead fills a packet its
 * caller made.
 */
#include "Network/NetFileMessage.h"

namespace Corvath::NetFile
{

namespace
{
// Payload sizes without the id, used as capacity by the builders and as the exact size by the
// readers. An open is 2 + 2 + 4 bytes, and its reply has the same shape.
constexpr size_t kOpenBytes = 8;
constexpr size_t kHandleBytes = 2;
constexpr size_t kSizeReplyBytes = 10;
// Handle 2, io 2, length 4, offset 8, chunk blocks 1 and write flag 1.
constexpr size_t kIoRequestBytes = 18;

void WriteUint64(NetPacket& packet, uint64_t value)
{
    // Low half first, which keeps the whole value little-endian like the other fields.
    packet.WriteUint32(static_cast<uint32_t>(value));
    packet.WriteUint32(static_cast<uint32_t>(value >> 32));
}

bool ReadUint64(NetPacket& packet, uint64_t& value)
{
    uint32_t low = 0;
    uint32_t high = 0;
    if (!packet.ReadUint32(low) || !packet.ReadUint32(high))
    {
        return false;
    }
    value = (static_cast<uint64_t>(high) << 32) | low;
    return true;
}

NetPacketRef NewMessage(uint16_t base, LocalId id, size_t capacity)
{
    // The sum is an int and is cut back to 16 bits: base 100 with kReadData gives 111.
    return PacketOps::NewPacket(static_cast<uint16_t>(base + id), capacity);
}
} // namespace

uint32_t ChunkCount(uint32_t length, uint8_t chunkBlocks)
{
    // Rounds up in 64 bits, so a length near 4 GiB cannot wrap. With 8 blocks a chunk is 4,096
    // bytes: a length of 4,097 gives (4,097 + 4,095) / 4,096 = 2, and 0 gives 0. Zero blocks would
    // divide by zero.
    const uint64_t chunkBytes = uint64_t{chunkBlocks} * kBlockBytes;
    return static_cast<uint32_t>((uint64_t{length} + chunkBytes - 1) / chunkBytes);
}

NetPacketRef BuildOpen(uint16_t base, const Open& message)
{
    NetPacketRef packet = NewMessage(base, kOpen, kOpenBytes);
    packet->WriteUint16(message.m_Request);
    packet->WriteUint16(message.m_Handle);
    packet->WriteUint32(message.m_Flags);
    return packet;
}

NetPacketRef BuildOpenReply(uint16_t base, const OpenReply& message)
{
    NetPacketRef packet = NewMessage(base, kOpenReply, kOpenBytes);
    packet->WriteUint16(message.m_Request);
    packet->WriteUint16(message.m_Handle);
    packet->WriteUint32(message.m_Status);
    return packet;
}

// Serves the messages that carry only a handle; the id tells a size query from a release.
NetPacketRef BuildHandle(uint16_t base, LocalId id, uint16_t handle)
{
    NetPacketRef packet = NewMessage(base, id, kHandleBytes);
    packet->WriteUint16(handle);
    return packet;
}

NetPacketRef BuildSizeReply(uint16_t base, const SizeReply& message)
{
    NetPacketRef packet = NewMessage(base, kSizeReply, kSizeReplyBytes);
    packet->WriteUint16(message.m_Handle);
    WriteUint64(*packet, message.m_Size);
    return packet;
}

NetPacketRef BuildIoRequest(uint16_t base, const IoRequest& message)
{
    NetPacketRef packet = NewMessage(base, kIoRequest, kIoRequestBytes);
    packet->WriteUint16(message.m_Handle);
    packet->WriteUint16(message.m_Io);
    packet->WriteUint32(message.m_Length);
    WriteUint64(*packet, message.m_Offset);
    packet->WriteUint8(message.m_ChunkBlocks);
    packet->WriteUint8(message.m_Write);
    return packet;
}

// m_BytesRead is written as given and must equal the size of bytes, or ReadReadData refuses the
// packet.
void WriteReadData(NetPacket& packet, const ReadData& header, std::span<const uint8_t> bytes)
{
    packet.WriteUint16(header.m_Handle);
    packet.WriteUint16(header.m_Io);
    packet.WriteUint32(header.m_BytesRead);
    packet.WriteUint32(header.m_Result);
    packet.WriteUint16(header.m_Chunk);
    packet.WriteBytes(bytes);
}

std::optional<Open> ReadOpen(NetPacket& packet)
{
    Open message;
    if (packet.GetRemaining() != kOpenBytes || !packet.ReadUint16(message.m_Request) ||
        !packet.ReadUint16(message.m_Handle) || !packet.ReadUint32(message.m_Flags))
    {
        return std::nullopt;
    }
    return message;
}

std::optional<OpenReply> ReadOpenReply(NetPacket& packet)
{
    OpenReply message;
    if (packet.GetRemaining() != kOpenBytes || !packet.ReadUint16(message.m_Request) ||
        !packet.ReadUint16(message.m_Handle) || !packet.ReadUint32(message.m_Status))
    {
        return std::nullopt;
    }
    return message;
}

std::optional<uint16_t> ReadHandle(NetPacket& packet)
{
    uint16_t handle = 0;
    if (packet.GetRemaining() != kHandleBytes || !packet.ReadUint16(handle))
    {
        return std::nullopt;
    }
    return handle;
}

std::optional<SizeReply> ReadSizeReply(NetPacket& packet)
{
    SizeReply message;
    if (packet.GetRemaining() != kSizeReplyBytes || !packet.ReadUint16(message.m_Handle) ||
        !ReadUint64(packet, message.m_Size))
    {
        return std::nullopt;
    }
    return message;
}

std::optional<IoRequest> ReadIoRequest(NetPacket& packet)
{
    IoRequest message;
    if (packet.GetRemaining() != kIoRequestBytes || !packet.ReadUint16(message.m_Handle) ||
        !packet.ReadUint16(message.m_Io) || !packet.ReadUint32(message.m_Length) ||
        !ReadUint64(packet, message.m_Offset) || !packet.ReadUint8(message.m_ChunkBlocks) ||
        !packet.ReadUint8(message.m_Write))
    {
        return std::nullopt;
    }
    // Keeps a zero chunk size away from the division in ChunkCount. The handle, offset and write
    // flag are passed on as sent.
    if (message.m_ChunkBlocks == 0 || message.m_ChunkBlocks > kMaxChunkBlocks || message.m_Length == 0)
    {
        return std::nullopt;
    }
    return message;
}

std::optional<ReadData> ReadReadData(NetPacket& packet)
{
    ReadData header;
    // Only a lower bound, since the chunk's data follows the header.
    if (packet.GetRemaining() < kReadDataHeaderBytes || !packet.ReadUint16(header.m_Handle) ||
        !packet.ReadUint16(header.m_Io) || !packet.ReadUint32(header.m_BytesRead) ||
        !packet.ReadUint32(header.m_Result) || !packet.ReadUint16(header.m_Chunk))
    {
        return std::nullopt;
    }
    // What remains now is data alone: a payload of 4,110 bytes less the 14 of the header leaves
    // 4,096, which m_BytesRead must match.
    if (header.m_BytesRead != packet.GetRemaining())
    {
        return std::nullopt;
    }
    return header;
}

} // namespace Corvath::NetFile
