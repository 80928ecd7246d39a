#pragma once

#include "Network/PacketOps.h"
#include "Network/StreamReassembler.h"

#include "platform/net/Socket.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

namespace Corvath
{

class PacketizedSocket;

// The owner of a packetized socket: the protocol manager or the session object.
class PacketizedSocketCallbacks
{
public:
    // On the worker thread, or on the thread that drains the delivery queue. The packet's cursor is on
    // its id.
    virtual void OnPacket(PacketizedSocket& socket, NetPacketRef packet, void* user) = 0;
    // Once: on the worker thread, or with the deferred-close flag on the thread that drains the closes.
    virtual void OnClosed(PacketizedSocket& socket, int error, void* user) = 0;

protected:
    ~PacketizedSocketCallbacks() = default;
};

// Packets handed over to another thread, which takes them out once per frame.
class PacketDeliveryQueue
{
public:
    struct Entry
    {
        NetPacketRef m_Packet;
        PacketizedSocket* m_Socket; // holds a reference
        uint32_t m_Value1;
        uint32_t m_Value2;
    };

    PacketDeliveryQueue() = default;
    ~PacketDeliveryQueue();
    PacketDeliveryQueue(const PacketDeliveryQueue&) = delete;
    PacketDeliveryQueue& operator=(const PacketDeliveryQueue&) = delete;

    void Push(NetPacketRef packet, PacketizedSocket& socket, uint32_t value1, uint32_t value2);
    // Takes every entry; the caller releases each entry's socket.
    std::vector<Entry> TakeAll();

private:
    std::mutex m_Lock;
    std::vector<Entry> m_Entries;
};

// A stream socket cut into packets. Received packets go to the callbacks at once on the worker thread, or
// through a delivery queue; the end of the connection likewise, or deferred to the main thread.
class PacketizedSocket final : public platform::net::ISocketCallbacks
{
public:
    // Takes a reference on the socket and becomes its callbacks. The count starts at 1.
    PacketizedSocket(platform::net::Socket& socket, PacketOps& operations);

    void AddRef();
    // The last one closes the socket.
    void Release();

    // Set before Start.
    void SetCallbacks(PacketizedSocketCallbacks* callbacks, void* user);
    void SetDeliveryQueue(PacketDeliveryQueue* queue) { m_Queue = queue; }
    PacketDeliveryQueue* GetDeliveryQueue() const { return m_Queue; }
    // With a queue: deliver on the worker thread all the same; the owner decides per packet.
    void SetDirect(bool direct) { m_Direct = direct; }
    bool IsDirect() const { return m_Direct; }
    // Queued packets carry the two values.
    void SetExtendedQueue(bool extended, uint32_t value1, uint32_t value2);
    void SetDeferredClose(bool deferred) { m_DeferredClose = deferred; }
    void SetLockSends(bool lock) { m_LockSends = lock; }

    bool Start();
    // Finalises the packet if needed and queues its bytes; false when it cannot be sent.
    bool Send(const NetPacketRef& packet);
    // Finalises once and sends on every socket given that is not null; false when any send failed.
    static bool SendToMany(const NetPacketRef& packet, std::span<PacketizedSocket* const> sockets);
    void Close();

    platform::net::Socket& GetSocket() const { return m_Socket; }
    // The error the connection ended with, once it has.
    int GetLastError() const { return m_LastError.load(); }

    // Runs the close notice; for the deferred-close drain.
    void NotifyClosed();

    int OnDataReceived(platform::net::Socket& socket, platform::net::ReceiveBlock& block, uint32_t count,
                       const sockaddr_in* from) override;
    void OnSendCompleted(platform::net::Socket& socket, std::shared_ptr<const void> context,
                         int error) override;
    void OnConnectionEnded(platform::net::Socket& socket, int error) override;

private:
    ~PacketizedSocket();

    void Deliver(NetPacketRef packet);
    // Runs a socket callback, during which the last Release leaves the deletion to its end.
    template <typename Call> void RunCallback(Call call);

    platform::net::Socket& m_Socket;
    PacketOps& m_Operations;
    std::atomic<uint32_t> m_References{1};
    PacketizedSocketCallbacks* m_Callbacks = nullptr;
    void* m_User = nullptr;
    PacketDeliveryQueue* m_Queue = nullptr;
    bool m_Direct = false;
    bool m_ExtendedQueue = false;
    uint32_t m_Value1 = 0;
    uint32_t m_Value2 = 0;
    bool m_DeferredClose = false;
    bool m_LockSends = false;
    std::mutex m_SendLock;
    std::atomic<int> m_LastError{0};
    std::atomic<bool> m_Ended{false};
    // The worker's alone; read by Release once the socket's Close has ordered it after any callback.
    StreamReassembler m_Reassembler;
    bool m_InCallback = false;
    bool m_DeleteAfterCallback = false;
};

} // namespace Corvath
