/*
 * Turns the bytes of a DDS file into the separate mip levels of a 32-bit volume. The header is
 * checked first, and the checks fill an SLayout with the sides, the level count and whether alpha
 * is unused. From that layout the shape of each level is worked out and the total compared with
 * the bytes present, and only then are pixels copied. A failed check hands back its reason as
 * text, which is logged once before the empty result is returned.
 */
#include "Graphics/DdsVolumeReader.h"

#include "Toolbox/Log.h"

#include <algorithm>
#include <bit>

namespace Corvath
{

namespace
{
const LogSource kLog{0xA47, "Source/Graphics/DdsVolumeReader"};

constexpr uint32_t kMagic = 0x20534444; // "DDS "
constexpr size_t kHeaderStart = 4;
constexpr uint32_t kHeaderSize = 124;
constexpr uint32_t kPixelFormatSize = 32;
constexpr size_t kPixelsStart = kHeaderStart + kHeaderSize;

// Byte offsets within the header, which follows the magic.
constexpr size_t kSizeField = 0;
constexpr size_t kFlagsField = 4;
constexpr size_t kHeightField = 8;
constexpr size_t kWidthField = 12;
constexpr size_t kPitchField = 16;
constexpr size_t kDepthField = 20;
constexpr size_t kMipCountField = 24;
constexpr size_t kPixelFormatSizeField = 72;
constexpr size_t kPixelFormatFlagsField = 76;
constexpr size_t kBitCountField = 84;
constexpr size_t kRedMaskField = 88;
constexpr size_t kGreenMaskField = 92;
constexpr size_t kBlueMaskField = 96;
constexpr size_t kAlphaMaskField = 100;
constexpr size_t kCaps2Field = 108;

constexpr uint32_t kFlagPitch = 0x8;
constexpr uint32_t kFlagMipCount = 0x20000;
constexpr uint32_t kFlagDepth = 0x800000;
constexpr uint32_t kCaps2Volume = 0x200000;
constexpr uint32_t kPixelAlpha = 0x1;
constexpr uint32_t kPixelFourCC = 0x4;
constexpr uint32_t kPixelRgb = 0x40;
constexpr uint32_t kBytesPerPixel = 4;
constexpr std::byte kOpaque{0xFF};

uint32_t ReadUInt(const std::span<const std::byte> bytes, const size_t offset)
{
    // Puts the lowest byte first whatever the byte order of the machine, and needs no alignment:
    // the bytes 44 44 53 20 give 0x20534444, which is kMagic. The caller makes sure that four
    // bytes are there.
    return std::to_integer<uint32_t>(bytes[offset]) | std::to_integer<uint32_t>(bytes[offset + 1]) << 8 |
           std::to_integer<uint32_t>(bytes[offset + 2]) << 16 |
           std::to_integer<uint32_t>(bytes[offset + 3]) << 24;
}

// Valid only once the file is known to hold kPixelsStart (128) bytes, which CheckHeader tests
// before its first use.
uint32_t HeaderField(const std::span<const std::byte> file, const size_t field)
{
    return ReadUInt(file, kHeaderStart + field);
}

void Refuse(const char* const reason)
{
    Log2Write(LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(), "Volume texture file refused: %s", reason);
}

// What the header checks pass on to the pixel copy; complete only when CheckHeader returns null.
struct SLayout
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t depth = 0;
    uint32_t levels = 0;
    bool opaque = false;
};

// Null for an uncompressed 32-bit format with red, green and blue in the bytes of A8R8G8B8; opaque tells
// whether the fourth byte is unused.
const char* CheckPixelFormat(const std::span<const std::byte> file, bool& opaque)
{
    const uint32_t pixelFlags = HeaderField(file, kPixelFormatFlagsField);
    // Stored lowest byte first, these masks mean blue, green, red in bytes 0, 1 and 2 of a pixel,
    // the order SVolumeLevel promises, so pixels can be copied without swapping.
    const bool isBgr32 =
        (pixelFlags & kPixelRgb) != 0 && (pixelFlags & kPixelFourCC) == 0 &&
        HeaderField(file, kBitCountField) == 32 && HeaderField(file, kRedMaskField) == 0x00FF0000 &&
        HeaderField(file, kGreenMaskField) == 0x0000FF00 && HeaderField(file, kBlueMaskField) == 0x000000FF;
    opaque = (pixelFlags & kPixelAlpha) == 0;
    // The alpha mask counts only when the file says it has alpha; otherwise FillPixels overwrites
    // that byte.
    const bool alphaInTopByte = opaque || HeaderField(file, kAlphaMaskField) == 0xFF000000;
    return isBgr32 && alphaInTopByte ? nullptr : "not A8R8G8B8 or X8R8G8B8";
}

// Null for sides within the limit, packed rows and a level count that the sides allow.
const char* CheckSizes(const std::span<const std::byte> file, const uint32_t flags, SLayout& layout)
{
    layout.width = HeaderField(file, kWidthField);
    layout.height = HeaderField(file, kHeightField);
    layout.depth = HeaderField(file, kDepthField);
    const auto fits = [](const uint32_t side) { return side != 0 && side <= kMaxVolumeSide; };
    if (!fits(layout.width) || !fits(layout.height) || !fits(layout.depth))
    {
        return "unusable size";
    }
    // The pitch field is compared only when its flag marks it as set. A width of 5 must give 20,
    // as the copy assumes rows without gaps.
    if ((flags & kFlagPitch) != 0 && HeaderField(file, kPitchField) != layout.width * kBytesPerPixel)
    {
        return "rows with padding";
    }
    // The longest side decides how many halvings reach 1: for 256 x 64 x 4, bit_width(256) is 9,
    // the levels 256, 128 and so on down to 1.
    const auto chain =
        static_cast<uint32_t>(std::bit_width(std::max({layout.width, layout.height, layout.depth})));
    const uint32_t mipCount = (flags & kFlagMipCount) != 0 ? HeaderField(file, kMipCountField) : 0;
    // A missing or zero count means the top level alone, so there is always at least one level.
    layout.levels = mipCount == 0 ? 1 : mipCount;
    return layout.levels <= chain ? nullptr : "more levels than the size allows";
}

// Null when the header describes an uncompressed 32-bit volume of a sane size.
const char* CheckHeader(const std::span<const std::byte> file, SLayout& layout)
{
    // The length test comes first, as it keeps every header read below within the file.
    if (file.size() < kPixelsStart || ReadUInt(file, 0) != kMagic)
    {
        return "not a DDS file";
    }
    if (HeaderField(file, kSizeField) != kHeaderSize ||
        HeaderField(file, kPixelFormatSizeField) != kPixelFormatSize)
    {
        return "damaged header";
    }
    const uint32_t flags = HeaderField(file, kFlagsField);
    if ((flags & kFlagDepth) == 0 || (HeaderField(file, kCaps2Field) & kCaps2Volume) == 0)
    {
        return "not a volume texture";
    }
    if (const char* const problem = CheckPixelFormat(file, layout.opaque))
    {
        return problem;
    }
    return CheckSizes(file, flags, layout);
}

// The sides of a level, without its pixels.
SVolumeLevel LevelShape(const SLayout& layout, const uint32_t level)
{
    // Shorter sides reach 1 early and stay there: 8 x 2 x 1 at level 2 is 2 x 1 x 1, where a plain
    // shift would give 0 for the height.
    return {std::max(layout.width >> level, 1u),
            std::max(layout.height >> level, 1u),
            std::max(layout.depth >> level, 1u),
            {}};
}

uint64_t ByteCount(const SVolumeLevel& level)
{
    // Widened before multiplying. The largest level, 512 cubed, takes 536870912 bytes.
    return uint64_t{level.m_Width} * level.m_Height * level.m_Depth * kBytesPerPixel;
}

void FillPixels(SVolumeLevel& level, const std::span<const std::byte> pixels, const bool opaque)
{
    level.m_Pixels.assign(pixels.begin(), pixels.end());
    if (opaque)
    {
        // Alpha is the last of the four bytes, so the walk touches bytes 3, 7, 11 and so on.
        for (size_t alpha = 3; alpha < level.m_Pixels.size(); alpha += kBytesPerPixel)
        {
            level.m_Pixels[alpha] = kOpaque;
        }
    }
}
} // namespace

