#include "Network/PacketOps.h"

#include <zlib.h>

namespace Corvath
{

namespace
{
// The compressed form's header: the length prefix, the marker id and the image size shifted right by 8.
constexpr size_t kCompressedHeader = 6;
} // namespace

bool CompressPacket(NetPacket& packet)
{
    const std::span<const uint8_t> image = packet.GetBytes();
    uLongf room = compressBound(static_cast<uLong>(image.size()));
    std::vector<uint8_t> compressed(kCompressedHeader + room);
    if (compress2(compressed.data() + kCompressedHeader, &room, image.data(),
                  static_cast<uLong>(image.size()), 9) != Z_OK ||
        kCompressedHeader + room - PacketOps::kHeaderReserve > PacketOps::kMaxFrameLength)
    {
        return false;
    }
    const size_t shifted = image.size() >> 8;
    compressed[2] = 0xFF;
    compressed[3] = 0xFF;
    compressed[4] = static_cast<uint8_t>(shifted);
    compressed[5] = static_cast<uint8_t>(shifted >> 8);
    compressed.resize(kCompressedHeader + room);
    const size_t end = compressed.size();
    packet.Replace(std::move(compressed), end);
    return true;
}

bool DecompressPacket(NetPacket& packet)
{
    const std::span<const uint8_t> image = packet.GetBytes();
    if (image.size() < kCompressedHeader)
    {
        return false;
    }
    // The peer's size field is only a hint: the buffer never passes the cap whatever it says.
    const size_t shifted = image[4] | (size_t{image[5]} << 8);
    std::vector<uint8_t> inflated(std::min((shifted + 2) * 256, PacketOps::kMaxImage));
    uLongf produced = static_cast<uLongf>(inflated.size());
    uLong consumed = static_cast<uLong>(image.size() - kCompressedHeader);
    if (uncompress2(inflated.data(), &produced, image.data() + kCompressedHeader, &consumed) != Z_OK ||
        consumed != image.size() - kCompressedHeader || produced < PacketOps::kHeaderReserve + 2)
    {
        return false;
    }
    if (inflated[2] == 0xFF && inflated[3] == 0xFF)
    {
        return false; // a compressed image is never compressed again
    }
    inflated.resize(produced);
    packet.Replace(std::move(inflated), PacketOps::kHeaderReserve);
    return true;
}

} // namespace Corvath
