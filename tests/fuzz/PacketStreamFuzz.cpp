// Any bytes as the stream a peer sends on a game connection, and as one compressed packet. The first byte
// seeds the sizes of the reads the stream arrives in. The reassembler must not crash, loop or allocate
// beyond a frame; it must hand on the same packets and reach the same verdict however the stream is cut;
// every packet it hands on holds at least its length and id, at most a frame, carries a real id and
// has its cursor on it; after a refusal nothing more comes. A compressed packet that inflates stays
// within the cap and carries a real id.

#include "FuzzMemoryBound.h"
#include "Network/PacketOps.h"
#include "Network/StreamReassembler.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{

using Bytes = std::vector<uint8_t>;

void Fail(const char* what)
{
    std::fprintf(stderr, "packet_stream_fuzz: %s\n", what);
    std::abort();
}

struct Outcome
{
    std::vector<Bytes> m_Packets;
    bool m_WellFormed = true;
};

void CheckPacket(const Corvath::NetPacket& packet)
{
    const size_t size = packet.GetSize();
    if (size < Corvath::PacketOps::kHeaderReserve + 2 || size > Corvath::PacketOps::kMaxFrameLength + 2)
    {
        Fail("a packet shorter than its id or longer than a frame");
    }
    if (packet.GetCursor() != Corvath::PacketOps::kHeaderReserve)
    {
        Fail("a packet handed on with its cursor off its id");
    }
    if (packet.GetBytes()[2] == 0xFF && packet.GetBytes()[3] == 0xFF)
    {
        Fail("a packet handed on with the compressed id");
    }
}

// Feeds the stream in reads whose sizes come from the seed (0: reads as large as a block).
Outcome Reassemble(const uint8_t* stream, size_t size, uint32_t seed)
{
    Outcome outcome;
    Corvath::StreamReassembler reassembler;
    bool refused = false;
    const auto deliver = [&](Corvath::NetPacketRef packet)
    {
        if (refused)
        {
            Fail("a packet after the stream was refused");
        }
        CheckPacket(*packet);
        const auto bytes = packet->GetBytes();
        outcome.m_Packets.emplace_back(bytes.begin() + 2, bytes.end());
    };
    size_t at = 0;
    uint32_t state = seed;
    while (at < size)
    {
        state = state * 1103515245u + 12345u;
        const size_t read = seed == 0 ? platform::net::ReceiveBlock::kCapacity : 1 + (state >> 16) % 700;
        const size_t count = std::min(read, size - at);
        platform::net::ReceiveBlock* const block = platform::net::ReceiveBlock::Create();
        if (block == nullptr)
        {
            Fail("no receive block");
        }
        std::memcpy(block->Data(), stream + at, count);
        const bool accepted = reassembler.Feed(*block, static_cast<uint32_t>(count), deliver);
        block->Release();
        at += count;
        if (!accepted)
        {
            refused = true;
            outcome.m_WellFormed = false;
        }
    }
    return outcome;
}

void CheckInflate(const uint8_t* data, size_t size)
{
    Corvath::NetPacket packet(Bytes(data, data + size));
    if (!Corvath::DecompressPacket(packet))
    {
        if (packet.GetBytes().size() != size)
        {
            Fail("a refused inflate changed the packet");
        }
        return;
    }
    if (packet.GetSize() > Corvath::PacketOps::kMaxImage || packet.GetSize() < 4)
    {
        Fail("an inflated image beyond the cap or shorter than its id");
    }
    if (packet.GetBytes()[2] == 0xFF && packet.GetBytes()[3] == 0xFF)
    {
        Fail("an inflated image with the compressed id");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzMemoryBound memory(size);
    if (size == 0)
    {
        return 0;
    }
    const Outcome whole = Reassemble(data + 1, size - 1, 0);
    const Outcome cut = Reassemble(data + 1, size - 1, data[0] + 1u);
    if (whole.m_WellFormed != cut.m_WellFormed)
    {
        Fail("the verdict depends on how the stream was cut");
    }
    // A refused stream may have handed on more before the refusal in one cut than in the other.
    if (whole.m_WellFormed && whole.m_Packets != cut.m_Packets)
    {
        Fail("the packets depend on how the stream was cut");
    }
    CheckInflate(data + 1, size - 1);
    return 0;
}
