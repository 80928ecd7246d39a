/*
 * Starts and ends network sessions: hosting, joining, and the loss of a client or of the server.
 * The worker-thread connection callbacks touch no record themselves; they take a reference on the
 * socket and post the work to the main thread. Hosting and joining both pass through ResetGame,
 * which empties the slots and per-game flags but leaves the connection records and the hosting
 * flag to its callers. Hosting also seeds the synced random stream that SyncedRandom draws from.
 */
#include "Network/VandekNet.h"

#include "Network/MainMenuNetwork.h"
#include "Network/MissionMenuNetwork.h"
#include "Network/NetJoinDigest.h"
#include "Network/NetSyncedRandom.h"
#include "Toolbox/Log.h"

#include <algorithm>

namespace
{

const Corvath::LogSource kLog{0x341, "Source/Network/VandekNetSession"};

} // namespace

void VandekNet::ConnectResult(Corvath::PacketizedSocket* connection, const bool success)
{
    // Worker thread: the record and the handshake belong to the main thread.
    if (!success || connection == nullptr)
    {
        Post(
            [this]
            {
                if (m_MainMenu != nullptr)
                {
                    m_MainMenu->OnJoinFailed(kJoinFailedNoGame);
                }
            });
        return;
    }
    // This reference keeps the socket alive until the posted task has run; the task gives it back
    // last, after the handshake.
    connection->AddRef();
    Post(
        [this, connection]
        {
            SendHandshake(RecordFor(*connection));
            connection->Release();
        });
}

bool VandekNet::IncomingConnection(Corvath::PacketizedSocket& connection)
{
    // Worker thread: the record is made on the main thread, where the greeting limit is checked.
    if (!IsHosting())
    {
        return false;
    }
    // Given back by the task on both outcomes, whether or not the connection is still open by
    // then.
    connection.AddRef();
    Post(
        [this, &connection]
        {
            // Not when its close notice already ran.
            const std::vector<Corvath::PacketizedSocket*> open = GetClientConnections();
            if (std::find(open.begin(), open.end(), &connection) != open.end())
            {
                RecordFor(connection);
            }
            connection.Release();
        });
    return true;
}

void VandekNet::ClientLeft(Corvath::PacketizedSocket& connection)
{
    const auto found = m_Records.find(&connection);
    if (found == m_Records.end())
    {
        return;
    }
    // Name and join state are copied out first, since both are needed after EraseRecord.
    const std::string name = found->second.m_Name;
    const bool joined = found->second.m_JoinState >= kJoinJoined;
    EraseRecord(connection);
    EmptySlotsOf(connection);
    Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(), "Client left: %s",
                       name.c_str());
    if (joined && m_MissionMenu != nullptr)
    {
        m_MissionMenu->ShowPlayerDisconnected(name);
    }
    if (joined)
    {
        TellHubComputerLeft(name);
    }
}

void VandekNet::ServerLost()
{
    Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(), "OnServerDisconnected()");
    // Worked out before the records are cleared: one record at or past kJoinJoined means the host
    // left, none means the join itself failed.
    bool joined = false;
    for (auto& [socket, record] : m_Records)
    {
        joined = joined || record.m_JoinState >= kJoinJoined;
    }
    for (auto& [socket, record] : m_Records)
    {
        record.m_Socket->Release();
    }
    m_Records.clear();
    ResetGame();
    if (m_MainMenu != nullptr)
    {
        joined ? m_MainMenu->OnHostLeft() : m_MainMenu->OnJoinFailed(kJoinFailedNoGame);
    }
}

void VandekNet::ResetGame()
{
    m_Slots = {};
    m_OpenRequests.clear();
    m_RequestRecords.clear();
    m_Campaign = nullptr;
    m_Loading = false;
    m_InGame = false;
    m_OwnReady = false;
    m_GoArrived = false;
    m_Messages.ResetGame();
}

bool VandekNet::BeginHosting(const uint16_t port, const uint32_t address)
{
    // The old session ends while m_Hosting still has its old value, which Disconnect reads.
    Disconnect();
    ResetGame();
    uint32_t unused = 0;
    uint64_t seed = 0;
    // Drawn before m_Hosting is set, so a failure here has no flag to take back. Only the seed is
    // used.
    if (!DrawChallengeValues(unused, seed))
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "No random seed for the hosted game");
        return false;
    }
    SeedStream(seed);
    m_Hosting = true;
    Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(), "BeginHosting()");
    if (!StartHosting(port, address))
    {
        m_Hosting = false;
        return false;
    }
    return true;
}

void VandekNet::StopHosting()
{
    Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(), "StopHosting");
    EndOfferedGame();
    m_HostedCampaign.reset();
    // The qualified name calls the base class version; without it this method would call itself.
    NetCore::StopHosting();
    for (auto& [socket, record] : m_Records)
    {
        CloseRecord(record);
    }
    // Stays true until the records have been closed.
    m_Hosting = false;
    ResetGame();
}

int VandekNet::Join(const sockaddr_in& host)
{
    m_Hosting = false;
    ResetGame();
    return Connect(host);
}

void VandekNet::Disconnect()
{
    Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(), "VandekNet::Disconnect");
    m_Campaign = nullptr;
    m_RequestRecords.clear();
    AbandonDownload();
    // Packets of the ended connection still queued are not handled: no lost-server notice follows.
    if (!m_Hosting)
    {
        for (auto& [socket, record] : m_Records)
        {
            record.m_Closing = true;
        }
    }
    NetCore::Disconnect();
}

void VandekNet::SeedStream(const uint64_t seed)
{
    m_StreamSeed = seed;
    // The low half of the seed is the key and the high half the counter: 0x0000000500000007 gives
    // key 7 and counter 5. The whole seed is kept for the per-object values.
    m_Stream.SetKey(static_cast<int32_t>(static_cast<uint32_t>(seed)));
    m_Stream.SetCounter(static_cast<uint32_t>(seed >> 32));
}

uint32_t VandekNet::SyncedRandom()
{
    // Draws from shared state, so computers agree only while they make the same draws in the same
    // order.
    return m_Stream.Next();
}

float VandekNet::SyncedRandom(const uint32_t objectId) const
{
    // Leaves m_Stream where it is, so asking for an object's value does not shift the stream's
    // later draws.
    return NetSyncedRandom(m_StreamSeed, objectId);
}
