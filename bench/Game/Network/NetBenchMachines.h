#pragma once

// What the network benchmarks share: a main menu that ignores what it hears, one computer's network object
// on the system clock, loopback addresses, the frame loop that drives a host and its clients, and the plain
// blocking loopback connections their peers measure.

#include "LoopbackAddress.h"
#include "Network/MainMenuNetwork.h"
#include "Network/VandekNet.h"
#include "System/SystemClock.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

class QuietMenu final : public IMainMenuNetwork
{
public:
    void OnJoinFailed(int) override {}
    void OnHostLeft() override {}
    void ShowDownloadProgress(float, float) override {}
    void NumberGameEntry(const std::shared_ptr<SNetSession>&) override {}
    void AddGameEntry(const std::shared_ptr<SNetSession>&) override {}
    void OnGameInfo(const std::shared_ptr<SNetSession>&) override {}
    void OnGameLost(const std::shared_ptr<SNetSession>&) override {}
};

// One computer's network object, set up with the join password its clients send; `game`, when given, hears
// the game's messages (it must outlive the machine).
struct SNetMachine
{
    explicit SNetMachine(const char* joinPassword, INetGameReceiver* game = nullptr) : m_Net(m_Clock)
    {
        m_Net.SetMainMenu(&m_Menu);
        m_Net.Init("");
        m_Net.SetJoinPassword(joinPassword);
        if (game != nullptr)
        {
            m_Net.SetGameReceiver(game);
        }
    }
    Corvath::SystemClock m_Clock;
    QuietMenu m_Menu;
    VandekNet m_Net;
};

using platform::net::test::Loopback;

// Frames as fast as they come, so that the network's own time shows, until the condition holds; gives up
// after 20 s like the tests' polls.
template <typename Machine, typename Condition>
void UpdateUntil(SNetMachine& host, const std::vector<std::unique_ptr<Machine>>& clients, Condition condition)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition() && std::chrono::steady_clock::now() < giveUp)
    {
        host.m_Net.Update();
        for (const auto& client : clients)
        {
            client->m_Net.Update();
        }
        std::this_thread::yield();
    }
}

// A blocking loopback listener on a port of the system's choice, written to `address`.
inline int OpenLoopbackListener(sockaddr_in& address, int backlog)
{
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    address = Loopback(0);
    socklen_t length = sizeof address;
    bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    listen(listener, backlog);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    return listener;
}

// A plain blocking connection to `port` on loopback, accepted on `listener`; both ends send at once
// (no coalescing delay). Returns the client's end, then the server's.
inline std::array<int, 2> ConnectPlain(int listener, uint16_t port)
{
    const int client = socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    const sockaddr_in target = Loopback(port);
    connect(client, reinterpret_cast<const sockaddr*>(&target), sizeof target);
    const int server = accept(listener, nullptr, nullptr);
    setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return {client, server};
}
