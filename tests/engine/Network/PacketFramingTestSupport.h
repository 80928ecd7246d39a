#pragma once

#include "Network/PacketOps.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Corvath::test
{

using Bytes = std::vector<uint8_t>;

// A packet's image as a sender builds it: two length bytes, the id and `payload` bytes of a pattern.
inline NetPacketRef PatternPacket(uint16_t id, size_t payload, uint8_t seed = 0)
{
    NetPacketRef packet = PacketOps::NewPacket(id, payload);
    for (size_t i = 0; i < payload; ++i)
    {
        packet->WriteUint8(static_cast<uint8_t>(seed + i * 7 + (i >> 8)));
    }
    return packet;
}

inline Bytes BytesOf(const NetPacket& packet)
{
    return Bytes(packet.GetBytes().begin(), packet.GetBytes().end());
}

// The frame a peer would send for `image` in the compressed form, with the size field given.
inline Bytes CompressedFrame(const Bytes& image, uint16_t shiftedSize, const Bytes& trailing = {})
{
    uLongf room = compressBound(static_cast<uLong>(image.size()));
    Bytes stream(room);
    compress2(stream.data(), &room, image.data(), static_cast<uLong>(image.size()), 9);
    stream.resize(room);
    stream.insert(stream.end(), trailing.begin(), trailing.end());
    const size_t length = stream.size() + 4;
    Bytes frame(6 + stream.size());
    frame[0] = static_cast<uint8_t>(length >> 8);
    frame[1] = static_cast<uint8_t>(length);
    frame[2] = 0xFF;
    frame[3] = 0xFF;
    frame[4] = static_cast<uint8_t>(shiftedSize);
    frame[5] = static_cast<uint8_t>(shiftedSize >> 8);
    std::copy(stream.begin(), stream.end(), frame.begin() + 6);
    return frame;
}

} // namespace Corvath::test
