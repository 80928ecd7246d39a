/*
 * Converts text between UTF-8 and UTF-16, one code point at a time. Malformed input never stops a
 * conversion: the bad part becomes U+FFFD and decoding goes on. Utf16FromUtf8 decodes with
 * DecodeCodePoint, which takes its limits from DescribeLead, and writes with AppendUtf16;
 * Utf8FromUtf16 joins surrogate pairs itself and writes with AppendUtf8.
 */
#include "TextEncoding.h"

#include <cstdint>
#include <optional>

namespace platform
{

namespace
{
constexpr char32_t kReplacementCharacter = 0xFFFD;

struct Utf8Lead
{
    int continuationBytes;
    char32_t initialBits;
    // The allowed range of the second byte: narrower than 80..BF after some leads, which rules out
    // overlong forms, surrogates and values above U+10FFFF.
    unsigned char secondMin;
    unsigned char secondMax;
};

// Nothing for a byte that cannot begin a sequence.
std::optional<Utf8Lead> DescribeLead(unsigned char byte)
{
    if (byte < 0x80)
    {
        return Utf8Lead{0, byte, 0, 0};
    }
    // C0 and C1 are left out because they could only encode values below 0x80, which take one
    // byte.
    if (byte >= 0xC2 && byte <= 0xDF)
    {
        return Utf8Lead{1, byte & 0x1Fu, 0x80, 0xBF};
    }
    if (byte >= 0xE0 && byte <= 0xEF)
    {
        // E0 A0 starts at U+0800, the first value that needs three bytes; ED 9F ends at U+D7FF,
        // just below the surrogates.
        return Utf8Lead{2, byte & 0x0Fu, static_cast<unsigned char>(byte == 0xE0 ? 0xA0 : 0x80),
                        static_cast<unsigned char>(byte == 0xED ? 0x9F : 0xBF)};
    }
    if (byte >= 0xF0 && byte <= 0xF4)
    {
        // F0 90 starts at U+10000 and F4 8F ends at U+10FFFF.
        return Utf8Lead{3, byte & 0x07u, static_cast<unsigned char>(byte == 0xF0 ? 0x90 : 0x80),
                        static_cast<unsigned char>(byte == 0xF4 ? 0x8F : 0xBF)};
    }
    return std::nullopt;
}

// Decodes one code point at `position` and moves past it; a malformed part gives U+FFFD.
char32_t DecodeCodePoint(std::string_view utf8, size_t& position)
{
    // The caller must make sure that `position` is inside the text. This byte is consumed even
    // when it is bad, so decoding always advances.
    const auto first = static_cast<unsigned char>(utf8[position++]);
    const std::optional<Utf8Lead> lead = DescribeLead(first);
    if (!lead)
    {
        return kReplacementCharacter;
    }
    char32_t codePoint = lead->initialBits;
    for (int index = 0; index < lead->continuationBytes; ++index)
    {
        if (position == utf8.size())
        {
            return kReplacementCharacter;
        }
        const auto byte = static_cast<unsigned char>(utf8[position]);
        const unsigned char min = index == 0 ? lead->secondMin : 0x80;
        const unsigned char max = index == 0 ? lead->secondMax : 0xBF;
        if (byte < min || byte > max)
        {
            // The offending byte is not consumed, since it may begin the next character: E2 82 41
            // gives one U+FFFD and then 'A'.
            return kReplacementCharacter;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (byte & 0x3Fu);
        ++position;
    }
    return codePoint;
}

void AppendUtf16(char32_t codePoint, std::u16string& utf16)
{
    if (codePoint < 0x10000)
    {
        utf16 += static_cast<char16_t>(codePoint);
        return;
    }
    // The 20-bit offset is split into two halves of ten bits: U+1F600 has offset 0xF600, which
    // gives 0xD83D and 0xDE00.
    const char32_t offset = codePoint - 0x10000;
    utf16 += static_cast<char16_t>(0xD800 + (offset >> 10));
    utf16 += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
}

void AppendUtf8(char32_t codePoint, std::string& utf8)
{
    if (codePoint < 0x80)
    {
        utf8 += static_cast<char>(codePoint);
    }
    else if (codePoint < 0x800)
    {
        utf8 += static_cast<char>(0xC0 | (codePoint >> 6));
        utf8 += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else if (codePoint < 0x10000)
    {
        // U+20AC becomes E2 82 AC.
        utf8 += static_cast<char>(0xE0 | (codePoint >> 12));
        utf8 += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else
    {
        utf8 += static_cast<char>(0xF0 | (codePoint >> 18));
        utf8 += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        utf8 += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
} // namespace

std::u16string Utf16FromUtf8(std::string_view utf8)
{
    std::u16string utf16;
    size_t position = 0;
    while (position < utf8.size())
    {
        AppendUtf16(DecodeCodePoint(utf8, position), utf16);
    }
    return utf16;
}

std::string Utf8FromUtf16(std::u16string_view utf16)
{
    std::string utf8;
    for (size_t index = 0; index < utf16.size(); ++index)
    {
        const char16_t unit = utf16[index];
        if (IsHighSurrogate(unit) && index + 1 < utf16.size() && IsLowSurrogate(utf16[index + 1]))
        {
            const char16_t low = utf16[++index];
            // Undoes the split in AppendUtf16: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 =
            // 0x1F600.
            AppendUtf8(0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00), utf8);
        }
        else if (IsHighSurrogate(unit) || IsLowSurrogate(unit))
        {
            // A surrogate without its partner has no valid UTF-8 form. Only this unit is replaced;
            // the next one is read afresh.
            AppendUtf8(kReplacementCharacter, utf8);
        }
        else
        {
            AppendUtf8(unit, utf8);
        }
    }
    return utf8;
}

} // namespace platform
