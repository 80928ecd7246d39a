/*
 * Runs a session over stream sockets: one outgoing server connection and a list of accepted
 * clients. The port's worker and the owner's calls meet at m_StateLock, which guards the role, the
 * state and the connection lists. A connected or accepted socket is wrapped and started; once
 * queued for admission it gets its engine protocols in Update, which then routes queued packets
 * and finishes deferred closes. A closing connection ends in OnClosed, which forgets it and drops
 * the session's reference. Initialise starts the port the sockets are made on, and Shutdown stops
 * it last.
 */
#include "Network/NetCore.h"

#include "Network/NetLog.h"
#include "Toolbox/Log.h"

#include <algorithm>

namespace Corvath
{

NetCore::NetCore() = default;

NetCore::~NetCore()
{
    // Returns at once if Shutdown was already called.
    Shutdown();
}

bool NetCore::Initialise()
{
    if (!m_Port.Start())
    {
        return false;
    }
    // Shutdown stops the port only when this is set, so a failed start is not followed by a stop.
    m_Started = true;
    m_Protocols.SetLargestEnd(ProtocolManager::kFirstEngineId);
    return true;
}

void NetCore::Shutdown()
{
    std::vector<PacketizedSocket*> open;
    {
        const std::lock_guard lock(m_StateLock);
        if (m_ShuttingDown)
        {
            return;
        }
        // Set before anything closes: from here OnAccepted refuses, Connect makes no socket, and
        // OnClosed reports neither a lost server nor a departed client.
        m_ShuttingDown = true;
    }
    // Called with the lock free, since it takes m_StateLock itself. It closes the listeners first,
    // which stops new clients from joining the list copied next.
    Disconnect();
    {
        const std::lock_guard lock(m_StateLock);
        for (const ClientConnection& client : m_Clients)
        {
            // Copied rather than walked in place, because the close notice leads to OnClosed,
            // which erases from m_Clients.
            open.push_back(client.m_Socket);
        }
    }
    // After Close no callback runs on the worker, so the notices (and every handler's detach) run here.
    for (PacketizedSocket* const connection : open)
    {
        EndNow(*connection);
    }
    m_Operations.DrainDeferredCloses();
    // Each queued packet carries a reference to its socket, normally dropped after routing.
    // Packets that will not be routed must still give it back.
    for (PacketDeliveryQueue::Entry& entry : m_Queue.TakeAll())
    {
        entry.m_Socket->Release();
    }
    for (PacketDeliveryQueue::Entry& entry : m_Held)
    {
        entry.m_Socket->Release();
    }
    m_Held.clear();
    std::vector<PacketizedSocket*> admissions;
    {
        const std::lock_guard lock(m_StateLock);
        // Admissions that did not get their turn still hold the reference QueueAdmission took.
        admissions.swap(m_Admissions);
    }
    for (PacketizedSocket* const connection : admissions)
    {
        connection->Release();
    }
    // Removes the mapping; waits only for what the mapper's thread is doing at the time.
    m_PortMapper.reset();
    if (m_Started)
    {
        // Comes after the connections are closed and their queued references dropped, since the
        // sockets were created on this port.
        m_Port.Stop();
        m_Started = false;
    }
}

int NetCore::Connect(const sockaddr_in& address)
{
    const std::lock_guard lock(m_StateLock);
    // One attempt or server connection at a time; the code returned tells the caller which of the
    // two is in the way.
    if (m_ServerConnection != nullptr || m_Attempt != nullptr)
    {
        return m_State == kStateConnecting  ? kConnectBusyConnecting
               : m_State == kStateConnected ? kConnectBusyConnected
                                            : kConnectFailed;
    }
    // During shutdown no socket is made, and the null takes the same path as a failed Create.
    platform::net::Socket* const socket =
        m_ShuttingDown ? nullptr : platform::net::Socket::Create(m_Port, platform::net::Socket::Kind::Stream);
    if (socket == nullptr)
    {
        m_State = kStateFailed;
        return kConnectFailed;
    }
    socket->SetCallbacks(&m_Sink);
    m_State = kStateConnecting;
    m_Role = kRoleConnecting;
    // Recorded before Connect is issued, because OnConnectResult accepts a result only if it
    // matches m_Attempt in the connecting state. The lock is still held, so a result on the worker
    // waits until this call returns.
    m_Attempt = socket;
    if (!socket->Connect(address, [this](platform::net::Socket& attempt, int error)
                         { OnConnectResult(attempt, error); }))
    {
        // With m_Attempt cleared the next Connect is not refused as busy. The socket's reference
        // is dropped here, as OnConnectResult would have done.
        m_Attempt = nullptr;
        socket->Close();
        socket->Release();
        m_State = kStateFailed;
        m_Role = kRoleNone;
        return kConnectFailed;
    }
    return kConnectStarted;
}

void NetCore::AbortConnect()
{
    platform::net::Socket* attempt = nullptr;
    {
        const std::lock_guard lock(m_StateLock);
        if (m_State != kStateConnecting || m_Attempt == nullptr)
        {
            return;
        }
        // Whoever takes m_Attempt under the lock releases it. A result that comes in after this no
        // longer matches and leaves the reference alone. The close waits until the lock is free,
        // because a result already running may need the lock to finish.
        attempt = m_Attempt;
        m_Attempt = nullptr;
        m_State = kStateFailed;
        m_Role = kRoleNone;
    }
    // No connect result runs after the close.
    attempt->Close();
    attempt->Release();
}

// Stops listening, gives up a pending attempt and ends the server connection. Clients already
// accepted stay connected.
void NetCore::Disconnect()
{
    LogNetwork(LOG_INFO, "NetCore::Disconnect()");
    CloseListeners();
    AbortConnect();
    PacketizedSocket* server = nullptr;
    {
        const std::lock_guard lock(m_StateLock);
        server = m_ServerConnection;
        m_ServerConnection = nullptr;
        if (server != nullptr)
        {
            // Without a server the state is left as it is, so the kStateFailed set by AbortConnect
            // survives.
            m_State = kStateIdle;
        }
        m_Role = kRoleNone;
    }
    if (server != nullptr)
    {
        // Dropped from the session first: its notice detaches the handlers but reports no lost server.
        EndNow(*server);
    }
}

// Closes a connection and runs its notice on the calling thread. The extra reference keeps the
// object alive while OnClosed drops the session's own. Call it without m_StateLock, which OnClosed
// takes.
void NetCore::EndNow(PacketizedSocket& connection)
{
    // After Close no callback runs on the worker, so the notice (every handler's detach) runs here.
    connection.AddRef();
    connection.Close();
    connection.NotifyClosed();
    connection.Release();
}

void NetCore::CloseListeners()
{
    std::vector<platform::net::Socket*> listeners;
    {
        const std::lock_guard lock(m_StateLock);
        // Swapped out and closed with the lock free, so that an accept under way in OnAccepted can
        // still take it.
        listeners.swap(m_Listeners);
    }
    for (platform::net::Socket* const listener : listeners)
    {
        listener->Close();
        listener->Release();
    }
}

bool NetCore::Listen(uint16_t port, uint32_t address)
{
    platform::net::Socket* const listener =
        platform::net::Socket::Create(m_Port, platform::net::Socket::Kind::Stream);
    if (listener == nullptr)
    {
        return false;
    }
    listener->SetCallbacks(&m_Sink);
    // Address reuse has to be set before Bind to count for it. The chain stops at the first
    // failure, and one cleanup path serves all of them.
    if (!listener->SetOption(platform::net::SocketOption::ReuseAddress, 1) ||
        !listener->Bind(port, address) || !listener->Listen() || !listener->Accept())
    {
        LogNetwork(LOG_ERR, "Cannot listen on port %u", port);
        listener->Close();
        listener->Release();
        return false;
    }
    const std::lock_guard lock(m_StateLock);
    // The list now owns the listener's reference, which CloseListeners gives back.
    m_Listeners.push_back(listener);
    return true;
}

uint16_t NetCore::GetListenPort() const
{
    const std::lock_guard lock(m_StateLock);
    // With several listeners this is the port of the first; 0 means none is open.
    return m_Listeners.empty() ? 0 : m_Listeners.front()->LocalPort();
}

bool NetCore::StartHosting(uint16_t port, uint32_t address)
{
    if (!Listen(port, address))
    {
        return false;
    }
    SetRole(kRoleHosting);
    // Mapping is optional. The mapper is made on first use and kept, since StopHosting only
    // unmaps, so hosting again reuses it.
    if (m_MappingOptions)
    {
        if (m_PortMapper == nullptr)
        {
            m_PortMapper = std::make_unique<platform::net::PortMapper>(*m_MappingOptions);
        }
        m_PortMapper->Map(GetListenPort());
    }
    return true;
}

void NetCore::StopHosting()
{
    // Stops new clients only; those already connected stay.
    CloseListeners();
    SetRole(kRoleNone);
    if (m_PortMapper != nullptr)
    {
        m_PortMapper->Unmap();
    }
}

void NetCore::SetRole(Role role)
{
    const std::lock_guard lock(m_StateLock);
    m_Role = role;
}

// Turns a raw socket into a session connection whose packets go to m_Queue for Update to route.
// Everything is set here, before the caller runs Start, so the first data received finds the queue
// and protocols in place.
PacketizedSocket* NetCore::Wrap(platform::net::Socket& socket)
{
    auto* const connection = new PacketizedSocket(socket, m_Operations);
    connection->SetDeliveryQueue(&m_Queue);
    connection->SetDirect(true);
    connection->SetDeferredClose(true);
    connection->SetLockSends(true);
    m_Protocols.AttachSocket(*connection);
    return connection;
}

void NetCore::OnConnectResult(platform::net::Socket& socket, int error)
{
    LogNetwork(LOG_INFO, "Connect result: %d", error);
    PacketizedSocket* connection = nullptr;
    {
        const std::lock_guard lock(m_StateLock);
        // A result that comes after AbortConnect took the attempt. AbortConnect releases the
        // socket, so this path closes it without a Release; one here would be a second.
        if (m_State != kStateConnecting || m_Attempt != &socket)
        {
            LogNetwork(LOG_WARN, "Connect fault: connState = %d, connectingSocket = %08X vs socket = %08X",
                       m_State, m_Attempt != nullptr ? m_Attempt->Id() : 0u, socket.Id());
            socket.Close();
            return;
        }
        m_Attempt = nullptr;
        if (error != 0)
        {
            m_State = kStateFailed;
            m_Role = kRoleNone;
        }
        else
        {
            connection = Wrap(socket);
            m_ServerConnection = connection;
            m_State = kStateConnected;
            m_Role = kRoleClient;
        }
    }
    // Outside the locked block, because QueueAdmission takes m_StateLock itself.
    if (connection != nullptr)
    {
        // The host is the peer this client chose: its engine protocols are admitted on the next Update.
        QueueAdmission(*connection);
    }
    else
    {
        socket.Close();
    }
    // The attempt's reference; the packetized socket holds its own.
    socket.Release();
    LogNetwork(LOG_INFO, "Calling ConnectResult, status %d", connection != nullptr ? 1 : 0);
    // Runs with the lock free, so the handler can query this object. The connection is null on
    // failure.
    ConnectResult(connection, connection != nullptr);
    if (connection != nullptr)
    {
        // Started only after ConnectResult returns, so whatever that call sets up is in place
        // before data arrives.
        connection->Start();
    }
}

int NetCore::SocketSink::OnDataReceived(platform::net::Socket&, platform::net::ReceiveBlock&, uint32_t,
                                        const sockaddr_in*)
{
    // This sink is set on listeners and connect attempts, where the session expects no data; if
    // any arrives, the answer is to close.
    return platform::net::kReceiveClose;
}

int NetCore::SocketSink::OnAccepted(platform::net::Socket&, platform::net::Socket& accepted,
                                    const sockaddr_in& peer)
{
    return m_Core.OnAccepted(accepted, peer);
}

// Limits how many connections one address can hold open without joining; joined ones do not count.
// The caller holds m_StateLock. Once the count equals kJoiningPerAddress, the next connection is
// refused.
bool NetCore::AdmitsAnotherJoin(uint32_t address) const
{
    const auto joining =
        std::count_if(m_Clients.begin(), m_Clients.end(),
                      [address](const ClientConnection& c) { return !c.m_Joined && c.m_Address == address; });
    return joining < kJoiningPerAddress;
}

int NetCore::OnAccepted(platform::net::Socket& accepted, const sockaddr_in& peer)
{
    const uint32_t address = peer.sin_addr.s_addr;
    if (!AcceptAddress(peer))
    {
        LogNetwork(LOG_INFO, "Refused connection sk %08X: address", accepted.Id());
        return platform::net::kAcceptRefuse;
    }
    {
        // Accepts run on the worker alone, so the count cannot change before the connection is listed.
        const std::lock_guard lock(m_StateLock);
        if (m_ShuttingDown || !AdmitsAnotherJoin(address))
        {
            LogNetwork(LOG_INFO, "Refused connection sk %08X: too many joining", accepted.Id());
            return platform::net::kAcceptRefuse;
        }
    }
    PacketizedSocket* const connection = Wrap(accepted);
    {
        const std::lock_guard lock(m_StateLock);
        // Listed before IncomingConnection runs, so that AdmitConnection or GetClientAddress
        // called from there finds it.
        m_Clients.push_back({connection, address, false});
    }
    if (!IncomingConnection(*connection))
    {
        // Unlisted first: its notice detaches the handlers and lets it go without a client-left.
        Unlist(*connection);
        CloseConnection(*connection);
        return platform::net::kAcceptRefuse;
    }
    StartHandshakeLimit(*connection);
    connection->Start();
    return 0;
}

// Gives a client m_HandshakeMilliseconds to be marked as joined by AdmitConnection. The reference
// taken here keeps the object alive until the timer runs, so the pointer comparison cannot match a
// newer connection at the same address. A client that has left is not found and one that has
// joined is not late; both cases just release.
void NetCore::StartHandshakeLimit(PacketizedSocket& connection)
{
    connection.AddRef();
    m_Port.PostAfter(m_HandshakeMilliseconds.load(),
                     [this, &connection]
                     {
                         bool late = false;
                         {
                             const std::lock_guard lock(m_StateLock);
                             const auto found = std::find_if(m_Clients.begin(), m_Clients.end(),
                                                             [&](const ClientConnection& c)
                                                             { return c.m_Socket == &connection; });
                             late = !m_ShuttingDown && found != m_Clients.end() && !found->m_Joined;
                         }
                         if (late)
                         {
                             LogNetwork(LOG_INFO, "Connection sk %08X did not join in time",
                                        connection.GetSocket().Id());
                             CloseConnection(connection);
                         }
                         connection.Release();
                     });
}

// Marks a listed client as joined, which ends its handshake limit and frees its place in the
// per-address count. A second call, or one for an unlisted connection, does nothing, so a client
// is queued at most once.
void NetCore::AdmitConnection(PacketizedSocket& connection)
{
    {
        const std::lock_guard lock(m_StateLock);
        const auto found = std::find_if(m_Clients.begin(), m_Clients.end(),
                                        [&](const ClientConnection& c) { return c.m_Socket == &connection; });
        if (found == m_Clients.end() || found->m_Joined)
        {
            return;
        }
        found->m_Joined = true;
    }
    QueueAdmission(connection);
}

void NetCore::QueueAdmission(PacketizedSocket& connection)
{
    // The connection may close before Update gets to it, so the list holds a reference, which
    // RunAdmissions or Shutdown drops.
    connection.AddRef();
    const std::lock_guard lock(m_StateLock);
    m_Admissions.push_back(&connection);
}

void NetCore::RunAdmissions()
{
    std::vector<PacketizedSocket*> admissions;
    {
        const std::lock_guard lock(m_StateLock);
        // Swapped out so that AdmitSocket runs without the lock. Anything queued meanwhile waits
        // for the next Update.
        admissions.swap(m_Admissions);
    }
    for (PacketizedSocket* const connection : admissions)
    {
        // A connection whose close notice already ran is no longer the manager's: nothing attaches.
        m_Protocols.AdmitSocket(*connection);
        connection->Release();
    }
}

// Closes the socket now but leaves the notice to the next drain of deferred closes, where EndNow
// would run it on the spot. This suits the worker, which comes here from OnAccepted and the
// handshake limit.
void NetCore::CloseConnection(PacketizedSocket& connection)
{
    connection.Close();
    m_Operations.DeferClose(connection);
}

void NetCore::Update()
{
    // The order matters: admissions go first so that packets already queued find the engine
    // protocols attached, and deferred closes go last so that packets received before a close are
    // routed before the handlers detach.
    RunAdmissions();
    DrainDeliveryQueue();
    m_Operations.DrainDeferredCloses();
}

void NetCore::DrainDeliveryQueue()
{
    // A stop holds only for the drain in which it was set.
    m_StopDraining = false;
    for (PacketDeliveryQueue::Entry& entry : m_Queue.TakeAll())
    {
        m_Held.push_back(std::move(entry));
    }
    // What a stop leaves waits for the next drain, in order, before anything queued since.
    while (!m_Held.empty() && !m_StopDraining)
    {
        // Taken off the queue before routing, so a drain started from a handler would not route it
        // twice.
        PacketDeliveryQueue::Entry entry = std::move(m_Held.front());
        m_Held.pop_front();
        m_Protocols.Route(*entry.m_Socket, entry.m_Packet, true);
        entry.m_Socket->Release();
    }
}

// Applies to later accepts only; connected clients are not checked again. The list has its own
// lock because the worker reads it in AcceptAddress.
void NetCore::SetBanList(const NetBanList& list)
{
    const std::lock_guard lock(m_BanLock);
    m_BanList = list;
}

uint32_t NetCore::GetClientAddress(const PacketizedSocket& connection) const
{
    const std::lock_guard lock(m_StateLock);
    for (const ClientConnection& client : m_Clients)
    {
        if (client.m_Socket == &connection)
        {
            return ntohl(client.m_Address);
        }
    }
    return 0;
}

bool NetCore::AcceptAddress(const sockaddr_in& peer)
{
    const std::lock_guard lock(m_BanLock);
    return m_BanList.AcceptAddress(reinterpret_cast<const sockaddr*>(&peer), sizeof peer);
}

// Returns true only to the call that removes the entry. OnClosed therefore reports a client once,
// and one refused in OnAccepted, unlisted there, not at all.
bool NetCore::Unlist(PacketizedSocket& connection)
{
    const std::lock_guard lock(m_StateLock);
    const auto found = std::find_if(m_Clients.begin(), m_Clients.end(),
                                    [&](const ClientConnection& c) { return c.m_Socket == &connection; });
    if (found == m_Clients.end())
    {
        return false;
    }
    m_Clients.erase(found);
    return true;
}

NetCore::Role NetCore::GetRole() const
{
    const std::lock_guard lock(m_StateLock);
    return m_Role;
}

NetCore::ConnectionState NetCore::GetConnectionState() const
{
    const std::lock_guard lock(m_StateLock);
    return m_State;
}

PacketizedSocket* NetCore::GetServerConnection() const
{
    const std::lock_guard lock(m_StateLock);
    return m_ServerConnection;
}

// The result is a copy, but its pointers carry no references, so a caller must not keep them past
// a connection's close.
std::vector<PacketizedSocket*> NetCore::GetClientConnections() const
{
    const std::lock_guard lock(m_StateLock);
    std::vector<PacketizedSocket*> connections;
    for (const ClientConnection& client : m_Clients)
    {
        connections.push_back(client.m_Socket);
    }
    return connections;
}

// Handles the close notice for server and client connections alike. ServerLost and ClientLeft run
// with the lock free and before the final Release, so a handler can still query the session and
// use the socket.
void NetCore::OnClosed(PacketizedSocket& socket, int, void*)
{
    bool server = false;
    {
        const std::lock_guard lock(m_StateLock);
        if (m_ServerConnection == &socket)
        {
            server = true;
            m_ServerConnection = nullptr;
            m_State = kStateIdle;
            m_Role = kRoleNone;
        }
    }
    const bool client = Unlist(socket);
    if (server && !m_ShuttingDown)
    {
        ServerLost();
    }
    if (client && !m_ShuttingDown)
    {
        ClientLeft(socket);
    }
    // The session's own reference, from the connection's start (a dropped server connection included).
    socket.Release();
}

} // namespace Corvath
