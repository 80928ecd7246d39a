#pragma once

#include "Network/PacketOps.h"

#include <cstdint>
#include <optional>
#include <span>

namespace Corvath
{

// The messages of the remote-file protocol, by local id (the id less the protocol's base). Fields are
// little-endian. The readers take a payload from the packet's cursor (after the id) to its end and refuse
// one of another size or with a field out of its range.
namespace NetFile
{
enum LocalId : uint16_t
{
    kOpen = 1,
    kOpenReply = 2,
    kSizeQuery = 3,
    kSizeReply = 4,
    kReleaseHandle = 5,
    kIoRequest = 10,
    kReadData = 11,
};
// Ids 0 to 12 belong to the protocol.
inline constexpr uint16_t kIdCount = 13;

// A published handle has bit 15 set; bit 14 marks a directory.
inline constexpr uint16_t kPublishedBit = 0x8000;
inline constexpr uint16_t kDirectoryBit = 0x4000;
// An open request must carry this flag.
inline constexpr uint32_t kOpenFlag = 0x40000000;
inline constexpr uint32_t kStatusFound = 0;
inline constexpr uint32_t kStatusNotFound = 2;

// Reads travel in chunks of a number of 512-byte blocks. A chunk of 128 blocks or more would not fit the
// 16-bit frame with its header, and none at all would never end.
inline constexpr uint32_t kBlockBytes = 512;
inline constexpr uint8_t kMaxChunkBlocks = 127;
inline constexpr uint8_t kChunkBlocks = 8; // 4,096 bytes

struct Open
{
    uint16_t m_Request = 0;
    uint16_t m_Handle = 0;
    uint32_t m_Flags = 0;
};
struct OpenReply
{
    uint16_t m_Request = 0;
    uint16_t m_Handle = 0;
    uint32_t m_Status = 0;
};
struct SizeReply
{
    uint16_t m_Handle = 0;
    uint64_t m_Size = 0;
};
struct IoRequest
{
    uint16_t m_Handle = 0;
    uint16_t m_Io = 0;
    uint32_t m_Length = 0;
    uint64_t m_Offset = 0;
    uint8_t m_ChunkBlocks = 0;
    uint8_t m_Write = 0;
};
// The header of a chunk of read data; the chunk's bytes follow it.
struct ReadData
{
    uint16_t m_Handle = 0;
    uint16_t m_Io = 0;
    uint32_t m_BytesRead = 0;
    uint32_t m_Result = 0;
    uint16_t m_Chunk = 0;
};
inline constexpr size_t kReadDataHeaderBytes = 14;

// How many chunks a read of `length` bytes takes; `chunkBlocks` must be 1 to 127.
uint32_t ChunkCount(uint32_t length, uint8_t chunkBlocks);

NetPacketRef BuildOpen(uint16_t base, const Open& message);
NetPacketRef BuildOpenReply(uint16_t base, const OpenReply& message);
NetPacketRef BuildHandle(uint16_t base, LocalId id, uint16_t handle);
NetPacketRef BuildSizeReply(uint16_t base, const SizeReply& message);
NetPacketRef BuildIoRequest(uint16_t base, const IoRequest& message);
// Writes the header and the bytes into a packet made by the caller (after its id).
void WriteReadData(NetPacket& packet, const ReadData& header, std::span<const uint8_t> bytes);

std::optional<Open> ReadOpen(NetPacket& packet);
std::optional<OpenReply> ReadOpenReply(NetPacket& packet);
// The payload of a size query or a handle release.
std::optional<uint16_t> ReadHandle(NetPacket& packet);
std::optional<SizeReply> ReadSizeReply(NetPacket& packet);
// Refuses a chunk size of 0 or above 127 blocks and a read of no bytes.
std::optional<IoRequest> ReadIoRequest(NetPacket& packet);
// The header; the cursor is then on the chunk's bytes, which must be exactly the bytes read.
std::optional<ReadData> ReadReadData(NetPacket& packet);
} // namespace NetFile

} // namespace Corvath
