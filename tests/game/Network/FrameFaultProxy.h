#pragma once

#include "LoopbackRelay.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

// A loopback proxy for one game connection that passes whole frames (a big-endian 16-bit length and the
// packet) both ways. While armed it holds one frame in twenty of each direction back for 100-300 ms (the
// frames behind it wait too: the stream keeps its order) and sends one run of 1-4 frames in fifty twice.
// It can also lose the next host frame of one message id. Plain blocking sockets on the relay's threads.
class FrameFaultProxy
{
public:
    using Clock = std::chrono::steady_clock;

    explicit FrameFaultProxy(uint16_t upstreamPort, uint32_t seed);
    FrameFaultProxy(const FrameFaultProxy&) = delete;
    FrameFaultProxy& operator=(const FrameFaultProxy&) = delete;

    uint16_t Port() const { return m_Relay.Port(); }
    void Arm(bool on) { m_Armed = on; }
    // The next frame from the host whose (uncompressed) packet has the id is not passed on.
    void DropNextFromHost(uint16_t messageId) { m_DropId = messageId; }

    int Delayed() const { return m_Delayed; }
    int Duplicated() const { return m_Duplicated; }
    bool Dropped() const { return m_Dropped; }
    bool Holding() const { return m_Holding > 0; }
    // When the last held frame went on; the proxy's start when none was held.
    Clock::time_point LastDelayEnd() const { return Clock::time_point(Clock::duration(m_LastDelayEnd)); }

private:
    void Forward(int from, int to, uint32_t seed, bool fromHost);
    bool Receive(int from, uint8_t* bytes, size_t count) const;
    // False when the frame is to be lost.
    bool Keep(const std::vector<uint8_t>& frame, bool fromHost);

    std::atomic<bool> m_Armed{false};
    std::atomic<int> m_DropId{-1};
    std::atomic<int> m_Delayed{0};
    std::atomic<int> m_Duplicated{0};
    std::atomic<bool> m_Dropped{false};
    std::atomic<int> m_Holding{0};
    std::atomic<Clock::rep> m_LastDelayEnd{Clock::now().time_since_epoch().count()};
    const uint32_t m_Seed;
    // Last: its thread uses the members above.
    Corvath::test::LoopbackRelay m_Relay;
};