std::optional<SDdsVolume> ReadDdsVolume(const std::span<const std::byte> file)
{
    SLayout layout;
    if (const char* const problem = CheckHeader(file, layout))
    {
        Refuse(problem);
        return std::nullopt;
    }
    SDdsVolume volume;
    uint64_t needed = 0;
    // Only shapes are stored in this pass, so no pixel memory is taken for sizes the file merely
    // claims.
    for (uint32_t level = 0; level < layout.levels; ++level)
    {
        volume.m_Levels.push_back(LevelShape(layout, level));
        needed += ByteCount(volume.m_Levels.back());
    }
    // The subtraction cannot wrap, as CheckHeader has refused files shorter than kPixelsStart. A 4
    // x 4 x 4 volume with 3 levels needs 256 + 32 + 4 = 292 bytes, so a file of 420; bytes beyond
    // that are ignored.
    if (needed > file.size() - kPixelsStart)
    {
        Refuse("pixels missing");
        return std::nullopt;
    }
    // Levels follow each other without gaps, largest first, so each starts where the one before
    // ended. The total checked above keeps every subspan inside the file.
    size_t offset = kPixelsStart;
    for (SVolumeLevel& level : volume.m_Levels)
    {
        const auto bytes = static_cast<size_t>(ByteCount(level));
        FillPixels(level, file.subspan(offset, bytes), layout.opaque);
        offset += bytes;
    }
    return volume;
}

} // namespace Corvath
