#pragma once

#include "Network/ProtocolHandler.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>

namespace Corvath
{

class IoFile;
class NetFileRemote;
class NetPacket;
class ProtocolManager;

// The remote-file protocol (13 ids, handled on the worker thread): this side publishes files under handles
// for the computers it is connected to, and opens, sizes and reads the files they publish. A read is served
// in chunks, at most four of a connection's chunks read and not yet sent at a time. Requests are checked
// before anything is read or allocated: a handle without the published bit gets no answer, writes and chunk
// sizes outside 1 to 127 blocks are refused, and a read must lie within the file. Connections reach the
// protocol only once they are admitted; a connection's state goes when it ends.
class NetFileServer final : public ProtocolHandler
{
public:
    // The hosted campaign's pack.
    static constexpr uint16_t kCampaignHandle = 0x8122;
    static constexpr uint32_t kChunksInFlight = 4;
    // Reads a connection may have waiting at once; more are refused.
    static constexpr size_t kMaxWaitingReads = 16;

    enum class OpenState
    {
        kPending,
        kOpened,
        kRefused, // not found, a directory, or the request was unknown
        kLost,    // the connection ended
    };

    NetFileServer() = default;
    ~NetFileServer() override;
    NetFileServer(const NetFileServer&) = delete;
    NetFileServer& operator=(const NetFileServer&) = delete;

    // At the manager's largest end, with a second attempt.
    bool RegisterWith(ProtocolManager& manager);

    // Publishes the file under the handle (bit 15 set), in place of what it named; takes a reference.
    bool Publish(uint16_t handle, IoFile& file);
    // Reads already under way keep their file until they end.
    void Withdraw(uint16_t handle);

    // Asks the connection's other end to open its published handle; false when the connection is not
    // attached. Poll the answer with the request number.
    bool Open(PacketizedSocket& connection, uint16_t handle, uint16_t& request);
    // Once opened, `remote` receives the file with a reference for the caller, and the request is forgotten.
    OpenState PollOpen(PacketizedSocket& connection, uint16_t request, NetFileRemote*& remote);

    void Attach(PacketizedSocket& socket) override;
    void Detach(PacketizedSocket& socket) override;
    bool HandlesOnMainThread() const override { return false; }
    uint16_t IdCount() const override;
    void OnPacket(PacketizedSocket& socket, const NetPacketRef& packet, uint16_t localId) override;

    // The most chunks of one connection read and not yet sent at any moment, since the start.
    uint32_t GetPeakChunksInFlight() const { return m_PeakInFlight->load(); }
    size_t GetPeerCount() const;

private:
    struct Serving
    {
        IoFile* m_File; // holds a reference
        uint16_t m_Handle;
        uint16_t m_Io;
        uint64_t m_Offset;
        uint32_t m_Length;
        uint32_t m_ChunkBytes;
        uint32_t m_ChunkCount;
        uint32_t m_NextChunk = 0;
    };
    struct Chunk
    {
        IoFile* m_File; // holds a reference
        uint16_t m_Handle;
        uint16_t m_Io;
        uint16_t m_Index;
        uint64_t m_Offset;
        uint32_t m_Length;
    };
    struct Peer
    {
        PacketizedSocket* m_Socket; // holds a reference until detached
        uint16_t m_Base = 0;
        // Shared with the chunks still being sent, which may end after the server.
        std::shared_ptr<std::atomic<uint32_t>> m_Peak;
        std::mutex m_Lock;
        bool m_Detached = false;
        std::deque<Serving> m_Waiting;
        uint32_t m_InFlight = 0;
        bool m_Pumping = false;
        bool m_PumpAgain = false;
        uint16_t m_NextRequest = 1;
        std::map<uint16_t, OpenState> m_Opens;
        std::map<uint16_t, NetFileRemote*> m_OpenedFiles; // opened, not yet polled; each holds a reference
        std::map<uint16_t, NetFileRemote*> m_Remotes;     // by handle; each holds a reference
    };

    std::shared_ptr<Peer> FindPeer(PacketizedSocket& socket) const;
    IoFile* FindPublished(uint16_t handle) const; // with a reference for the caller

    void OnOpen(Peer& peer, NetPacket& packet);
    void OnSizeQuery(Peer& peer, NetPacket& packet);
    void OnIoRequest(const std::shared_ptr<Peer>& peer, NetPacket& packet);
    void OnOpenReply(Peer& peer, NetPacket& packet);
    void OnSizeReply(Peer& peer, NetPacket& packet);
    void OnReadData(Peer& peer, NetPacket& packet);

    // Reads and sends the connection's next chunks while fewer than kChunksInFlight are under way; runs
    // again when a chunk's packet has left, on whichever thread let it go.
    static void Pump(const std::shared_ptr<Peer>& peer);
    static bool TakeChunk(Peer& peer, Chunk& chunk);
    static void ReadAndSend(const std::shared_ptr<Peer>& peer, const Chunk& chunk);
    static void ReleasePeer(Peer& peer);

    mutable std::mutex m_Lock;
    std::map<uint16_t, IoFile*> m_Published; // each holds a reference
    std::map<PacketizedSocket*, std::shared_ptr<Peer>> m_Peers;
    const std::shared_ptr<std::atomic<uint32_t>> m_PeakInFlight = std::make_shared<std::atomic<uint32_t>>(0);
};

} // namespace Corvath
