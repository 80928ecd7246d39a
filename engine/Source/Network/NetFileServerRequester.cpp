// The side that opens and reads what the other end of a connection published.
#include "Network/NetFileServer.h"

#include "Network/NetFileMessage.h"
#include "Network/NetFileRemote.h"
#include "Network/NetLog.h"
#include "Network/PacketizedSocket.h"
#include "Toolbox/Log.h"

namespace Corvath
{

namespace
{
// Open requests of one connection waiting for their answer.
constexpr size_t kMaxOpens = 16;
} // namespace

// Sends an open request and notes it as pending for PollOpen to follow. An answered request keeps
// its place among the kMaxOpens until it is polled, so a caller that does not poll runs out of
// places. The request id is of use only when the result is true.
bool NetFileServer::Open(PacketizedSocket& connection, const uint16_t handle, uint16_t& request)
{
    const std::shared_ptr<Peer> peer = FindPeer(connection);
    if (peer == nullptr)
    {
        return false;
    }
    const std::lock_guard lock(peer->m_Lock);
    if (peer->m_Detached || peer->m_Opens.size() >= kMaxOpens)
    {
        return false;
    }
    request = peer->m_NextRequest++;
    // Entered before sending and under the lock that OnOpenReply takes, so a quick answer finds
    // the request pending.
    peer->m_Opens[request] = OpenState::kPending;
    NetFile::Open open;
    open.m_Request = request;
    open.m_Handle = handle;
    open.m_Flags = NetFile::kOpenFlag;
    if (!peer->m_Socket->Send(NetFile::BuildOpen(peer->m_Base, open)))
    {
        peer->m_Opens.erase(request);
        return false;
    }
    return true;
}

// Reports a settled request once: the entry is erased with the answer, and a later poll of the
// same id gives kRefused, or kLost on a detached peer. On kOpened the caller owns one reference to
// remote and must Release it; for the other states remote is null.
NetFileServer::OpenState NetFileServer::PollOpen(PacketizedSocket& connection, const uint16_t request,
                                                 NetFileRemote*& remote)
{
    remote = nullptr;
    const std::shared_ptr<Peer> peer = FindPeer(connection);
    if (peer == nullptr)
    {
        return OpenState::kLost;
    }
    const std::lock_guard lock(peer->m_Lock);
    const auto found = peer->m_Opens.find(request);
    if (found == peer->m_Opens.end())
    {
        return peer->m_Detached ? OpenState::kLost : OpenState::kRefused;
    }
    const OpenState state = found->second;
    if (state == OpenState::kPending)
    {
        return state;
    }
    peer->m_Opens.erase(found);
    const auto opened = peer->m_OpenedFiles.find(request);
    if (opened != peer->m_OpenedFiles.end())
    {
        remote = opened->second; // the map's reference becomes the caller's
        peer->m_OpenedFiles.erase(opened);
    }
    return state;
}

void NetFileServer::OnOpenReply(Peer& peer, NetPacket& packet)
{
    const std::optional<NetFile::OpenReply> reply = NetFile::ReadOpenReply(packet);
    if (!reply)
    {
        LogNetwork(LOG_WARN, "NetFile: dropped a malformed open reply");
        return;
    }
    const std::lock_guard lock(peer.m_Lock);
    if (peer.m_Detached)
    {
        return;
    }
    const auto found = peer.m_Opens.find(reply->m_Request);
    if (found == peer.m_Opens.end() || found->second != OpenState::kPending)
    {
        // Nobody waits for it: the other end may let the handle go.
        peer.m_Socket->Send(NetFile::BuildHandle(peer.m_Base, NetFile::kReleaseHandle, reply->m_Handle));
        return;
    }
    // A handle already in m_Remotes is refused, because that map routes size replies and read data
    // by handle alone and has room for one file per handle. Without the check a second open would
    // overwrite the entry and lose its reference.
    const bool usable = reply->m_Status == NetFile::kStatusFound &&
                        (reply->m_Handle & NetFile::kPublishedBit) != 0 &&
                        (reply->m_Handle & NetFile::kDirectoryBit) == 0 &&
                        peer.m_Remotes.find(reply->m_Handle) == peer.m_Remotes.end();
    if (!usable)
    {
        found->second = OpenState::kRefused;
        return;
    }
    auto* const remote = new NetFileRemote(*peer.m_Socket, peer.m_Base, reply->m_Handle);
    remote->AddRef(); // the handle map's
    remote->AddRef(); // the caller's, until polled
    peer.m_Remotes[reply->m_Handle] = remote;
    peer.m_OpenedFiles[reply->m_Request] = remote;
    found->second = OpenState::kOpened;
}

void NetFileServer::OnSizeReply(Peer& peer, NetPacket& packet)
{
    const std::optional<NetFile::SizeReply> reply = NetFile::ReadSizeReply(packet);
    NetFileRemote* remote = nullptr;
    {
        const std::lock_guard lock(peer.m_Lock);
        // A malformed reply and an unknown handle meet in the same end() result, so reply is
        // dereferenced below only when it holds a value.
        const auto found = reply ? peer.m_Remotes.find(reply->m_Handle) : peer.m_Remotes.end();
        if (found == peer.m_Remotes.end())
        {
            return;
        }
        remote = found->second;
        // Keeps the file alive while OnSizeReply runs outside the lock, where ReleasePeer may drop
        // the map's own reference.
        remote->AddRef();
    }
    remote->OnSizeReply(reply->m_Size);
    remote->Release();
}

void NetFileServer::OnReadData(Peer& peer, NetPacket& packet)
{
    const std::optional<NetFile::ReadData> header = NetFile::ReadReadData(packet);
    NetFileRemote* remote = nullptr;
    {
        const std::lock_guard lock(peer.m_Lock);
        const auto found = header ? peer.m_Remotes.find(header->m_Handle) : peer.m_Remotes.end();
        if (found == peer.m_Remotes.end())
        {
            LogNetwork(LOG_WARN, "NetFile: dropped read data for no open file");
            return;
        }
        remote = found->second;
        remote->AddRef();
    }
    // A view into the packet, not a copy. It needs the cursor at the first data byte and
    // m_BytesRead no larger than what remains, which ReadReadData has to ensure.
    const std::span<const uint8_t> bytes = packet.GetBytes().subspan(packet.GetCursor(), header->m_BytesRead);
    if (!remote->OnChunk(header->m_Io, header->m_Chunk, header->m_Result, bytes))
    {
        LogNetwork(LOG_WARN, "NetFile: dropped chunk %u of read %u", header->m_Chunk, header->m_Io);
    }
    remote->Release();
}

} // namespace Corvath
