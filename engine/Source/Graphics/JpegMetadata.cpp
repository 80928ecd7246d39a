#include "Graphics/JpegMetadata.h"

#include <cstdint>

namespace Corvath
{

namespace
{
constexpr uint8_t kMarkerStart = 0xFF;
constexpr uint8_t kStuffedZero = 0x00;
constexpr uint8_t kTemporary = 0x01;
constexpr uint8_t kFirstRestart = 0xD0;
constexpr uint8_t kLastRestart = 0xD7;
constexpr uint8_t kStartOfImage = 0xD8;
constexpr uint8_t kEndOfImage = 0xD9;
constexpr uint8_t kStartOfScan = 0xDA;
constexpr uint8_t kFirstApplication = 0xE0;
constexpr uint8_t kJfif = 0xE0;
constexpr uint8_t kAdobe = 0xEE;
constexpr uint8_t kLastApplication = 0xEF;
constexpr uint8_t kComment = 0xFE;
constexpr size_t kMarkerSize = 2;
constexpr size_t kLengthSize = 2;

uint8_t ByteAt(const std::span<const std::byte> bytes, const size_t offset)
{
    return std::to_integer<uint8_t>(bytes[offset]);
}

bool IsRestart(const uint8_t marker)
{
    return marker >= kFirstRestart && marker <= kLastRestart;
}

bool StandsAlone(const uint8_t marker)
{
    return marker == kTemporary || IsRestart(marker);
}

bool IsMetadata(const uint8_t marker)
{
    const bool application = marker >= kFirstApplication && marker <= kLastApplication;
    return marker == kComment || (application && marker != kJfif && marker != kAdobe);
}

// Where the entropy-coded data that starts at the offset ends: at the next marker, or at the end of the
// bytes. Stuffed zeros and restart markers belong to the data.
size_t EndOfScanData(const std::span<const std::byte> bytes, size_t offset)
{
    for (; offset + 1 < bytes.size(); ++offset)
    {
        const uint8_t next = ByteAt(bytes, offset + 1);
        if (ByteAt(bytes, offset) == kMarkerStart && next != kStuffedZero && !IsRestart(next))
        {
            return offset;
        }
    }
    return bytes.size();
}

void Append(std::vector<std::byte>& kept, const std::span<const std::byte> bytes, const size_t begin,
            const size_t end)
{
    kept.insert(kept.end(), bytes.begin() + static_cast<std::ptrdiff_t>(begin),
                bytes.begin() + static_cast<std::ptrdiff_t>(end));
}

// Where the marker that starts at the offset has its code byte's 0xFF, past any fill bytes; none when the
// offset holds no whole marker.
std::optional<size_t> FindMarker(const std::span<const std::byte> bytes, const size_t offset)
{
    if (ByteAt(bytes, offset) != kMarkerStart)
    {
        return std::nullopt;
    }
    size_t markerAt = offset;
    while (markerAt + 1 < bytes.size() && ByteAt(bytes, markerAt + 1) == kMarkerStart)
    {
        ++markerAt;
    }
    const bool whole = markerAt + 1 < bytes.size() && ByteAt(bytes, markerAt + 1) != kStuffedZero;
    return whole ? std::optional(markerAt) : std::nullopt;
}

// Just past the segment whose length field follows the marker at the offset; none when it does not fit.
std::optional<size_t> SegmentEnd(const std::span<const std::byte> bytes, const size_t markerAt)
{
    const size_t lengthAt = markerAt + kMarkerSize;
    if (bytes.size() - lengthAt < kLengthSize)
    {
        return std::nullopt;
    }
    const size_t length = size_t{ByteAt(bytes, lengthAt)} << 8 | ByteAt(bytes, lengthAt + 1);
    if (length < kLengthSize || length > bytes.size() - lengthAt)
    {
        return std::nullopt;
    }
    return lengthAt + length;
}
} // namespace

std::optional<std::vector<std::byte>> WithoutJpegMetadata(const std::span<const std::byte> bytes)
{
    if (bytes.size() < kMarkerSize || ByteAt(bytes, 0) != kMarkerStart || ByteAt(bytes, 1) != kStartOfImage)
    {
        return std::nullopt;
    }
    std::vector<std::byte> kept(bytes.begin(), bytes.begin() + kMarkerSize);
    kept.reserve(bytes.size());
    // Each pass moves on by a marker at least, so the walk ends.
    for (size_t offset = kMarkerSize; offset < bytes.size();)
    {
        const std::optional<size_t> markerAt = FindMarker(bytes, offset);
        if (!markerAt)
        {
            return std::nullopt;
        }
        const uint8_t marker = ByteAt(bytes, *markerAt + 1);
        if (marker == kEndOfImage)
        {
            Append(kept, bytes, *markerAt, *markerAt + kMarkerSize);
            return kept;
        }
        const std::optional<size_t> end =
            StandsAlone(marker) ? std::optional(*markerAt + kMarkerSize) : SegmentEnd(bytes, *markerAt);
        if (!end)
        {
            return std::nullopt;
        }
        offset = marker == kStartOfScan ? EndOfScanData(bytes, *end) : *end;
        if (!IsMetadata(marker))
        {
            Append(kept, bytes, *markerAt, offset);
        }
    }
    return kept;
}

} // namespace Corvath
