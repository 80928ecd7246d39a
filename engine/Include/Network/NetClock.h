#pragma once

#include "Network/NetClockEstimator.h"
#include "Network/NetClockMessage.h"
#include "Network/NetClockSource.h"
#include "Network/ProtocolHandler.h"

#include <array>
#include <functional>
#include <memory>
#include <unordered_map>

namespace Corvath
{

class ProtocolManager;

// The network clock protocol (one id): the host gives each client its clock time when the client is
// admitted, and every connection's round trip is measured by exchanges that the client opens half a second
// after the last one ended. An exchange is PING, PONG, PING, PONG, PING, PONG; each side takes three receive
// times, two round trips. Runs on the main thread: attach, detach, packets (queued) and the peers' timed
// events.
class NetClock final : public ProtocolHandler
{
public:
    using LatencyChanged = std::function<void(PacketizedSocket& connection, float roundTripSeconds)>;

    static constexpr double kPingInterval = 0.5;
    // Seconds after which a client opens its next exchange when the last one has not ended.
    static constexpr double kExchangeTimeout = 5.0;

    NetClock(NetClockSource& clock, std::function<bool()> isHosting, LatencyChanged latencyChanged);
    ~NetClock() override;
    NetClock(const NetClock&) = delete;
    NetClock& operator=(const NetClock&) = delete;

    // At the manager's largest end, with a second attempt.
    bool RegisterWith(ProtocolManager& manager);

    void Attach(PacketizedSocket& socket) override;
    void Detach(PacketizedSocket& socket) override;
    uint16_t IdCount() const override { return 1; }
    void OnPacket(PacketizedSocket& socket, const NetPacketRef& packet, uint16_t localId) override;

    // Seconds; 0 for a connection without an estimate or without a peer.
    float GetRoundTrip(PacketizedSocket& socket) const;
    // 0 new, 2 once INIT set the clock; -1 without a peer.
    int GetPeerState(PacketizedSocket& socket) const;

private:
    class Peer final : public CoreTimeEvent
    {
    public:
        Peer(NetClock& owner, PacketizedSocket& socket) : m_Owner(owner), m_Socket(socket) {}
        int32_t Fire(uint32_t reserved, int32_t argument) override;

        NetClock& m_Owner;
        PacketizedSocket& m_Socket;
        uint32_t m_State = 0;
        uint32_t m_Sequence = 0;
        std::array<int64_t, 3> m_Samples{};
        uint32_t m_SampleCount = 0;
        // The sequence number of the last exchange that ended, whose messages no longer count.
        uint32_t m_Finished = 0;
        bool m_HasFinished = false;
        double m_NextPing = 0.0;
        bool m_Scheduled = false;
        NetClockEstimator m_Estimator;
    };

    static constexpr uint32_t kStateSet = 2;

    void OpenExchange(Peer& peer);
    void OnInit(Peer& peer, const NetClockMessage& message);
    void OnExchange(Peer& peer, const NetClockMessage& message);
    void Reply(Peer& peer, const NetClockMessage& message, int64_t now);
    void Send(Peer& peer, const NetClockMessage& message);
    void Schedule(Peer& peer, double seconds);
    double NowSeconds() const;

    NetClockSource& m_Clock;
    const std::function<bool()> m_IsHosting;
    const LatencyChanged m_LatencyChanged;
    std::unordered_map<PacketizedSocket*, std::unique_ptr<Peer>> m_Peers;
};

} // namespace Corvath
