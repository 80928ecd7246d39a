#pragma once

#include "LoopbackAddress.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <utility>

namespace Corvath::test
{

// What the loopback proxies share: it listens on a free loopback port, takes the first connection on its
// own thread, connects it to the upstream port and hands both sockets to the relay, closing them after.
// The relay watches Stopping(), which the destructor sets before it ends the thread; a relay that captures
// its owner must be built as the owner's last member.
class LoopbackRelay
{
public:
    using Relay = std::function<void(int client, int server)>;

    LoopbackRelay(const uint16_t upstreamPort, Relay relay)
        : m_Upstream(upstreamPort), m_Relay(std::move(relay))
    {
        m_Listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = platform::net::test::Loopback(0);
        socklen_t length = sizeof address;
        if (bind(m_Listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            listen(m_Listener, 1) == 0 &&
            getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        {
            m_Port = ntohs(address.sin_port);
            m_Thread = std::thread([this] { Run(); });
        }
    }
    ~LoopbackRelay()
    {
        m_Stop = true;
        shutdown(m_Listener, SHUT_RDWR);
        if (m_Thread.joinable())
        {
            m_Thread.join();
        }
        close(m_Listener);
    }
    LoopbackRelay(const LoopbackRelay&) = delete;
    LoopbackRelay& operator=(const LoopbackRelay&) = delete;

    // 0 when the listener could not be set up.
    uint16_t Port() const { return m_Port; }
    bool Stopping() const { return m_Stop; }

private:
    void Run()
    {
        pollfd waiting{m_Listener, POLLIN, 0};
        while (!m_Stop && poll(&waiting, 1, 50) == 0)
        {
        }
        const int client = m_Stop ? -1 : accept4(m_Listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
        {
            return;
        }
        const int server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_in upstream = platform::net::test::Loopback(m_Upstream);
        if (connect(server, reinterpret_cast<const sockaddr*>(&upstream), sizeof upstream) == 0)
        {
            m_Relay(client, server);
        }
        close(server);
        close(client);
    }

    const uint16_t m_Upstream;
    const Relay m_Relay;
    int m_Listener = -1;
    uint16_t m_Port = 0;
    std::atomic<bool> m_Stop{false};
    std::thread m_Thread;
};

} // namespace Corvath::test
