/*
 * Builds outgoing packets with room at the front for a length prefix, finishes them once for
 * sending, and holds close notices back for a later drain. NewPacket leaves the front blank and
 * Finalize fills it after any compression, so the length describes the bytes that really go out.
 * DeferClose and DrainDeferredCloses share a locked list in which each entry owns a reference on
 * its socket.
 */
#include "Network/PacketOps.h"

#include "Network/PacketizedSocket.h"
#include "Toolbox/Log.h"

namespace Corvath
{

namespace
{
const LogSource kLog{0xA70, "Source/Network/PacketOps"};
} // namespace

NetPacketRef PacketOps::NewPacket(uint16_t id, size_t capacity)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(kHeaderReserve + 2 + std::min(capacity, kMaxImage));
    bytes.resize(kHeaderReserve);
    auto packet = std::make_shared<NetPacket>(std::move(bytes));
    packet->SetCursor(kHeaderReserve);
    packet->WriteUint16(id);
    return packet;
}

bool PacketOps::Finalize(NetPacket& packet)
{
    // Sending one packet to several sockets ends up here once for each, and only the first call
    // may compress it and write the prefix.
    if (packet.IsFinalized())
    {
        return true;
    }
    const size_t image = packet.GetSize();
    if (image < kHeaderReserve + 2 || image > kMaxImage || packet.SharedBlock() != nullptr)
    {
        Log2Write(LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(), "Packet of %u bytes cannot be sent",
                  static_cast<unsigned>(image));
        return false;
    }
    // A compressed form too large for the frame leaves the image as it is; it fits uncompressed. An image
    // its sender compressed already is never compressed a second time.
    const std::span<const uint8_t> bytes = packet.GetBytes();
    const bool compressed = bytes[kHeaderReserve] == 0xFF && bytes[kHeaderReserve + 1] == 0xFF;
    if (image > kCompressAbove && !compressed)
    {
        CompressPacket(packet);
    }
    // The prefix goes out high byte first and does not count itself: with two reserved bytes, an
    // image of 300 bytes stores 298, written as 01 2A.
    const size_t length = packet.GetSize() - kHeaderReserve;
    const size_t end = packet.GetSize();
    packet.SetCursor(0);
    packet.WriteUint8(static_cast<uint8_t>(length >> 8));
    packet.WriteUint8(static_cast<uint8_t>(length));
    packet.SetCursor(end);
    packet.MarkFinalized();
    return true;
}

PacketOps::~PacketOps()
{
    for (PacketizedSocket* socket : m_Deferred)
    {
        socket->Release();
    }
}

void PacketOps::DeferClose(PacketizedSocket& socket)
{
    socket.AddRef();
    const std::lock_guard lock(m_DeferredLock);
    m_Deferred.push_back(&socket);
}

void PacketOps::DrainDeferredCloses()
{
    std::vector<PacketizedSocket*> closed;
    {
        const std::lock_guard lock(m_DeferredLock);
        // Swapped out so that the callbacks run without the lock, and a close deferred meanwhile
        // waits for the next drain.
        closed.swap(m_Deferred);
    }
    for (PacketizedSocket* socket : closed)
    {
        socket->NotifyClosed();
        socket->Release();
    }
}

} // namespace Corvath
