/*
 * Routes packets by id to handlers that each own a run of ids, and records for each socket whether
 * it is admitted and what data handlers keep for it. AttachSocket makes the manager the socket's
 * callbacks and tells the notice handlers, AdmitSocket later opens the id ranges to it, and
 * OnClosed undoes both. Route handles a packet at once or pushes it on the socket's queue. The
 * lock guards the connection records only; ranges and notice handlers are read without it, so
 * registration has to be finished before sockets are in use.
 */
#include "Network/ProtocolManager.h"

#include "Toolbox/Log.h"

#include <algorithm>

namespace Corvath
{

namespace
{
const LogSource kLog{0xA74, "Source/Network/ProtocolManager"};
constexpr uint32_t kIdLimit = 0x10000;
} // namespace

ProtocolManager::ProtocolManager(PacketizedSocketCallbacks* defaultHandler) : m_DefaultHandler(defaultHandler)
{
}

bool ProtocolManager::Register(ProtocolHandler& handler, uint16_t base)
{
    const uint32_t count = handler.IdCount();
    // A handler without ids gets no range; it only hears of sockets being attached and closed.
    if (count == 0)
    {
        m_NoticeHandlers.push_back(&handler);
        return true;
    }
    // One past the last id: base 0x100 with 16 ids gives 0x110, and another range may start right
    // there without overlapping.
    const uint32_t end = static_cast<uint32_t>(base) + count;
    const bool overlaps =
        std::any_of(m_Ranges.begin(), m_Ranges.end(),
                    [base, end](const Range& range) { return base < range.m_End && range.m_Base < end; });
    // The end may reach 0xFFFF at most, so the last id a handler can own is 0xFFFE. The id 0xFFFF
    // marks a compressed packet.
    if (overlaps || end > kIdLimit - 1)
    {
        return false;
    }
    // Inserting before the first smaller base keeps the list in descending order, which the binary
    // search in FindRange depends on.
    const auto place = std::find_if(m_Ranges.begin(), m_Ranges.end(),
                                    [base](const Range& range) { return range.m_Base < base; });
    m_Ranges.insert(place, Range{base, end, &handler, handler.HandlesOnMainThread()});
    handler.SetBase(base);
    m_LargestEnd = std::max(m_LargestEnd, end);
    return true;
}

bool ProtocolManager::RegisterNext(ProtocolHandler& handler)
{
    // Continues after the highest end so far; gaps between lower ranges are not filled.
    return m_LargestEnd < kIdLimit && Register(handler, static_cast<uint16_t>(m_LargestEnd));
}

void ProtocolManager::AttachSocket(PacketizedSocket& socket)
{
    {
        const std::lock_guard lock(m_ConnectionLock);
        // The record exists before any handler is called, so SetHandlerData already works inside
        // Attach. Attaching a socket again keeps its old record.
        m_Connections.try_emplace(&socket);
    }
    socket.SetCallbacks(this, &socket);
    for (ProtocolHandler* const handler : m_NoticeHandlers)
    {
        handler->Attach(socket);
    }
}

void ProtocolManager::AdmitSocket(PacketizedSocket& socket)
{
    {
        const std::lock_guard lock(m_ConnectionLock);
        const auto found = m_Connections.find(&socket);
        // An unknown socket or a second admission does nothing, so the range handlers get Attach
        // once for each connection record.
        if (found == m_Connections.end() || found->second.m_Admitted)
        {
            return;
        }
        found->second.m_Admitted = true;
    }
    for (const Range& range : m_Ranges)
    {
        range.m_Handler->Attach(socket);
    }
}

bool ProtocolManager::SetHandlerData(PacketizedSocket& socket, const void* handler, void* value)
{
    const std::lock_guard lock(m_ConnectionLock);
    const auto found = m_Connections.find(&socket);
    // The first value stays: setting data again for the same handler and socket returns false and
    // changes nothing.
    return found != m_Connections.end() && found->second.m_Data.try_emplace(handler, value).second;
}

void* ProtocolManager::GetHandlerData(const void* handler, PacketizedSocket& socket) const
{
    const std::lock_guard lock(m_ConnectionLock);
    const auto found = m_Connections.find(&socket);
    if (found == m_Connections.end())
    {
        return nullptr;
    }
    const auto data = found->second.m_Data.find(handler);
    return data == found->second.m_Data.end() ? nullptr : data->second;
}

const ProtocolManager::Range* ProtocolManager::FindRange(uint32_t id) const
{
    if (id >= m_LargestEnd)
    {
        return nullptr;
    }
    // Descending by base: the first range whose base is not above the id is the only candidate.
    const auto found =
        std::lower_bound(m_Ranges.begin(), m_Ranges.end(), id,
                         [](const Range& range, uint32_t value) { return range.m_Base > value; });
    // The candidate can still end below the id. With ranges 0x200 to 0x20F and 0x100 to 0x10F, ids
    // 0x105 and 0x150 both lead to the second, and only 0x105 lies inside it.
    return found != m_Ranges.end() && id < found->m_End ? &*found : nullptr;
}

bool ProtocolManager::IsAdmitted(PacketizedSocket& socket) const
{
    const std::lock_guard lock(m_ConnectionLock);
    const auto found = m_Connections.find(&socket);
    return found != m_Connections.end() && found->second.m_Admitted;
}

void ProtocolManager::Route(PacketizedSocket& socket, const NetPacketRef& packet, bool fromQueue)
{
    // Reading the id moves the cursor. It is set back for the queue and the default handler, which
    // expect to read the id themselves, while a range handler gets the packet with the cursor
    // behind it.
    const size_t idPlace = packet->GetCursor();
    uint16_t id = 0;
    if (!packet->ReadUint16(id))
    {
        return;
    }
    // With fromQueue set no queue is looked up, so the packet is handled now instead of being
    // pushed again.
    PacketDeliveryQueue* const queue = fromQueue ? nullptr : socket.GetDeliveryQueue();
    const bool queueing = queue != nullptr && socket.IsDirect();
    if (const Range* const range = FindRange(id))
    {
        if (queueing && range->m_MainThread)
        {
            packet->SetCursor(idPlace);
            queue->Push(packet, socket, 0, 0);
            return;
        }
        // Checked where the packet is handled: admission runs on the main thread, before its queue drains.
        if (!IsAdmitted(socket))
        {
            Log2Write(LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                      "Packet %04X before the connection was admitted, sk %08X, dropped", id,
                      socket.GetSocket().Id());
            return;
        }
        // Handlers see ids relative to their base: 0x105 in a range from 0x100 arrives as 5.
        range->m_Handler->OnPacket(socket, packet, static_cast<uint16_t>(id - range->m_Base));
        return;
    }
    if (m_DefaultHandler == nullptr)
    {
        return;
    }
    packet->SetCursor(idPlace);
    if (queueing)
    {
        queue->Push(packet, socket, 0, 0);
        return;
    }
    m_DefaultHandler->OnPacket(socket, packet, &socket);
}

void ProtocolManager::OnPacket(PacketizedSocket& socket, NetPacketRef packet, void*)
{
    Route(socket, packet, false);
}

void ProtocolManager::OnClosed(PacketizedSocket& socket, int error, void* user)
{
    bool admitted = false;
    bool attached = false;
    {
        // The flags are copied out and the record erased first, so Detach runs without the lock;
        // GetHandlerData already returns null by then.
        const std::lock_guard lock(m_ConnectionLock);
        const auto found = m_Connections.find(&socket);
        if (found != m_Connections.end())
        {
            attached = true;
            admitted = found->second.m_Admitted;
            m_Connections.erase(found);
        }
    }
    if (attached)
    {
        for (ProtocolHandler* const handler : m_NoticeHandlers)
        {
            handler->Detach(socket);
        }
    }
    if (admitted)
    {
        for (const Range& range : m_Ranges)
        {
            range.m_Handler->Detach(socket);
        }
    }
    // Told last, and also for a socket that has no record.
    if (m_DefaultHandler != nullptr)
    {
        m_DefaultHandler->OnClosed(socket, error, user);
    }
}

} // namespace Corvath
