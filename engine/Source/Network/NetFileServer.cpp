/*
 * Keeps one Peer for each attached connection and a table of published files, and routes incoming
 * messages to their handlers by local id. OnPacket looks the peer up first and drops the message
 * when the socket is not attached. The server's lock guards the two maps, a peer's own lock guards
 * its queues, counters and open files, and the code here does not nest them. An entry of either
 * map owns one counted reference, to a file or a socket, which is released outside the server's
 * lock.
 */
#include "Network/NetFileServer.h"

#include "File/IoFile.h"
#include "Network/NetFileMessage.h"
#include "Network/NetFileRemote.h"
#include "Network/NetLog.h"
#include "Network/PacketizedSocket.h"
#include "Network/ProtocolManager.h"
#include "Toolbox/Log.h"

namespace Corvath
{

NetFileServer::~NetFileServer()
{
    std::map<PacketizedSocket*, std::shared_ptr<Peer>> peers;
    std::map<uint16_t, IoFile*> published;
    {
        const std::lock_guard lock(m_Lock);
        peers.swap(m_Peers);
        published.swap(m_Published);
    }
    for (auto& [socket, peer] : peers)
    {
        ReleasePeer(*peer);
    }
    for (auto& [handle, file] : published)
    {
        file->Release();
    }
}

bool NetFileServer::RegisterWith(ProtocolManager& manager)
{
    return manager.RegisterNext(*this) || manager.RegisterNext(*this);
}

uint16_t NetFileServer::IdCount() const
{
    return NetFile::kIdCount;
}

// Takes only handles with the published bit set and the directory bit clear. The new reference is
// added before the replaced one is released, so publishing the same file again under its handle
// cannot drop its count to zero in between.
bool NetFileServer::Publish(const uint16_t handle, IoFile& file)
{
    if ((handle & NetFile::kPublishedBit) == 0 || (handle & NetFile::kDirectoryBit) != 0)
    {
        return false;
    }
    file.AddRef();
    IoFile* replaced = nullptr;
    {
        const std::lock_guard lock(m_Lock);
        IoFile*& place = m_Published[handle];
        replaced = place;
        place = &file;
    }
    if (replaced != nullptr)
    {
        replaced->Release();
    }
    return true;
}

void NetFileServer::Withdraw(const uint16_t handle)
{
    IoFile* withdrawn = nullptr;
    {
        const std::lock_guard lock(m_Lock);
        const auto found = m_Published.find(handle);
        if (found == m_Published.end())
        {
            return;
        }
        withdrawn = found->second;
        m_Published.erase(found);
    }
    withdrawn->Release();
}

// The reference is added while the lock is held, so a Withdraw on another thread cannot drop the
// table's own between look-up and use. The caller must Release a non-null result.
IoFile* NetFileServer::FindPublished(const uint16_t handle) const
{
    const std::lock_guard lock(m_Lock);
    const auto found = m_Published.find(handle);
    if (found == m_Published.end())
    {
        return nullptr;
    }
    found->second->AddRef();
    return found->second;
}

std::shared_ptr<NetFileServer::Peer> NetFileServer::FindPeer(PacketizedSocket& socket) const
{
    const std::lock_guard lock(m_Lock);
    const auto found = m_Peers.find(&socket);
    return found == m_Peers.end() ? nullptr : found->second;
}

size_t NetFileServer::GetPeerCount() const
{
    const std::lock_guard lock(m_Lock);
    return m_Peers.size();
}

void NetFileServer::Attach(PacketizedSocket& socket)
{
    auto peer = std::make_shared<Peer>();
    peer->m_Socket = &socket;
    peer->m_Base = GetBase();
    peer->m_Peak = m_PeakInFlight;
    const std::lock_guard lock(m_Lock);
    // A second Attach of the same socket keeps the first peer and its queues and adds no
    // reference, so one Detach balances it.
    if (m_Peers.try_emplace(&socket, peer).second)
    {
        socket.AddRef();
    }
}

// What the connection held is let go outside the peer's lock: a release may end the connection, whose
// chunks then call back into the peer.
void NetFileServer::ReleasePeer(Peer& peer)
{
    std::deque<Serving> waiting;
    std::map<uint16_t, NetFileRemote*> opened;
    std::map<uint16_t, NetFileRemote*> remotes;
    PacketizedSocket* socket = nullptr;
    {
        const std::lock_guard lock(peer.m_Lock);
        if (peer.m_Detached)
        {
            return;
        }
        peer.m_Detached = true;
        waiting.swap(peer.m_Waiting);
        opened.swap(peer.m_OpenedFiles);
        remotes.swap(peer.m_Remotes);
        // The entries stay, marked lost, so a PollOpen that found the peer before it left the map
        // reports kLost for its request.
        for (auto& [request, state] : peer.m_Opens)
        {
            state = OpenState::kLost;
        }
        socket = peer.m_Socket;
    }
    for (Serving& serving : waiting)
    {
        serving.m_File->Release();
    }
    // A file opened but not yet polled is in both maps with a reference for each, so it gets
    // OnLost and Release twice.
    for (auto& [request, remote] : opened)
    {
        remote->OnLost();
        remote->Release();
    }
    for (auto& [handle, remote] : remotes)
    {
        remote->OnLost();
        remote->Release();
    }
    // The reference taken by Attach, dropped last, after the files built on this socket were told.
    socket->Release();
}

void NetFileServer::Detach(PacketizedSocket& socket)
{
    std::shared_ptr<Peer> peer;
    {
        const std::lock_guard lock(m_Lock);
        const auto found = m_Peers.find(&socket);
        if (found == m_Peers.end())
        {
            return;
        }
        peer = found->second;
        m_Peers.erase(found);
    }
    ReleasePeer(*peer);
}

void NetFileServer::OnPacket(PacketizedSocket& socket, const NetPacketRef& packet, const uint16_t localId)
{
    const std::shared_ptr<Peer> peer = FindPeer(socket);
    if (peer == nullptr)
    {
        return;
    }
    switch (localId)
    {
    case NetFile::kOpen:
        OnOpen(*peer, *packet);
        break;
    case NetFile::kOpenReply:
        OnOpenReply(*peer, *packet);
        break;
    case NetFile::kSizeQuery:
        OnSizeQuery(*peer, *packet);
        break;
    case NetFile::kSizeReply:
        OnSizeReply(*peer, *packet);
        break;
    case NetFile::kIoRequest:
        // This handler needs the shared pointer, because the packets it sends keep a weak one for
        // their deleter.
        OnIoRequest(peer, *packet);
        break;
    case NetFile::kReadData:
        OnReadData(*peer, *packet);
        break;
    default:
        // Handle releases and the ids that carry no message: nothing to do for them.
        LogNetwork(LOG_WARN, "NetFile: dropped message %u", localId);
        break;
    }
}

} // namespace Corvath
