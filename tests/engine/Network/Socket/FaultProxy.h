#pragma once

#include <atomic>
#include <cstdint>
#include <thread>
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
    ~FaultProxy();
    FaultProxy(const FaultProxy&) = delete;
    FaultProxy& operator=(const FaultProxy&) = delete;

    uint16_t Port() const { return m_Port; }

private:
    void Run();
    void Forward(int from, int to);

    const uint16_t m_Upstream;
    const ProxyFault m_Fault;
    const uint32_t m_Seed;
    const size_t m_DropAfter;
    int m_Listener = -1;
    uint16_t m_Port = 0;
    std::atomic<bool> m_Stop{false};
    std::thread m_Thread;
};

} // namespace Corvath::test
