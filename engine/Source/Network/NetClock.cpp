/*
 * Measures the round trip to each attached peer and lets a client's clock follow its host. The
 * host's INIT sets the client's clock and starts its first exchange, in which pings and pongs
 * alternate under one sequence number. Each side notes when packets arrive, and the gaps between
 * three arrivals are two round trips for its estimator. The opener then schedules the next
 * exchange. A peer has at most one pending clock event, which must be cancelled before the peer
 * goes away.
 */
#include "Network/NetClock.h"

#include "Network/NetLog.h"
#include "Network/PacketizedSocket.h"
#include "Network/ProtocolManager.h"
#include "Toolbox/Log.h"

namespace Corvath
{

NetClock::NetClock(NetClockSource& clock, std::function<bool()> isHosting, LatencyChanged latencyChanged)
    : m_Clock(clock), m_IsHosting(std::move(isHosting)), m_LatencyChanged(std::move(latencyChanged))
{
}

NetClock::~NetClock()
{
    // The clock still refers to scheduled peers, so their events are cancelled before the map
    // frees them.
    for (auto& [socket, peer] : m_Peers)
    {
        if (peer->m_Scheduled)
        {
            m_Clock.Cancel(*peer);
        }
    }
}

bool NetClock::RegisterWith(ProtocolManager& manager)
{
    return manager.RegisterNext(*this) || manager.RegisterNext(*this);
}

double NetClock::NowSeconds() const
{
    return static_cast<double>(m_Clock.NowMicroseconds()) * 1e-6;
}

void NetClock::Attach(PacketizedSocket& socket)
{
    // The peer is also the event given to the clock, so it lives behind a unique_ptr at a fixed
    // address. Attaching a socket again changes nothing.
    auto [place, added] = m_Peers.try_emplace(&socket, std::make_unique<Peer>(*this, socket));
    if (!added)
    {
        return;
    }
    Peer& peer = *place->second;
    peer.m_NextPing = NowSeconds();
    if (!m_IsHosting())
    {
        // A client's exchanges start with the host's INIT: the host attaches its engine protocols only once
        // the client has joined, and drops what reaches them before.
        return;
    }
    LogNetwork(LOG_INFO, "NetClock: Init for %08X", socket.GetSocket().Id());
    NetClockMessage init;
    init.m_Type = NetClockMessage::kInit;
    init.m_Timestamp1 = static_cast<uint64_t>(m_Clock.NowMicroseconds());
    Send(peer, init);
}

void NetClock::Detach(PacketizedSocket& socket)
{
    const auto found = m_Peers.find(&socket);
    if (found == m_Peers.end())
    {
        return;
    }
    if (found->second->m_Scheduled)
    {
        // Has to precede the erase, or the clock would later fire an event on a freed peer.
        m_Clock.Cancel(*found->second);
    }
    m_Peers.erase(found);
}

float NetClock::GetRoundTrip(PacketizedSocket& socket) const
{
    const auto found = m_Peers.find(&socket);
    return found == m_Peers.end() ? 0.0f : found->second->m_Estimator.GetRoundTrip();
}

int NetClock::GetPeerState(PacketizedSocket& socket) const
{
    const auto found = m_Peers.find(&socket);
    // -1 tells an unattached socket from a peer still in state 0.
    return found == m_Peers.end() ? -1 : static_cast<int>(found->second->m_State);
}

int32_t NetClock::Peer::Fire(uint32_t, int32_t)
{
    // Cleared first because OpenExchange schedules again, and Schedule would otherwise cancel the
    // event that is firing now.
    m_Scheduled = false;
    m_Owner.OpenExchange(*this);
    return 0;
}

void NetClock::Schedule(Peer& peer, double seconds)
{
    // Replaces a pending event instead of adding one; this is how the end of an exchange turns its
    // timeout into the next ping.
    if (peer.m_Scheduled)
    {
        m_Clock.Cancel(peer);
    }
    peer.m_Scheduled = true;
    m_Clock.ScheduleAt(peer, seconds);
}

void NetClock::OpenExchange(Peer& peer)
{
    // A new number makes packets of the abandoned exchange fail the sequence test in OnExchange.
    ++peer.m_Sequence;
    peer.m_SampleCount = 0;
    // Should the exchange never end (a reply dropped, a duplicate taken for a sample), the next one opens
    // after this time all the same.
    Schedule(peer, NowSeconds() + kExchangeTimeout);
    NetClockMessage ping;
    ping.m_Type = NetClockMessage::kPing;
    ping.m_State = peer.m_State;
    ping.m_StateRepeated = peer.m_State;
    ping.m_Sequence = peer.m_Sequence;
    ping.m_Timestamp1 = static_cast<uint64_t>(m_Clock.NowMicroseconds());
    Send(peer, ping);
}

void NetClock::Send(Peer& peer, const NetClockMessage& message)
{
    peer.m_Socket.Send(BuildClockPacket(GetBase(), message));
}

void NetClock::OnPacket(PacketizedSocket& socket, const NetPacketRef& packet, uint16_t)
{
    const std::optional<NetClockMessage> message = ReadClockMessage(*packet);
    if (!message)
    {
        LogNetwork(LOG_WARN, "NetClock: dropped a payload of %zu bytes from sk %08X", packet->GetRemaining(),
                   socket.GetSocket().Id());
        return;
    }
    // Packets from a socket that is not attached, or no longer, are ignored.
    const auto found = m_Peers.find(&socket);
    if (found == m_Peers.end())
    {
        return;
    }
    LogNetwork(LOG_DEBUG, "NetClock: Got %s", NetClockTypeName(message->m_Type));
    switch (message->m_Type)
    {
    case NetClockMessage::kInit:
        OnInit(*found->second, *message);
        break;
    case NetClockMessage::kPing:
    case NetClockMessage::kPong:
        OnExchange(*found->second, *message);
        break;
    default:
        // Nothing sends the state messages; a peer that does is not trusted with them.
        LogNetwork(LOG_WARN, "NetClock: refused %s (%u)", NetClockTypeName(message->m_Type), message->m_Type);
        break;
    }
}

void NetClock::OnInit(Peer& peer, const NetClockMessage& message)
{
    // A host does not take its time from others, and a client accepts INIT only while its state is
    // 0, so a repeated INIT cannot set the clock again.
    if (m_IsHosting() || peer.m_State != 0)
    {
        return;
    }
    LogNetwork(LOG_INFO, "NetClock: Setting initial timestamp to %lld",
               static_cast<long long>(message.m_Timestamp1));
    m_Clock.SetMicroseconds(static_cast<int64_t>(message.m_Timestamp1));
    peer.m_State = kStateSet;
    // Samples taken before the clock moved measure nothing.
    peer.m_SampleCount = 0;
    // NowSeconds is read after the clock was set, so the first exchange is due at once on the new
    // time.
    Schedule(peer, NowSeconds());
}

void NetClock::OnExchange(Peer& peer, const NetClockMessage& message)
{
    const int64_t now = m_Clock.NowMicroseconds();
    // Replies carry the replier's clock reading in m_Timestamp2, so a ping with 0 there is the
    // first packet of an exchange.
    const bool opening = message.m_Type == NetClockMessage::kPing && message.m_Timestamp2 == 0;
    if (peer.m_HasFinished && message.m_Sequence == peer.m_Finished)
    {
        return; // late or duplicated
    }
    if (opening && message.m_Sequence != peer.m_Sequence)
    {
        // The other side opened a new exchange: whatever this side still waited for is abandoned.
        peer.m_Sequence = message.m_Sequence;
        peer.m_SampleCount = 0;
    }
    else if (message.m_Sequence != peer.m_Sequence || peer.m_SampleCount >= peer.m_Samples.size())
    {
        return;
    }
    // Arrival times come from this side's clock alone, so the two clocks need not agree for the
    // gaps to be right.
    peer.m_Samples[peer.m_SampleCount++] = now;
    if (peer.m_SampleCount < peer.m_Samples.size())
    {
        LogNetwork(LOG_DEBUG, "NetClock: replying to %s...",
                   message.m_Type == NetClockMessage::kPing ? "ping" : "pong");
        Reply(peer, message, now);
        return;
    }
    // Read before AddExchange, which overwrites the estimate when it makes a new one.
    const float before = peer.m_Estimator.GetRoundTrip();
    // Arrivals at 1000, 41000 and 83000 microseconds give round trips of 40000 and 42000.
    const std::optional<float> after = peer.m_Estimator.AddExchange(peer.m_Samples[1] - peer.m_Samples[0],
                                                                    peer.m_Samples[2] - peer.m_Samples[1]);
    peer.m_SampleCount = 0;
    peer.m_Finished = peer.m_Sequence;
    peer.m_HasFinished = true;
    if (after)
    {
        // Only a client's clock follows its host: a host with several clients would sum their changes.
        if (!m_IsHosting())
        {
            // Passes on just the change: going from 0.050 to 0.060 seconds adds 0.010, and the
            // first estimate counts from the estimator's starting value.
            m_Clock.AddNetworkOffset(static_cast<double>(*after) - before);
        }
        if (m_LatencyChanged)
        {
            m_LatencyChanged(peer.m_Socket, *after);
        }
    }
    // Reads the clock afresh, since the offset above may have moved it after now was taken.
    peer.m_NextPing = NowSeconds() + kPingInterval;
    // The side that opened the exchange ends on a pong and plans the next one. The other side ends
    // on a ping and still has to answer, because that pong is the opener's third arrival.
    if (message.m_Type == NetClockMessage::kPong)
    {
        LogNetwork(LOG_DEBUG, "NetClock: Queueing ping");
        Schedule(peer, peer.m_NextPing);
        return;
    }
    Reply(peer, message, now);
}

void NetClock::Reply(Peer& peer, const NetClockMessage& message, int64_t now)
{
    NetClockMessage reply;
    reply.m_Type = message.m_Type == NetClockMessage::kPing ? NetClockMessage::kPong : NetClockMessage::kPing;
    reply.m_State = peer.m_State;
    reply.m_StateRepeated = peer.m_State;
    reply.m_Sequence = peer.m_Sequence;
    // The opener's timestamp is handed back unchanged through the whole exchange.
    reply.m_Timestamp1 = message.m_Timestamp1;
    reply.m_Timestamp2 = static_cast<uint64_t>(now);
    Send(peer, reply);
}

} // namespace Corvath
