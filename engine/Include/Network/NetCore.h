#pragma once

#include "Network/NetBanList.h"
#include "Network/PacketOps.h"
#include "Network/PacketizedSocket.h"
#include "Network/ProtocolManager.h"

#include "platform/net/CompletionPort.h"
#include "platform/net/PortMapper.h"
#include "platform/net/Socket.h"

#include <netinet/in.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Corvath
{

// The session: connects to a host or accepts clients on a listening port, keeps the connections and the
// queue of packets for the main thread, and is the default handler of the protocol manager, whose
// packets (the game's messages) a derived class handles. Connections queue their packets and defer their
// close notices to the main thread, which calls Update once per frame. A derived class calls Shutdown in
// its destructor, since the notices call its operations.
class NetCore : public PacketizedSocketCallbacks
{
public:
    enum Role : int32_t
    {
        kRoleNone = 0,
        kRoleConnecting = 1,
        kRoleClient = 2,
        kRoleHosting = 3,
    };
    enum ConnectionState : int32_t
    {
        kStateIdle = 0,
        kStateConnected = 1,
        kStateFailed = 2,
        kStateConnecting = 5,
    };
    // What Connect answers besides a state: the attempt started, or the session is busy.
    static constexpr int kConnectStarted = 5;
    static constexpr int kConnectBusyConnecting = 3;
    static constexpr int kConnectBusyConnected = 4;
    static constexpr int kConnectFailed = 2;

    // Joining connections from one address at a time: more are refused at accept.
    static constexpr int kJoiningPerAddress = 4;
    static constexpr uint32_t kHandshakeMilliseconds = 10000;

    NetCore();
    virtual ~NetCore();
    NetCore(const NetCore&) = delete;
    NetCore& operator=(const NetCore&) = delete;

    // Starts the worker thread; engine protocols then register from the first engine id upward.
    bool Initialise();
    // Closes every connection and listener, drops what is queued and stops the worker.
    void Shutdown();

    int Connect(const sockaddr_in& address);
    // Only while connecting: the attempt ends and the state is failed.
    void AbortConnect();
    void Disconnect();
    // The IPv4 address a client connection came from, host byte order; 0 for one not listed here.
    uint32_t GetClientAddress(const PacketizedSocket& connection) const;

    // Listens on the port (0: any free one) of the address, host byte order, and accepts connections;
    // false when the port cannot be had.
    bool Listen(uint16_t port, uint32_t address = INADDR_ANY);
    uint16_t GetListenPort() const;
    void SetRole(Role role);

    // The router is asked to forward the hosting port only with these set, before StartHosting.
    void SetPortMapping(const platform::net::PortMapper::Options& options) { m_MappingOptions = options; }
    // Listens, takes the hosting role and asks for the port mapping; both return at once.
    bool StartHosting(uint16_t port, uint32_t address = INADDR_ANY);
    // Closes the listeners, leaves the role and removes the mapping; the client connections stay.
    void StopHosting();
    // Null before the first StartHosting with mapping options.
    const platform::net::PortMapper* GetPortMapper() const { return m_PortMapper.get(); }

    // A client connection that has joined: its handshake time limit no longer applies, and the engine
    // protocols are attached to it on the next Update (so that they attach on the main thread, as a client's
    // server connection's do).
    void AdmitConnection(PacketizedSocket& connection);
    // Ends a connection; its close notice runs on the next Update.
    void CloseConnection(PacketizedSocket& connection);

    // Main thread, once per frame: admissions, queued packets, then close notices.
    void Update();
    void DrainDeliveryQueue();
    void StopDraining() { m_StopDraining = true; }

    void SetBanList(const NetBanList& list);
    void SetHandshakeMilliseconds(uint32_t milliseconds) { m_HandshakeMilliseconds = milliseconds; }

    Role GetRole() const;
    ConnectionState GetConnectionState() const;
    bool IsHosting() const { return GetRole() == kRoleHosting; }
    // Null unless connected as a client.
    PacketizedSocket* GetServerConnection() const;
    std::vector<PacketizedSocket*> GetClientConnections() const;
    ProtocolManager& GetProtocolManager() { return m_Protocols; }
    platform::net::CompletionPort& GetPort() { return m_Port; }
    PacketOps& GetPacketOps() { return m_Operations; }

    void OnClosed(PacketizedSocket& socket, int error, void* user) override;

protected:
    // Worker thread. On success the connection is the server connection.
    virtual void ConnectResult(PacketizedSocket* connection, bool success) = 0;
    // Worker thread, before the connection receives; false refuses it.
    virtual bool IncomingConnection(PacketizedSocket& connection) = 0;
    // Main thread; the connection is released after the call.
    virtual void ClientLeft(PacketizedSocket& connection) = 0;
    virtual void ServerLost() = 0;
    // Worker thread: false refuses the peer. The default consults the ban list.
    virtual bool AcceptAddress(const sockaddr_in& peer);

private:
    struct ClientConnection
    {
        PacketizedSocket* m_Socket;
        uint32_t m_Address;
        bool m_Joined;
    };
    // The callbacks of the listening sockets and of connection attempts.
    class SocketSink final : public platform::net::ISocketCallbacks
    {
    public:
        explicit SocketSink(NetCore& core) : m_Core(core) {}
        int OnDataReceived(platform::net::Socket&, platform::net::ReceiveBlock&, uint32_t,
                           const sockaddr_in*) override;
        void OnSendCompleted(platform::net::Socket&, std::shared_ptr<const void>, int) override {}
        void OnConnectionEnded(platform::net::Socket&, int) override {}
        int OnAccepted(platform::net::Socket& listener, platform::net::Socket& accepted,
                       const sockaddr_in& peer) override;

    private:
        NetCore& m_Core;
    };

    PacketizedSocket* Wrap(platform::net::Socket& socket);
    void OnConnectResult(platform::net::Socket& socket, int error);
    int OnAccepted(platform::net::Socket& accepted, const sockaddr_in& peer);
    bool AdmitsAnotherJoin(uint32_t address) const;
    void StartHandshakeLimit(PacketizedSocket& connection);
    void CloseListeners();
    void EndNow(PacketizedSocket& connection);
    void QueueAdmission(PacketizedSocket& connection);
    void RunAdmissions();
    // Takes a client connection off the list; false when it was not on it.
    bool Unlist(PacketizedSocket& connection);

    platform::net::CompletionPort m_Port;
    PacketOps m_Operations;
    ProtocolManager m_Protocols{this};
    PacketDeliveryQueue m_Queue;
    SocketSink m_Sink{*this};
    // Main thread: entries taken from the queue and not yet routed.
    std::deque<PacketDeliveryQueue::Entry> m_Held;

    mutable std::mutex m_StateLock;
    Role m_Role = kRoleNone;
    ConnectionState m_State = kStateIdle;
    platform::net::Socket* m_Attempt = nullptr;
    PacketizedSocket* m_ServerConnection = nullptr;
    std::vector<platform::net::Socket*> m_Listeners;
    std::vector<ClientConnection> m_Clients;
    std::vector<PacketizedSocket*> m_Admissions; // each holds a reference
    bool m_ShuttingDown = false;

    std::optional<platform::net::PortMapper::Options> m_MappingOptions;
    std::unique_ptr<platform::net::PortMapper> m_PortMapper;

    mutable std::mutex m_BanLock;
    NetBanList m_BanList;
    // Read on the worker at each accept; set from the main thread.
    std::atomic<uint32_t> m_HandshakeMilliseconds{kHandshakeMilliseconds};
    bool m_StopDraining = false;
    bool m_Started = false;
};

} // namespace Corvath
