/*
 * Passes a client's bytes on to the server in random pieces and injects one chosen kind of fault.
 * The seed drives both the piece sizes and the choice of pieces to disturb. A running count of the
 * bytes passed on tells the mid-stream drop when to stop.
 */
#include "FaultProxy.h"

#include <poll.h>
#include <sys/socket.h>

#include <chrono>
#include <random>
#include <thread>

namespace Corvath::test
{

FaultProxy::FaultProxy(uint16_t upstreamPort, ProxyFault fault, uint32_t seed, size_t dropAfter)
    : m_Fault(fault), m_Seed(seed), m_DropAfter(dropAfter),
      m_Relay(upstreamPort, [this](const int client, const int server) { Forward(client, server); })
{
}

void FaultProxy::Forward(int from, int to)
{
    std::mt19937 random(m_Seed);
    std::vector<uint8_t> buffer(1500);
    size_t passed = 0;
    pollfd readable{from, POLLIN, 0};
    while (!m_Relay.Stopping())
    {
        // The 50 ms limit lets the loop notice a stop while the client is silent. A poll error
        // goes on to recv, which then reports the failure.
        if (poll(&readable, 1, 50) == 0)
        {
            continue;
        }
        const size_t piece = 1 + random() % buffer.size();
        const ssize_t received = recv(from, buffer.data(), piece, 0);
        if (received <= 0)
        {
            return;
        }
        size_t count = static_cast<size_t>(received);
        int copies = 1;
        if (m_Fault == ProxyFault::Delay && random() % 20 == 0)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(random() % 201));
        }
        else if (m_Fault == ProxyFault::Duplicate && random() % 10 == 0)
        {
            copies = 2;
        }
        else if (m_Fault == ProxyFault::Truncate && random() % 10 == 0)
        {
            // Keeps 0 to count - 1 bytes, so at least one is lost. With 0 the send below returns
            // 0, which matches count and is not an error.
            count = random() % count;
        }
        else if (m_Fault == ProxyFault::DropMidStream && passed + count > m_DropAfter)
        {
            // Sends just what is left up to the limit: with 900 bytes passed, a limit of 1,000 and
            // a piece of 200, 100 go out before the end.
            send(to, buffer.data(), m_DropAfter - passed, MSG_NOSIGNAL);
            return;
        }
        for (int copy = 0; copy < copies; ++copy)
        {
            if (send(to, buffer.data(), count, MSG_NOSIGNAL) != static_cast<ssize_t>(count))
            {
                return;
            }
        }
        // Counts a duplicated piece once and a truncated one by its shortened size.
        passed += count;
    }
}

} // namespace Corvath::test
