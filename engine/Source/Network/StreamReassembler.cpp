/*
 * Cuts a received byte stream into packets, each led by a two-byte length that does not count
 * itself. Feed queues every block as a chunk and loops: a packet lying whole in the front chunk is
 * made straight from the block, and one spread over chunks is gathered in m_Building first. Hand
 * inflates compressed packets and passes the result on. A bad length or a failed inflation sets
 * m_Failed, which drops all waiting bytes and makes later calls of Feed return false.
 */
#include "Network/StreamReassembler.h"

#include "Toolbox/Log.h"

#include <algorithm>

namespace Corvath
{

namespace
{
const LogSource kLog{0xA71, "Source/Network/StreamReassembler"};

// The length prefix and the id: what the smallest packet holds.
constexpr size_t kSmallestPacket = PacketOps::kHeaderReserve + 2;
} // namespace

StreamReassembler::~StreamReassembler()
{
    Reset();
}

// Leaves m_Failed as it is, so a stream that failed stays refused.
void StreamReassembler::Reset()
{
    while (!m_Chunks.empty())
    {
        DropFrontChunk();
    }
    m_Building.clear();
    m_BuildingTotal = 0;
}

size_t StreamReassembler::PendingBytes() const
{
    size_t pending = m_Building.size();
    for (const Chunk& chunk : m_Chunks)
    {
        pending += chunk.m_Count;
    }
    return pending;
}

bool StreamReassembler::Feed(platform::net::ReceiveBlock& block, uint32_t count, const Deliver& deliver)
{
    if (m_Failed)
    {
        return false;
    }
    if (count == 0)
    {
        return true;
    }
    // This reference belongs to the chunk and is given back in DropFrontChunk.
    block.AddRef();
    m_Chunks.push_back({&block, block.Data(), std::min(count, block.Capacity())});
    while (!m_Chunks.empty())
    {
        const bool progressed = m_BuildingTotal != 0 ? FillBuilding(deliver) : TakeNextPacket(deliver);
        if (m_Failed)
        {
            Reset();
            return false;
        }
        // Without a failure this means that fewer than two bytes wait, too few for a length; they
        // stay queued for the next block.
        if (!progressed)
        {
            break;
        }
    }
    return true;
}

// Gives the size of the next packet with its prefix, 0 while the prefix is incomplete, or -1 if
// the packet could not even hold an id. The bytes 01 2C mean 300, so the total is 302, also when
// 01 ends one chunk and 2C begins the next.
int StreamReassembler::NextTotal() const
{
    const Chunk& front = m_Chunks.front();
    size_t length = 0;
    if (front.m_Count >= 2)
    {
        length = (size_t{front.m_Data[0]} << 8) | front.m_Data[1];
    }
    else if (m_Chunks.size() >= 2)
    {
        // The prefix was split: its first byte waits in the chunk before.
        length = (size_t{front.m_Data[0]} << 8) | m_Chunks[1].m_Data[0];
    }
    else
    {
        return 0;
    }
    const size_t total = length + PacketOps::kHeaderReserve;
    return total < kSmallestPacket ? -1 : static_cast<int>(total);
}

// False when more bytes are needed.
bool StreamReassembler::TakeNextPacket(const Deliver& deliver)
{
    const int total = NextTotal();
    if (total < 0)
    {
        Log2Write(LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(), "Packet length below its id; closing");
        m_Failed = true;
        return false;
    }
    if (total == 0)
    {
        return false;
    }
    Chunk& front = m_Chunks.front();
    const uint32_t size = static_cast<uint32_t>(total);
    if (front.m_Count >= size)
    {
        // Made before the chunk can be dropped, as dropping it gives back the reference that holds
        // the bytes.
        auto packet = std::make_shared<NetPacket>(*front.m_Block, front.m_Data, size);
        front.m_Data += size;
        front.m_Count -= size;
        if (front.m_Count == 0)
        {
            DropFrontChunk();
        }
        return Hand(std::move(packet), deliver);
    }
    // Nothing is consumed yet: the next round goes to FillBuilding, which copies the prefix along
    // with the rest.
    m_BuildingTotal = size;
    m_Building.reserve(size);
    return true;
}

bool StreamReassembler::FillBuilding(const Deliver& deliver)
{
    Chunk& front = m_Chunks.front();
    // Takes no more than the packet lacks: with 120 of 300 bytes gathered and 500 in the chunk,
    // 180 are taken and 320 stay for the packets after it.
    const uint32_t taken =
        static_cast<uint32_t>(std::min<size_t>(m_BuildingTotal - m_Building.size(), front.m_Count));
    m_Building.insert(m_Building.end(), front.m_Data, front.m_Data + taken);
    front.m_Data += taken;
    front.m_Count -= taken;
    if (front.m_Count == 0)
    {
        DropFrontChunk();
    }
    if (m_Building.size() < m_BuildingTotal)
    {
        return true;
    }
    auto packet = std::make_shared<NetPacket>(std::move(m_Building));
    // A moved-from vector has no promised content, and its size counts towards the next packet.
    m_Building = {};
    m_BuildingTotal = 0;
    return Hand(std::move(packet), deliver);
}

bool StreamReassembler::Hand(NetPacketRef packet, const Deliver& deliver)
{
    packet->SetCursor(PacketOps::kHeaderReserve);
    uint16_t id = 0;
    packet->ReadUint16(id);
    if (id == PacketOps::kCompressedId && !DecompressPacket(*packet))
    {
        Log2Write(LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                  "Compressed packet of %u bytes does not inflate; closing",
                  static_cast<unsigned>(packet->GetSize()));
        m_Failed = true;
        return false;
    }
    // Back to the id, since the receiver reads it again to route the packet.
    packet->SetCursor(PacketOps::kHeaderReserve);
    Log2Write(LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(), "Incoming packet, id %04X, length %d bytes",
              packet->GetBytes()[2] | (packet->GetBytes()[3] << 8), static_cast<int>(packet->GetSize() - 2));
    deliver(std::move(packet));
    return true;
}

void StreamReassembler::DropFrontChunk()
{
    m_Chunks.front().m_Block->Release();
    m_Chunks.pop_front();
}

} // namespace Corvath
