/*
 * Checks the sizes and format fields of a sound image against its real byte count, without
 * decoding samples. IsSoundImageReadable picks the WAVE or AU check by the leading tags and
 * refuses anything else. The WAVE check walks chunks until the data chunk, which must come after a
 * playable format; the AU check needs only its fixed header.
 */
#include "SoundImageCheck.h"

#include <cstring>

namespace Corvath
{

namespace
{
constexpr size_t kChunkHeaderBytes = 8;
constexpr size_t kWaveFormatBytes = 16;
constexpr size_t kAuHeaderBytes = 24;
constexpr uint16_t kPcm = 1;
constexpr uint32_t kHighestRate = 192000;
// AU encodings ALUT reads: 8-bit mu-law, 8-bit and 16-bit linear, 8-bit A-law.
constexpr uint32_t kAuMuLaw = 1;
constexpr uint32_t kAuLinear8 = 2;
constexpr uint32_t kAuLinear16 = 3;
constexpr uint32_t kAuALaw = 27;

uint16_t Little16(const uint8_t* at)
{
    return static_cast<uint16_t>(at[0] | at[1] << 8);
}

uint32_t Little32(const uint8_t* at)
{
    // Each byte is widened to unsigned before the shift, because a byte of 0x80 or more shifted by
    // 24 would not fit a signed int.
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
           static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

uint32_t Big32(const uint8_t* at)
{
    return static_cast<uint32_t>(at[0]) << 24 | static_cast<uint32_t>(at[1]) << 16 |
           static_cast<uint32_t>(at[2]) << 8 | static_cast<uint32_t>(at[3]);
}

bool IsTag(const uint8_t* at, const char* tag)
{
    return std::memcmp(at, tag, 4) == 0;
}

struct SWaveFormat
{
    uint16_t encoding = 0;
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t bits = 0;
};

bool IsPlayableFormat(const SWaveFormat& format)
{
    return format.encoding == kPcm && (format.channels == 1 || format.channels == 2) && format.rate != 0 &&
           format.rate <= kHighestRate && (format.bits == 8 || format.bits == 16);
}

// The chunks are walked as a reader that does not know pad bytes walks them, so every chunk before the data
// has an even length.
bool IsWaveReadable(const uint8_t* bytes, size_t size)
{
    // Skips the RIFF tag, the RIFF size and the WAVE tag. The caller has checked for these 12
    // bytes, so size - at cannot wrap below zero.
    size_t at = 12;
    bool haveFormat = false;
    SWaveFormat format;
    while (size - at >= kChunkHeaderBytes)
    {
        const uint8_t* const chunk = bytes + at;
        const uint32_t length = Little32(chunk + 4);
        const size_t left = size - at - kChunkHeaderBytes;
        if (length > left)
        {
            return false;
        }
        if (IsTag(chunk, "data"))
        {
            // A 16-bit stereo frame is 2 * 2 = 4 bytes, so a data length of 10 is refused. Without
            // a format chunk frameBytes is 0, and testing haveFormat first keeps the remainder
            // from dividing by zero.
            const uint32_t frameBytes = format.channels * (format.bits / 8u);
            return haveFormat && length != 0 && length % frameBytes == 0;
        }
        if (length % 2 != 0)
        {
            return false;
        }
        if (IsTag(chunk, "fmt "))
        {
            if (haveFormat || length < kWaveFormatBytes)
            {
                return false;
            }
            const uint8_t* const fields = chunk + kChunkHeaderBytes;
            // The byte rate and block alignment, at offsets 8 to 13, are skipped; the frame size
            // is worked out from channels and bits instead.
            format = SWaveFormat{Little16(fields), Little16(fields + 2), Little32(fields + 4),
                                 Little16(fields + 14)};
            if (!IsPlayableFormat(format))
            {
                return false;
            }
            haveFormat = true;
        }
        // The length was checked against what is left, so at never passes size.
        at += kChunkHeaderBytes + length;
    }
    return false;
}

bool IsAuReadable(const uint8_t* bytes, size_t size)
{
    if (size < kAuHeaderBytes)
    {
        return false;
    }
    const uint32_t dataOffset = Big32(bytes + 4);
    const uint32_t dataSize = Big32(bytes + 8);
    const uint32_t encoding = Big32(bytes + 12);
    const uint32_t rate = Big32(bytes + 16);
    const uint32_t channels = Big32(bytes + 20);
    const bool knownEncoding =
        encoding == kAuMuLaw || encoding == kAuLinear8 || encoding == kAuLinear16 || encoding == kAuALaw;
    const size_t sampleBytes = encoding == kAuLinear16 ? 2 : 1;
    // The offset is compared with size before it is subtracted, so the difference cannot wrap.
    // With 100 bytes and an offset of 24, up to 76 bytes of data are accepted.
    return knownEncoding && (channels == 1 || channels == 2) && rate != 0 && rate <= kHighestRate &&
           dataOffset >= kAuHeaderBytes && dataOffset <= size && dataSize != 0 &&
           dataSize <= size - dataOffset && dataSize % (sampleBytes * channels) == 0;
}
} // namespace

bool IsSoundImageReadable(const uint8_t* bytes, size_t size)
{
    if (size >= 12 && IsTag(bytes, "RIFF") && IsTag(bytes + 8, "WAVE"))
    {
        return IsWaveReadable(bytes, size);
    }
    if (size >= 4 && IsTag(bytes, ".snd"))
    {
        return IsAuReadable(bytes, size);
    }
    return false;
}

} // namespace Corvath
