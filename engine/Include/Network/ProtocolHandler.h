#pragma once

#include "Network/PacketOps.h"

#include <cstdint>

namespace Corvath
{

class PacketizedSocket;

// A protocol that shares connections with the game protocol: it owns a range of message ids given at
// registration, hears of each connection it is attached to and of its end, and handles its packets.
class ProtocolHandler
{
public:
    virtual ~ProtocolHandler() = default;

    // The connection is going away; runs once for every Attach.
    virtual void Detach(PacketizedSocket& socket) = 0;
    virtual void Attach(PacketizedSocket& socket) = 0;
    // True: on a connection that queues its packets, this protocol's packets are handled where the queue is
    // drained (the main thread); false: on the worker thread.
    virtual bool HandlesOnMainThread() const { return true; }
    // How many ids the protocol owns; 0 for one that only hears of connections.
    virtual uint16_t IdCount() const = 0;
    // `localId` is the id less the base; the packet's cursor is after the id.
    virtual void OnPacket(PacketizedSocket& socket, const NetPacketRef& packet, uint16_t localId) = 0;

    void SetBase(uint16_t base)
    {
        m_Base = base;
        m_End = static_cast<uint32_t>(base) + IdCount();
    }
    uint16_t GetBase() const { return m_Base; }
    uint32_t GetEnd() const { return m_End; }

private:
    uint16_t m_Base = 0;
    uint32_t m_End = 0;
};

} // namespace Corvath
