#include "Graphics/ImageHeaderSize.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace Corvath
{

namespace
{
constexpr size_t kGifHeader = 6;
constexpr size_t kGifScreenDescriptor = 7;
constexpr uint8_t kGifExtension = 0x21;
constexpr uint8_t kGifImage = 0x2C;
// Radiance headers are a few lines; a file whose header runs longer is not read.
constexpr size_t kMaxHdrHeader = 4096;

uint32_t Little16(const std::span<const std::byte> bytes, const size_t at)
{
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8;
}

// Past a chain of sub-blocks, each a length byte and that many bytes, ended by a zero length.
std::optional<size_t> SkipSubBlocks(const std::span<const std::byte> bytes, size_t at)
{
    while (at < bytes.size())
    {
        const auto length = static_cast<size_t>(bytes[at]);
        ++at;
        if (length == 0)
        {
            return at;
        }
        at += length;
    }
    return std::nullopt;
}

// One number of a resolution line, its sign and axis before it ("-Y 480"); the axis letter is given back.
std::optional<uint32_t> ReadAxis(std::string_view& line, char& axis)
{
    if (line.size() < 3 || (line[0] != '-' && line[0] != '+') || (line[1] != 'X' && line[1] != 'Y') ||
        line[2] != ' ')
    {
        return std::nullopt;
    }
    axis = line[1];
    line.remove_prefix(3);
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
    if (error != std::errc{})
    {
        return std::nullopt;
    }
    line.remove_prefix(static_cast<size_t>(end - line.data()));
    return value;
}
} // namespace

std::optional<SImageSize> ReadGifSize(const std::span<const std::byte> bytes)
{
    size_t at = kGifHeader + kGifScreenDescriptor;
    if (bytes.size() < at)
    {
        return std::nullopt;
    }
    const auto flags = static_cast<uint8_t>(bytes[kGifHeader + 4]);
    if ((flags & 0x80) != 0)
    {
        at += size_t{3} << ((flags & 0x07) + 1); // the global colour table
    }
    // Each extension is at least three bytes long, so the walk ends within the file.
    while (at < bytes.size())
    {
        const auto block = static_cast<uint8_t>(bytes[at]);
        if (block == kGifImage)
        {
            if (bytes.size() < at + 9)
            {
                return std::nullopt;
            }
            return SImageSize{Little16(bytes, at + 5), Little16(bytes, at + 7)};
        }
        if (block != kGifExtension || at + 2 >= bytes.size())
        {
            return std::nullopt;
        }
        const std::optional<size_t> next = SkipSubBlocks(bytes, at + 2);
        if (!next)
        {
            return std::nullopt;
        }
        at = *next;
    }
    return std::nullopt;
}

std::optional<SImageSize> ReadHdrSize(const std::span<const std::byte> bytes)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()),
                                std::min(bytes.size(), kMaxHdrHeader));
    // The header ends with an empty line; the resolution line follows it.
    const size_t blank = text.find("\n\n");
    if (blank == std::string_view::npos)
    {
        return std::nullopt;
    }
    std::string_view line = text.substr(blank + 2);
    line = line.substr(0, line.find('\n'));
    char firstAxis = 0;
    char secondAxis = 0;
    const std::optional<uint32_t> first = ReadAxis(line, firstAxis);
    if (!first || line.empty() || line[0] != ' ')
    {
        return std::nullopt;
    }
    line.remove_prefix(1);
    const std::optional<uint32_t> second = ReadAxis(line, secondAxis);
    if (!second || firstAxis == secondAxis)
    {
        return std::nullopt;
    }
    return firstAxis == 'Y' ? SImageSize{*second, *first} : SImageSize{*first, *second};
}

} // namespace Corvath
