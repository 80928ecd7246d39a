/*
 * Converts a wide file name to UTF-8, one wchar_t at a time, replacing values that are no code
 * point before they are encoded.
 */
#include "Graphics/WideFileName.h"

#include <cstdint>

namespace Corvath
{

namespace
{
constexpr char32_t kReplacementCharacter = 0xFFFD;

bool IsCodePoint(const char32_t value)
{
    return value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
}

void AppendByte(std::string& text, const uint32_t value)
{
    text.push_back(static_cast<char>(static_cast<uint8_t>(value)));
}

// Expects a valid code point, which the caller ensures. The first byte marks the length and each
// later byte carries six bits: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
void AppendUtf8(std::string& text, const char32_t codePoint)
{
    if (codePoint < 0x80)
    {
        AppendByte(text, codePoint);
    }
    else if (codePoint < 0x800)
    {
        AppendByte(text, 0xC0 | (codePoint >> 6));
        AppendByte(text, 0x80 | (codePoint & 0x3F));
    }
    else if (codePoint < 0x10000)
    {
        AppendByte(text, 0xE0 | (codePoint >> 12));
        AppendByte(text, 0x80 | ((codePoint >> 6) & 0x3F));
        AppendByte(text, 0x80 | (codePoint & 0x3F));
    }
    else
    {
        AppendByte(text, 0xF0 | (codePoint >> 18));
        AppendByte(text, 0x80 | ((codePoint >> 12) & 0x3F));
        AppendByte(text, 0x80 | ((codePoint >> 6) & 0x3F));
        AppendByte(text, 0x80 | (codePoint & 0x3F));
    }
}
} // namespace

std::string Utf8FromWideFileName(const std::wstring& fileName)
{
    std::string path;
    path.reserve(fileName.size());
    for (const wchar_t character : fileName)
    {
        // Values are not combined, so a surrogate pair becomes two replacement characters.
        const auto value = static_cast<char32_t>(character);
        AppendUtf8(path, IsCodePoint(value) ? value : kReplacementCharacter);
    }
    return path;
}

} // namespace Corvath
