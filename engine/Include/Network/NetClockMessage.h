#pragma once

#include "Network/PacketOps.h"

#include <cstdint>
#include <optional>

namespace Corvath
{

// One message of the network clock: a fixed 32-byte payload after the id. Times are the system clock's, in
// microseconds.
struct NetClockMessage
{
    enum Type : uint32_t
    {
        kPing = 0,
        kPong = 1,
        kStateChange = 2,
        kAcceptState = 3,
        kInit = 4,
    };
    static constexpr size_t kPayloadBytes = 32;

    uint32_t m_Type = kPing;
    uint32_t m_State = 0;
    uint32_t m_StateRepeated = 0;
    uint32_t m_Sequence = 0;
    // The opening time of the exchange; in INIT the host's clock time.
    uint64_t m_Timestamp1 = 0;
    // The replier's clock time; 0 in an opening PING.
    uint64_t m_Timestamp2 = 0;
};

// "UNDEFINED" above INIT.
const char* NetClockTypeName(uint32_t type);

NetPacketRef BuildClockPacket(uint16_t id, const NetClockMessage& message);
// From the cursor (after the id) to the end, which must be exactly the payload: nothing otherwise.
std::optional<NetClockMessage> ReadClockMessage(NetPacket& packet);

} // namespace Corvath
