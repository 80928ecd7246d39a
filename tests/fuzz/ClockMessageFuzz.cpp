// Any bytes as the payload of a network clock packet from a peer. The reader must take exactly the
// 32-byte payload and refuse every other size; what it takes must build back into the same bytes.

#include "FuzzMemoryBound.h"
#include "Network/NetClockMessage.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{

void Fail(const char* what)
{
    std::fprintf(stderr, "clock_message_fuzz: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzMemoryBound bound(size);
    Corvath::NetPacket packet(std::vector<uint8_t>(data, data + size));
    const std::optional<Corvath::NetClockMessage> message = Corvath::ReadClockMessage(packet);
    if (message.has_value() != (size == Corvath::NetClockMessage::kPayloadBytes))
    {
        Fail("a payload taken or refused by its size alone");
    }
    if (!message)
    {
        return 0;
    }
    const Corvath::NetPacketRef built = Corvath::BuildClockPacket(0x4000, *message);
    const std::span<const uint8_t> bytes = built->GetBytes();
    const size_t payload = Corvath::PacketOps::kHeaderReserve + 2;
    if (bytes.size() != payload + size || !std::equal(bytes.begin() + payload, bytes.end(), data))
    {
        Fail("a message that does not build back into its bytes");
    }
    (void)Corvath::NetClockTypeName(message->m_Type);
    return 0;
}
