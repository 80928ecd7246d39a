// LAN discovery: the datagram socket, the queries of a searching Join page and a host's answers.
#include "Network/VandekNet.h"

#include "Network/LanDatagram.h"
#include "Network/NetJoinDigest.h"
#include "Network/NetSession.h"
#include "Toolbox/Log.h"

#include <arpa/inet.h>

#include <algorithm>

namespace
{
const Corvath::LogSource kLog{0x3B3, "Source/Network/VandekNetLan"};

// Address and port come in host byte order and leave in network order. A sockaddr_in that came off
// the socket is in network order already and must not pass through here.
sockaddr_in AddressOf(uint32_t address, uint16_t port)
{
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(address);
    return to;
}
} // namespace

bool VandekNet::StartFilesAndLan()
{
    // Only this failure makes the start fail, and the LAN socket is then not tried at all.
    if (!m_Files.RegisterWith(GetProtocolManager()))
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The remote-file protocol has no ids left");
        return false;
    }
    // Without the LAN socket, games are still hosted and joined by address.
    if (m_LanSettings.m_Enabled && !m_Lan.Open(m_LanSettings.m_Port, m_LanSettings.m_BindAddress))
    {
        Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                           "No LAN discovery: UDP port %u cannot be had", m_LanSettings.m_Port);
    }
    return true;
}

void VandekNet::StopFilesAndLan()
{
    // EndOfferedGame sends its notices through m_Lan, so it has to run before the socket is closed
    // here.
    AbandonDownload();
    m_LanBroadcaster.SetSearching(false);
    m_Lan.Close();
}

void VandekNet::SendLanQuery()
{
    const std::vector<uint8_t> query = BuildLanQuery();
    m_Lan.SendTo(AddressOf(m_LanSettings.m_BroadcastAddress, m_LanSettings.m_QueryPort), query);
}

void VandekNet::OfferLanGame(const SNetSession& session)
{
    uint32_t sessionId = 0;
    uint64_t unused = 0;
    // Only the first drawn value is used. If the draw fails, the low 32 bits of the start time
    // serve, so the game still gets an id.
    if (!DrawChallengeValues(sessionId, unused))
    {
        sessionId = static_cast<uint32_t>(session.m_StartTime);
    }
    m_OfferedGame = LanGameInfoOf(session, sessionId);
    m_OffersLanGame = true;
}

void VandekNet::EndOfferedGame()
{
    // Withdrawn ahead of the LAN check, because a hosted game that was not offered to the LAN must
    // give up its campaign file too.
    m_Files.Withdraw(Corvath::NetFileServer::kCampaignHandle);
    if (!m_OffersLanGame)
    {
        return;
    }
    // With the flag down, a second call sends nothing and AnswerLanQuery stays silent.
    // m_OfferedGame is kept, since its session id names the game that ends.
    m_OffersLanGame = false;
    const std::vector<uint8_t> end = BuildLanGameEnd(m_OfferedGame.m_SessionId);
    m_Lan.SendTo(AddressOf(m_LanSettings.m_BroadcastAddress, m_LanSettings.m_QueryPort), end);
    for (const sockaddr_in& querier : m_LanQueriers)
    {
        m_Lan.SendTo(querier, end);
    }
    m_LanQueriers.clear();
}

// Only the querier hears the answer, and not more often than the limit allows.
void VandekNet::AnswerLanQuery(const sockaddr_in& from)
{
    // The limit is asked last, so a query that gets no answer anyway does not reach it. It goes by
    // address, whatever the port.
    if (!m_Hosting || !m_OffersLanGame || !m_LanAnswers.Allow(ntohl(from.sin_addr.s_addr), m_Clock.m_Time))
    {
        return;
    }
    m_Lan.SendTo(from, BuildLanGameInfo(m_OfferedGame));
    // Address and port must both match, so two pages at one address with different ports are two
    // queriers.
    const bool known = std::any_of(m_LanQueriers.begin(), m_LanQueriers.end(),
                                   [&from](const sockaddr_in& querier) {
                                       return querier.sin_addr.s_addr == from.sin_addr.s_addr &&
                                              querier.sin_port == from.sin_port;
                                   });
    // A querier that finds the list full has still been answered above; it depends on the
    // broadcast to hear of the game's end.
    if (!known && m_LanQueriers.size() < kRememberedQueriers)
    {
        m_LanQueriers.push_back(from);
    }
}

void VandekNet::OnLanDatagram(const sockaddr_in& from, const std::vector<uint8_t>& bytes)
{
    const SLanDatagram datagram = ReadLanDatagram(bytes);
    const uint32_t address = ntohl(from.sin_addr.s_addr);
    switch (datagram.m_Kind)
    {
    case SLanDatagram::kQuery:
        AnswerLanQuery(from);
        break;
    case SLanDatagram::kGameInfo:
        // Answers count only while this side asks.
        if (m_LanBroadcaster.IsSearching())
        {
            m_LanGames.OnGameInfo(datagram.m_Info, address, m_Clock.m_Time);
        }
        break;
    case SLanDatagram::kGameEnd:
        m_LanGames.OnGameEnd(datagram.m_SessionId, address);
        break;
    case SLanDatagram::kInvalid:
        Corvath::Log2Write(Corvath::LOG_DEBUG, kLog.MessageId(__LINE__), kLog.Path(),
                           "Dropped a LAN datagram of %u bytes", static_cast<unsigned>(bytes.size()));
        break;
    }
}
