#include "FaultProxy.h"

#include "PacketPeer.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <random>

namespace Corvath::test
{

FaultProxy::FaultProxy(uint16_t upstreamPort, ProxyFault fault, uint32_t seed, size_t dropAfter)
    : m_Upstream(upstreamPort), m_Fault(fault), m_Seed(seed), m_DropAfter(dropAfter)
{
    m_Listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = LoopbackAddress(0);
    socklen_t length = sizeof address;
    if (bind(m_Listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        listen(m_Listener, 1) == 0 &&
        getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    {
        m_Port = ntohs(address.sin_port);
        m_Thread = std::thread([this] { Run(); });
    }
}

FaultProxy::~FaultProxy()
{
    m_Stop = true;
    shutdown(m_Listener, SHUT_RDWR);
    if (m_Thread.joinable())
    {
        m_Thread.join();
    }
    close(m_Listener);
}

void FaultProxy::Run()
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
    const sockaddr_in upstream = LoopbackAddress(m_Upstream);
    if (connect(server, reinterpret_cast<const sockaddr*>(&upstream), sizeof upstream) == 0)
    {
        Forward(client, server);
    }
    close(server);
    close(client);
}

void FaultProxy::Forward(int from, int to)
{
    std::mt19937 random(m_Seed);
    std::vector<uint8_t> buffer(1500);
    size_t passed = 0;
    pollfd readable{from, POLLIN, 0};
    while (!m_Stop)
    {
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
            count = random() % count;
        }
        else if (m_Fault == ProxyFault::DropMidStream && passed + count > m_DropAfter)
        {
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
        passed += count;
    }
}

} // namespace Corvath::test
