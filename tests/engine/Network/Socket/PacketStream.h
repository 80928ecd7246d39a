#pragma once

#include "Network/PacketOps.h"
#include "Network/Sha1.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace Corvath::test
{

// A seeded stream of packets of 4 to 16,384 bytes (length prefix and id included), so that two ends that
// share the seed agree on what must arrive. One packet in 16 is larger than 256 bytes and goes compressed;
// level-9 deflate costs tens of microseconds a packet, and a game's traffic is mostly small. The payloads
// are a seeded head and a run of one byte: every packet above 256 bytes goes compressed, and level-9 deflate
// stays quick on runs, so that a million packets take seconds.
class PacketStream
{
public:
    static constexpr size_t kSmallest = 4;
    static constexpr size_t kLargest = 16384;

    explicit PacketStream(uint32_t seed) : m_Random(seed) {}

    NetPacketRef Next()
    {
        const bool large = m_Random() % 16 == 0;
        const size_t image =
            large ? std::uniform_int_distribution<size_t>(PacketOps::kCompressAbove + 1, kLargest)(m_Random)
                  : std::uniform_int_distribution<size_t>(kSmallest, PacketOps::kCompressAbove)(m_Random);
        const uint16_t id = static_cast<uint16_t>(m_Random() % 0xFFFF);
        NetPacketRef packet = PacketOps::NewPacket(id, image);
        std::vector<uint8_t> payload(image - 4, static_cast<uint8_t>(m_Random()));
        for (size_t at = 0; at < std::min<size_t>(payload.size(), 16); ++at)
        {
            payload[at] = static_cast<uint8_t>(m_Random());
        }
        packet->WriteBytes(payload);
        return packet;
    }

private:
    std::mt19937 m_Random;
};

// The digest of packet images from the id on, in the order added.
class ImageDigest
{
public:
    ImageDigest() { Sha1Reset(m_Context); }
    void Add(const NetPacket& packet)
    {
        const auto bytes = packet.GetBytes();
        Sha1Input(m_Context, bytes.data() + PacketOps::kHeaderReserve,
                  bytes.size() - PacketOps::kHeaderReserve);
        ++m_Count;
    }
    std::array<uint8_t, kSha1DigestSize> Result()
    {
        std::array<uint8_t, kSha1DigestSize> digest{};
        Sha1Result(m_Context, digest.data());
        return digest;
    }
    uint64_t Count() const { return m_Count; }

private:
    Sha1Context m_Context;
    uint64_t m_Count = 0;
};

} // namespace Corvath::test
