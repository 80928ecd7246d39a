/*
 * Walks the chunks of a PNG held in memory without decoding it. HasSoundPngChunks compares the
 * signature, then steps from chunk to chunk by the stored lengths, with the small helpers reading
 * and matching the fields. Nothing outside the span is read, because each length is checked
 * against what remains before the offset moves.
 */
#include "Graphics/PngChunkCheck.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace Corvath
{

namespace
{
constexpr std::array<uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kChunkOverhead = 12; // length, type and CRC
constexpr uint32_t kHeaderLength = 13;
constexpr uint32_t kMaxChunkLength = 0x7FFFFFFF;

uint32_t ReadBigEndian(const std::span<const std::byte> bytes, const size_t offset)
{
    return std::to_integer<uint32_t>(bytes[offset]) << 24 |
           std::to_integer<uint32_t>(bytes[offset + 1]) << 16 |
           std::to_integer<uint32_t>(bytes[offset + 2]) << 8 | std::to_integer<uint32_t>(bytes[offset + 3]);
}

bool IsChunkType(const std::span<const std::byte> type)
{
    return std::all_of(type.begin(), type.end(),
                       [](const std::byte b)
                       {
                           const auto c = std::to_integer<uint8_t>(b);
                           return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
                       });
}

// Compares four bytes without a terminator, so type must hold at least four.
bool IsType(const std::span<const std::byte> type, const char* const name)
{
    return std::memcmp(type.data(), name, 4) == 0;
}
} // namespace

bool HasSoundPngChunks(const std::span<const std::byte> bytes)
{
    if (bytes.size() < kSignature.size() ||
        std::memcmp(bytes.data(), kSignature.data(), kSignature.size()) != 0)
    {
        return false;
    }
    size_t offset = kSignature.size();
    bool first = true;
    // Each pass moves at least kChunkOverhead bytes on, so the walk ends.
    while (bytes.size() - offset >= kChunkOverhead)
    {
        const uint32_t length = ReadBigEndian(bytes, offset);
        const std::span<const std::byte> type = bytes.subspan(offset + 4, 4);
        // The loop condition keeps the subtraction from wrapping. With 30 bytes left, a length of
        // 18 fits and 19 fails. The first test makes IHDR both required at the start and refused
        // later.
        if (length > kMaxChunkLength || length > bytes.size() - offset - kChunkOverhead ||
            !IsChunkType(type) || first != IsType(type, "IHDR") || (first && length != kHeaderLength))
        {
            return false;
        }
        if (IsType(type, "IEND"))
        {
            // Bytes after IEND are not looked at.
            return true;
        }
        // After the signature and a 13-byte IHDR this gives 8 + 12 + 13 = 33.
        offset += kChunkOverhead + length;
        first = false;
    }
    return false;
}

} // namespace Corvath
