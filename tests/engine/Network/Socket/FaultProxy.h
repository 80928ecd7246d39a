#pragma once

#include "LoopbackRelay.h"

#include <cstdint>
#include <vector>

namespace Corvath::test
{

// What a fault-injecting proxy does to the bytes it passes on.
enum class ProxyFault
{
    None,
    Delay,         // holds one piece in twenty back for 0 to 200 ms
    Duplicate,     // sends one piece in ten twice
    Truncate,      // passes on only the start of one piece in ten
    DropMidStream, // closes both sides once about half the bytes have passed
};

// A loopback proxy for one connection, client to server only: it passes the stream on in pieces of 1 to
// 1,500 bytes and injects its fault. Plain blocking sockets on its own thread.
class FaultProxy
{
public:
    FaultProxy(uint16_t upstreamPort, ProxyFault fault, uint32_t seed, size_t dropAfter = 0);
    FaultProxy(const FaultProxy&) = delete;
    FaultProxy& operator=(const FaultProxy&) = delete;

    uint16_t Port() const { return m_Relay.Port(); }

private:
    void Forward(int from, int to);

    const ProxyFault m_Fault;
    const uint32_t m_Seed;
    const size_t m_DropAfter;
    // Last: its thread uses the members above.
    LoopbackRelay m_Relay;
};

} // namespace Corvath::test
