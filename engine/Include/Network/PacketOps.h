#pragma once

#include "Network/NetPacket.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Corvath
{

class PacketizedSocket;

// Packets are shared by every send and queue that holds them; the last holder frees them.
using NetPacketRef = std::shared_ptr<NetPacket>;

// The stream framing of every TCP connection: a big-endian 16-bit length of what follows, the 16-bit
// little-endian id and the payload. An image (the length bytes, the id and the payload) above 256 bytes
// travels compressed, as the id 0xFFFF, the image size shifted right by 8 and a zlib stream of the image.
// Also keeps the packetized sockets whose close notice waits for the main thread.
class PacketOps
{
public:
    // Bytes before the id, where the length goes.
    static constexpr size_t kHeaderReserve = 2;
    // Images larger than this are compressed.
    static constexpr size_t kCompressAbove = 256;
    static constexpr uint16_t kCompressedId = 0xFFFF;
    // What a 16-bit length prefix carries.
    static constexpr size_t kMaxFrameLength = 65535;
    // The largest image a packet may have, compressed or not; an inflated image never exceeds it.
    static constexpr size_t kMaxImage = size_t{64} * 1024;

    // A packet with room for the length prefix and the id written; `capacity` is the payload expected.
    static NetPacketRef NewPacket(uint16_t id, size_t capacity = 0);
    // Compresses a large image and writes the length prefix, once. False, with a log line, for a packet
    // whose image is larger than kMaxImage or that shares a receive block.
    static bool Finalize(NetPacket& packet);

    PacketOps() = default;
    // Sockets still waiting for their close notice are let go without it.
    ~PacketOps();
    PacketOps(const PacketOps&) = delete;
    PacketOps& operator=(const PacketOps&) = delete;

    // The socket's close notice runs on the next drain; the list keeps a reference on it.
    void DeferClose(PacketizedSocket& socket);
    // Main thread, once per frame: every deferred close notice runs.
    void DrainDeferredCloses();

private:
    std::mutex m_DeferredLock;
    std::vector<PacketizedSocket*> m_Deferred;
};

// Inflates a compressed image in place: the packet becomes the inflated image with its cursor on the id.
// False for a stream that does not inflate completely into kMaxImage bytes, leaves bytes behind, gives
// fewer than 4 bytes or holds the compressed id again.
bool DecompressPacket(NetPacket& packet);
// Deflates the image (level 9) into the compressed form; false, leaving the packet, when that form would
// not fit the frame.
bool CompressPacket(NetPacket& packet);

} // namespace Corvath
