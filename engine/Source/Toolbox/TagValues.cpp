/*
 * Finds "key = value" lines in a text and turns the values into numbers, lists and strings.
 * FindKeyLine gives the offset of a key, ValueOfKeyLine cuts out the rest of its line, and the
 * ReadTag functions convert that piece. Reading does not fail: text without digits becomes 0, and
 * integers out of range stop at a limit.
 */
#include "Toolbox/TagValues.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace Corvath
{

namespace
{

constexpr std::string_view kHexPrefix = "0x";
constexpr uint64_t kInt32MagnitudeLimit = uint64_t{1} << 31;
// No float needs more characters; a longer text is read from its start.
constexpr size_t kMaxFloatLength = 64;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

size_t SkipBlanks(std::string_view text, size_t from)
{
    while (from < text.size() && IsBlank(text[from]))
    {
        ++from;
    }
    return from;
}

// Steps back over indentation to a line end. At the very start of the text there is none, so a key
// there is not matched.
bool BeginsLine(std::string_view text, size_t offset)
{
    while (offset > 0 && IsBlank(text[offset - 1]))
    {
        --offset;
    }
    return offset > 0 && (text[offset - 1] == '\n' || text[offset - 1] == '\r');
}

bool IsFollowedByEquals(std::string_view text, size_t offset)
{
    const size_t next = SkipBlanks(text, offset);
    return next < text.size() && text[next] == '=';
}

std::optional<uint32_t> DigitValue(char c, uint32_t base)
{
    // Starting at the base makes other characters fail the last test; 'a' gives 10, which base 10
    // refuses and base 16 accepts.
    uint32_t digit = base;
    if (c >= '0' && c <= '9')
    {
        digit = static_cast<uint32_t>(c - '0');
    }
    else if (c >= 'a' && c <= 'f')
    {
        digit = static_cast<uint32_t>(c - 'a' + 10);
    }
    else if (c >= 'A' && c <= 'F')
    {
        digit = static_cast<uint32_t>(c - 'A' + 10);
    }
    return digit < base ? std::optional<uint32_t>(digit) : std::nullopt;
}

// Reads the leading digits of the base; a value beyond the ceiling stays at the ceiling.
uint64_t ReadDigits(std::string_view text, uint32_t base, uint64_t ceiling)
{
    uint64_t value = 0;
    for (const char c : text)
    {
        const std::optional<uint32_t> digit = DigitValue(c, base);
        if (!digit)
        {
            break;
        }
        // Tested before multiplying, so nothing overflows. With a ceiling of 2147483648 and a
        // value of 214748364, the digit 8 gives exactly the ceiling, while 9 exceeds the quotient
        // 214748363 and is held at it.
        value = value > (ceiling - *digit) / base ? ceiling : value * base + *digit;
    }
    return value;
}

// Leading blanks and a sign are allowed; out of range saturates.
int32_t ReadSignedDecimal(std::string_view text)
{
    size_t offset = SkipBlanks(text, 0);
    const bool negative = offset < text.size() && text[offset] == '-';
    if (offset < text.size() && (text[offset] == '-' || text[offset] == '+'))
    {
        ++offset;
    }
    const uint64_t magnitude = ReadDigits(text.substr(offset), 10, kInt32MagnitudeLimit);
    if (negative)
    {
        // Negated in 64 bits, because the magnitude 2147483648 does not fit an int32_t although
        // its negative does.
        return static_cast<int32_t>(-static_cast<int64_t>(magnitude));
    }
    return static_cast<int32_t>(std::min<uint64_t>(magnitude, std::numeric_limits<int32_t>::max()));
}

// A list item is passed over with the blanks, signs and decimal points that follow its digits.
size_t ListItemLength(std::string_view text)
{
    return std::min(text.find_first_not_of("0123456789 \t-."), text.size());
}

std::string_view WithoutTrailingBlanks(std::string_view text)
{
    const size_t last = text.find_last_not_of(" \t");
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

// Takes the text after the opening quote and stops at the next unescaped quote or the end. A
// backslash is dropped just before a quote and kept elsewhere.
std::string ReadQuoted(std::string_view text)
{
    std::string value;
    for (size_t i = 0; i < text.size() && text[i] != '"'; ++i)
    {
        const bool isEscapedQuote = text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '"';
        if (isEscapedQuote)
        {
            ++i;
        }
        value += text[i];
    }
    return value;
}

} // namespace

std::optional<size_t> FindKeyLine(std::string_view text, std::string_view name)
{
    // Goes on one character after a rejected hit, so "Size" is passed over inside "MaxSize = 3"
    // and still found on a later line.
    for (size_t at = text.find(name); at != std::string_view::npos; at = text.find(name, at + 1))
    {
        if (BeginsLine(text, at) && IsFollowedByEquals(text, at + name.size()))
        {
            return at;
        }
    }
    return std::nullopt;
}

// The offset must come from FindKeyLine for the same text and name, since the '=' is taken for
// granted here.
std::string_view ValueOfKeyLine(std::string_view text, size_t keyOffset, size_t nameLength)
{
    const size_t equals = SkipBlanks(text, keyOffset + nameLength);
    const size_t start = SkipBlanks(text, equals + 1);
    const size_t lineEnd = text.find('\n', start);
    if (lineEnd == std::string_view::npos)
    {
        return text.substr(start);
    }
    // Removes the '\r' of a "\r\n" line end. The first test keeps an empty value from looking at
    // the character before it.
    const size_t end = lineEnd > start && text[lineEnd - 1] == '\r' ? lineEnd - 1 : lineEnd;
    return text.substr(start, end - start);
}

int32_t ReadTagInt(std::string_view value)
{
    // Hexadecimal gives the bit pattern, so "0xFFFFFFFF" reads as -1. The prefix must be lower
    // case and come first.
    if (value.starts_with(kHexPrefix))
    {
        const uint64_t bits = ReadDigits(value.substr(kHexPrefix.size()), 16, UINT32_MAX);
        return static_cast<int32_t>(static_cast<uint32_t>(bits));
    }
    return ReadSignedDecimal(value);
}

// Unsigned, with no blanks or sign skipped: "-5" reads as 0.
uint64_t ReadTagInt64(std::string_view value)
{
    if (value.starts_with(kHexPrefix))
    {
        return ReadDigits(value.substr(kHexPrefix.size()), 16, UINT64_MAX);
    }
    return ReadDigits(value, 10, UINT64_MAX);
}

float ReadTagFloat(std::string_view value)
{
    // strtof needs a terminated string, which a view into a larger text is not.
    const std::string number(value.substr(0, kMaxFloatLength));
    return std::strtof(number.c_str(), nullptr);
}

// Returns the count stored. "1, 2,3" into two elements stores 1 and 2; "1,,3" into three stores 1,
// 0 and 3, and an empty value stores a single 0.
size_t ReadTagIntList(std::string_view value, std::span<int32_t> destination)
{
    size_t count = 0;
    std::string_view rest = value;
    while (count < destination.size())
    {
        destination[count++] = ReadSignedDecimal(rest);
        rest.remove_prefix(ListItemLength(rest));
        if (!rest.starts_with(','))
        {
            break;
        }
        rest.remove_prefix(1);
    }
    return count;
}

// Quotes keep trailing blanks and end the value at the closing quote; an unquoted value runs to
// the line end without its trailing blanks.
std::string ReadTagString(std::string_view value)
{
    if (value.starts_with('"'))
    {
        return ReadQuoted(value.substr(1));
    }
    return std::string(WithoutTrailingBlanks(value));
}

} // namespace Corvath
