#pragma once

#include "LoopbackRelay.h"

#include <cstdint>

namespace Corvath::test
{

// A loopback proxy for one connection that holds every piece back, both ways, for a delay plus or minus
// a jitter (never reordering the stream), so that the connection's round trip is twice the delay.
class DelayProxy
{
public:
    DelayProxy(uint16_t upstreamPort, uint32_t delayMilliseconds, uint32_t jitterMilliseconds, uint32_t seed);
    DelayProxy(const DelayProxy&) = delete;
    DelayProxy& operator=(const DelayProxy&) = delete;

    uint16_t Port() const { return m_Relay.Port(); }

private:
    void Forward(int from, int to, uint32_t seed);

    const uint32_t m_Delay;
    const uint32_t m_Jitter;
    const uint32_t m_Seed;
    // Last: its thread uses the members above.
    LoopbackRelay m_Relay;
};

} // namespace Corvath::test
