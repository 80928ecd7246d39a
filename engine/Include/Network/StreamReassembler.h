#pragma once

#include "Network/PacketOps.h"

#include "platform/net/ReceiveBlock.h"

#include <cstdint>
#include <deque>
#include <functional>

namespace Corvath
{

// Cuts a TCP byte stream, as it arrives in receive blocks, into whole packets. A packet that lies inside
// one block shares it; one that spans blocks is copied. Compressed packets are inflated, so every packet
// handed on carries its real id, with the cursor on it. The stream is hostile: a length below the id,
// a compressed image that does not inflate cleanly, or a compressed image inside one ends it.
class StreamReassembler
{
public:
    using Deliver = std::function<void(NetPacketRef packet)>;

    StreamReassembler() = default;
    ~StreamReassembler();
    StreamReassembler(const StreamReassembler&) = delete;
    StreamReassembler& operator=(const StreamReassembler&) = delete;

    // The first `count` bytes of the block are the stream's next bytes; the reassembler takes a reference
    // on the block while it needs them. False when the stream is malformed: the connection must close, and
    // nothing more is delivered.
    bool Feed(platform::net::ReceiveBlock& block, uint32_t count, const Deliver& deliver);
    // Forgets every byte not yet delivered.
    void Reset();

    // Bytes held for a packet not yet complete.
    size_t PendingBytes() const;

private:
    struct Chunk
    {
        platform::net::ReceiveBlock* m_Block;
        const uint8_t* m_Data;
        uint32_t m_Count;
    };

    bool TakeNextPacket(const Deliver& deliver);
    bool FillBuilding(const Deliver& deliver);
    // The total size of the next packet, 0 while its length is incomplete, -1 when it is malformed.
    int NextTotal() const;
    bool Hand(NetPacketRef packet, const Deliver& deliver);
    void DropFrontChunk();

    std::deque<Chunk> m_Chunks;
    std::vector<uint8_t> m_Building;
    size_t m_BuildingTotal = 0;
    bool m_Failed = false;
};

} // namespace Corvath
