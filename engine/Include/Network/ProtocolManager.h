#pragma once

#include "Network/PacketizedSocket.h"
#include "Network/ProtocolHandler.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace Corvath
{

// Routes each packet of its connections by id: to the protocol handler whose range holds the id, or to the
// default handler (the game's messages, every id below the engine's first). On a connection that queues
// its packets it decides per protocol whether a packet is handled on the worker thread or queued.
// Engine protocols see a connection only once it is admitted (a client's own server connection at once,
// a host's client once it has joined), so that a peer that has not joined can reach no engine protocol.
// Handlers are registered before the first connection is attached and outlive the manager's connections.
class ProtocolManager final : public PacketizedSocketCallbacks
{
public:
    // The engine's protocols take ids from here upward.
    static constexpr uint16_t kFirstEngineId = 0x4000;

    explicit ProtocolManager(PacketizedSocketCallbacks* defaultHandler = nullptr);

    // A handler with no ids only hears of connections. Otherwise false when [base, base + count) overlaps a
    // registered range or passes the last id.
    bool Register(ProtocolHandler& handler, uint16_t base);
    // Registers at the largest end so far.
    bool RegisterNext(ProtocolHandler& handler);
    uint32_t GetLargestEnd() const { return m_LargestEnd; }
    void SetLargestEnd(uint32_t end) { m_LargestEnd = end; }

    // Becomes the socket's callbacks and attaches the connection-notice handlers.
    void AttachSocket(PacketizedSocket& socket);
    // Attaches the ranged handlers to the connection; their ids were dropped before. Once.
    void AdmitSocket(PacketizedSocket& socket);
    // Whether the ranged handlers are attached to the connection.
    bool IsAdmitted(PacketizedSocket& socket) const;

    // Per-connection data of a handler: set only when none is set yet.
    bool SetHandlerData(PacketizedSocket& socket, const void* handler, void* value);
    void* GetHandlerData(const void* handler, PacketizedSocket& socket) const;

    // Routes a packet whose cursor is on its id; `fromQueue` for one taken from a delivery queue.
    void Route(PacketizedSocket& socket, const NetPacketRef& packet, bool fromQueue);

    void OnPacket(PacketizedSocket& socket, NetPacketRef packet, void* user) override;
    // Detaches every handler attached to the connection, then tells the default handler.
    void OnClosed(PacketizedSocket& socket, int error, void* user) override;

private:
    struct Range
    {
        uint32_t m_Base;
        uint32_t m_End;
        ProtocolHandler* m_Handler;
        bool m_MainThread;
    };
    struct Connection
    {
        bool m_Admitted = false;
        std::map<const void*, void*> m_Data;
    };

    const Range* FindRange(uint32_t id) const;

    std::vector<Range> m_Ranges; // descending by base
    std::vector<ProtocolHandler*> m_NoticeHandlers;
    uint32_t m_LargestEnd = 0;
    PacketizedSocketCallbacks* m_DefaultHandler;

    mutable std::mutex m_ConnectionLock;
    std::unordered_map<PacketizedSocket*, Connection> m_Connections;
};

} // namespace Corvath
