/*
 * Wraps a platform socket so that its user sends and receives whole packets, and counts references
 * in a way that allows release from inside its own callbacks. Received blocks pass through the
 * reassembler to Deliver, which calls the callbacks at once or puts the packet on a queue. Sending
 * finalizes the packet and hands it to the platform socket as the context of the send. The end of
 * a connection closes the platform socket and leads to NotifyClosed, directly or through the
 * deferred list of PacketOps.
 */
#include "Network/PacketizedSocket.h"

#include "Toolbox/Log.h"

namespace Corvath
{

namespace
{
const LogSource kLog{0xA72, "Source/Network/PacketizedSocket"};
} // namespace

PacketDeliveryQueue::~PacketDeliveryQueue()
{
    // Entries nobody took still own the reference that Push added for them.
    for (Entry& entry : TakeAll())
    {
        entry.m_Socket->Release();
    }
}

void PacketDeliveryQueue::Push(NetPacketRef packet, PacketizedSocket& socket, uint32_t value1,
                               uint32_t value2)
{
    socket.AddRef();
    const std::lock_guard lock(m_Lock);
    m_Entries.push_back({std::move(packet), &socket, value1, value2});
}

// The references move to the caller with the entries: it has to release the socket of each one
// when done.
std::vector<PacketDeliveryQueue::Entry> PacketDeliveryQueue::TakeAll()
{
    std::vector<Entry> taken;
    const std::lock_guard lock(m_Lock);
    taken.swap(m_Entries);
    return taken;
}

PacketizedSocket::PacketizedSocket(platform::net::Socket& socket, PacketOps& operations)
    : m_Socket(socket), m_Operations(operations)
{
    m_Socket.AddRef();
    m_Socket.SetCallbacks(this);
}

PacketizedSocket::~PacketizedSocket()
{
    m_Socket.Release();
}

void PacketizedSocket::AddRef()
{
    m_References.fetch_add(1, std::memory_order_relaxed);
}

void PacketizedSocket::Release()
{
    if (m_References.fetch_sub(1, std::memory_order_acq_rel) != 1)
    {
        return;
    }
    // No callback starts after this, and one running on another thread has returned.
    m_Socket.Close();
    if (m_InCallback)
    {
        m_DeleteAfterCallback = true; // released by its own callbacks: deleted once they return
        return;
    }
    delete this;
}

// Lets a callback drop the last reference: Release then only sets m_DeleteAfterCallback, and the
// object is deleted here once the call has returned. Callers must not touch a member afterwards.
template <typename Call> void PacketizedSocket::RunCallback(Call call)
{
    m_InCallback = true;
    call();
    m_InCallback = false;
    if (m_DeleteAfterCallback)
    {
        delete this;
    }
}

void PacketizedSocket::SetCallbacks(PacketizedSocketCallbacks* callbacks, void* user)
{
    m_Callbacks = callbacks;
    m_User = user;
}

void PacketizedSocket::SetExtendedQueue(bool extended, uint32_t value1, uint32_t value2)
{
    m_ExtendedQueue = extended;
    m_Value1 = value1;
    m_Value2 = value2;
}

bool PacketizedSocket::Start()
{
    return m_Socket.StartReceiving();
}

bool PacketizedSocket::Send(const NetPacketRef& packet)
{
    // With m_LockSends set, the lock covers finalizing as well as the hand-over, so sends on this
    // socket run one at a time.
    std::unique_lock lock(m_SendLock, std::defer_lock);
    if (m_LockSends)
    {
        lock.lock();
    }
    if (packet == nullptr || !PacketOps::Finalize(*packet))
    {
        return false;
    }
    const std::span<const uint8_t> bytes = packet->GetBytes();
    return m_Socket.Send(bytes.data(), static_cast<uint32_t>(bytes.size()), packet);
}

bool PacketizedSocket::SendToMany(const NetPacketRef& packet, std::span<PacketizedSocket* const> sockets)
{
    if (packet == nullptr || !PacketOps::Finalize(*packet))
    {
        return false;
    }
    // A failed send does not stop the loop: if the second of three sockets fails, the third still
    // gets the packet and the result is false. Null entries are skipped and do not count as
    // failures.
    bool all = true;
    for (PacketizedSocket* socket : sockets)
    {
        if (socket != nullptr && !socket->Send(packet))
        {
            all = false;
        }
    }
    return all;
}

void PacketizedSocket::Close()
{
    m_Socket.Close();
}

int PacketizedSocket::OnDataReceived(platform::net::Socket&, platform::net::ReceiveBlock& block,
                                     uint32_t count, const sockaddr_in*)
{
    // A local, because this object may be gone when RunCallback returns.
    bool wellFormed = false;
    RunCallback(
        [&]
        {
            wellFormed =
                m_Reassembler.Feed(block, count, [this](NetPacketRef packet) { Deliver(std::move(packet)); });
        });
    // The reassembler keeps its own reference on the block while it needs the bytes.
    return wellFormed ? platform::net::kReceiveKeepBlock : platform::net::kReceiveClose;
}

void PacketizedSocket::Deliver(NetPacketRef packet)
{
    if (m_Queue == nullptr || m_Direct)
    {
        if (m_Callbacks != nullptr)
        {
            m_Callbacks->OnPacket(*this, std::move(packet), m_User);
        }
        return;
    }
    // The two values travel with the entry only in extended mode; otherwise the receiver sees
    // zeros.
    m_Queue->Push(std::move(packet), *this, m_ExtendedQueue ? m_Value1 : 0, m_ExtendedQueue ? m_Value2 : 0);
}

void PacketizedSocket::OnSendCompleted(platform::net::Socket&, std::shared_ptr<const void>, int)
{
    // The packet was the send's context: letting it go here frees it after its last send.
}

void PacketizedSocket::OnConnectionEnded(platform::net::Socket& socket, int error)
{
    // Stored before any notice, since NotifyClosed reads it, possibly much later when the deferred
    // closes are drained.
    m_LastError = error;
    Log2Write(LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(), "OnError() sk %08X", socket.Id());
    // The peer sees the end too, also after a malformed packet.
    m_Socket.Close();
    if (m_DeferredClose)
    {
        m_Operations.DeferClose(*this);
        return;
    }
    RunCallback([this] { NotifyClosed(); });
}

void PacketizedSocket::NotifyClosed()
{
    // The exchange lets just the first caller through, so OnClosed is called at most once however
    // often the end is reported.
    if (m_Ended.exchange(true))
    {
        return;
    }
    if (m_Callbacks != nullptr)
    {
        m_Callbacks->OnClosed(*this, m_LastError.load(), m_User);
    }
}

} // namespace Corvath
