/*
 * Rebuilds a log message from a printf-style format and the raw bytes of its arguments.
 * FormatMessage copies plain text and hands each '%' to ParseConversion, which moves the shared
 * format position past the conversion. PrintArgument then takes the matching bytes from the one
 * PayloadReader and prints them with a conversion text built anew. The payload carries no types,
 * so the format alone decides how many bytes an argument takes, and conversions must be read
 * strictly from left to right.
 */
#include "KlogArguments.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace klog
{

namespace
{
// Widths and precisions beyond this are a damaged or hostile format, not a log message.
constexpr int kLargestWidth = 1024;
constexpr char kMissing[] = "<missing>";

bool IsLetter(char c)
{
    // The cast is needed because isalpha is undefined for negative values, which a plain char can
    // hold.
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// Reads the payload from the front; every read is checked against what is left.
class PayloadReader
{
public:
    explicit PayloadReader(std::span<const uint8_t> payload) : m_Payload(payload) {}

    std::optional<uint32_t> Word()
    {
        // m_At never passes the size, so this subtraction cannot wrap around.
        if (m_Payload.size() - m_At < 4)
        {
            return std::nullopt;
        }
        const uint8_t* const at = m_Payload.data() + m_At;
        m_At += 4;
        return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
               static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
    }
    std::optional<uint64_t> Long()
    {
        // Both words are checked for at once, so the two reads below cannot fail and a short
        // payload leaves the position where it was.
        if (m_Payload.size() - m_At < 8)
        {
            return std::nullopt;
        }
        // The low word comes first. It is read in a statement of its own because the operands of
        // '|' have no fixed order.
        const uint64_t low = *Word();
        return low | static_cast<uint64_t>(*Word()) << 32;
    }
    // The bytes up to their NUL; a text without one ends the payload.
    std::optional<std::string> Text()
    {
        if (m_At >= m_Payload.size())
        {
            return std::nullopt;
        }
        const auto* const begin = reinterpret_cast<const char*>(m_Payload.data() + m_At);
        const size_t length = strnlen(begin, m_Payload.size() - m_At);
        std::string text(begin, length);
        // The NUL counts too: "abc" takes 4 bytes, while "abcd" takes 5 and is filled up to 8.
        Skip(length + 1);
        return text;
    }
    // A word with the byte count, the bytes, then filler: 5 bytes take 4 + 5 + 3 = 12. A count
    // larger than what is left fails instead of being cut.
    std::optional<std::span<const uint8_t>> Blob()
    {
        const std::optional<uint32_t> count = Word();
        if (!count || *count > m_Payload.size() - m_At)
        {
            return std::nullopt;
        }
        const std::span<const uint8_t> bytes = m_Payload.subspan(m_At, *count);
        Skip(*count);
        return bytes;
    }

private:
    // Moves past the bytes and the filler up to the next multiple of 4.
    void Skip(size_t bytes) { m_At = std::min(m_Payload.size(), (m_At + bytes + 3) / 4 * 4); }

    std::span<const uint8_t> m_Payload;
    // Offset of the next unread byte, at most the payload's size.
    size_t m_At = 0;
};

// How an argument is stored in the payload: Int32 takes one word, Int64, Double and Pointer take 8
// bytes, and String and Blob have a length of their own.
enum class Kind
{
    Int32,
    Int64,
    Double,
    Pointer,
    String,
    Blob,
};

// One conversion of the format, as the program's log reads its argument.
struct Conversion
{
    // As given in the stream, repeats included; FlagsFor sorts them out before printing.
    std::string flags;
    bool widthFromArgument = false;
    bool precisionFromArgument = false;
    std::optional<int> width;
    std::optional<int> precision;
    std::string length; // kept for the conversions where printf needs it (h, hh)
    bool is64Bit = false;
    char letter = 0;
    Kind kind = Kind::Int32;
};

// Capping after each digit keeps the value from overflowing, while the remaining digits are still
// consumed: "99999" gives 1024 and leaves at behind the last 9.
int ReadNumber(std::string_view format, size_t& at)
{
    long value = 0;
    for (; at < format.size() && std::isdigit(static_cast<unsigned char>(format[at])); ++at)
    {
        value = std::min<long>(value * 10 + (format[at] - '0'), kLargestWidth);
    }
    return static_cast<int>(value);
}

// is64Bit matters only for the integer letters. 'c' and unknown letters fall to the default and
// take one word.
Kind KindOf(char letter, bool is64Bit)
{
    switch (letter)
    {
    case 's':
    case 'S':
        return Kind::String;
    case 'P':
        return Kind::Blob;
    case 'p':
    case 'n':
        return Kind::Pointer;
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
        return Kind::Double;
    case 'd':
    case 'i':
    case 'u':
    case 'o':
    case 'x':
    case 'X':
        return is64Bit ? Kind::Int64 : Kind::Int32;
    default:
        return Kind::Int32;
    }
}

// Parses the conversion after a '%' (at points past it). Empty when the format ends first.
std::optional<Conversion> ParseConversion(std::string_view format, size_t& at)
{
    Conversion conversion;
    bool inPrecision = false;
    // Flags, width and precision end at the first letter. In "%-08.3f", '-' and '0' become flags
    // because no width has begun, 8 is the width and 3 the precision.
    while (at < format.size() && !IsLetter(format[at]))
    {
        const char c = format[at];
        if (c == '*')
        {
            (inPrecision ? conversion.precisionFromArgument : conversion.widthFromArgument) = true;
            ++at;
        }
        else if (c == '.')
        {
            inPrecision = true;
            // A point without digits means precision 0, as in printf.
            conversion.precision = 0;
            ++at;
        }
        else if (std::isdigit(static_cast<unsigned char>(c)) && (c != '0' || inPrecision || conversion.width))
        {
            (inPrecision ? conversion.precision : conversion.width) = ReadNumber(format, at);
        }
        else
        {
            if (std::strchr("-+ #0", c) != nullptr && !inPrecision && !conversion.width)
            {
                conversion.flags += c;
            }
            ++at; // anything else is passed over, as the log does
        }
    }
    // Tested before the length letters, as 'I' is not among them. "I32" is only skipped, since 32
    // bits is the default.
    if (format.substr(at, 3) == "I64")
    {
        conversion.is64Bit = true;
        at += 3;
    }
    else if (format.substr(at, 3) == "I32")
    {
        at += 3;
    }
    for (; at < format.size() && std::strchr("hlLqjzt", format[at]) != nullptr; ++at)
    {
        const char c = format[at];
        // A single 'l' already means 8 bytes in the payload, so "%ld" and "%lld" read alike.
        conversion.is64Bit = conversion.is64Bit || c == 'l' || c == 'q' || c == 'j' || c == 'z' || c == 't';
        if (c == 'h' && conversion.length.size() < 2)
        {
            conversion.length += c; // "h" or "hh": a longer run is no length printf knows
        }
    }
    if (at >= format.size())
    {
        return std::nullopt;
    }
    conversion.letter = format[at++];
    conversion.kind = KindOf(conversion.letter, conversion.is64Bit);
    return conversion;
}

// The flags of the stream that printf defines for the letter, each once: '#' for the octal, hexadecimal and
// floating conversions, '0' for the numbers, '+' and ' ' for the signed ones, '-' for all.
std::string FlagsFor(std::string_view given, char letter)
{
    const bool number = std::strchr("diouxXeEfFgGaA", letter) != nullptr;
    const bool isSigned = std::strchr("dieEfFgGaA", letter) != nullptr;
    const bool alternate = std::strchr("oxXeEfFgGaA", letter) != nullptr;
    std::string flags;
    for (const char flag : std::string_view("-+ #0"))
    {
        const bool allowed = flag == '-' || (flag == '0' && number) ||
                             ((flag == '+' || flag == ' ') && isSigned) || (flag == '#' && alternate);
        if (allowed && given.find(flag) != std::string_view::npos)
        {
            flags += flag;
        }
    }
    return flags;
}

// A printf conversion of our own making, so that nothing from the stream reaches printf as a format:
// only flags, a precision and a length that the letter defines are passed on.
std::string ConversionText(const Conversion& conversion, int width, std::optional<int> precision, char letter,
                           const char* length)
{
    std::string conversionText = "%";
    conversionText += FlagsFor(conversion.flags, letter);
    // A width of 0 is left out, as printf would take the digit for a flag. A negative one from the
    // payload works as left alignment: -5 with 'd' gives "%-5d".
    if (width != 0)
    {
        conversionText += std::to_string(width);
    }
    // printf defines no precision for 'c' and 'p'.
    if (precision && letter != 'c' && letter != 'p')
    {
        conversionText += '.';
        conversionText += std::to_string(*precision);
    }
    return conversionText + length + letter;
}

// The value's type must match the conversion text, since snprintf cannot check it. The buffer has
// room for the largest width or precision; a longer string is cut to 2111 characters.
template <typename Value> std::string Print(const std::string& conversionText, Value value)
{
    std::vector<char> text(kLargestWidth * 2 + 64);
    std::snprintf(text.data(), text.size(), conversionText.c_str(), value);
    return text.data();
}

// Two digits per byte without separators: the bytes 10 and 255 give "0aff".
std::string Hexadecimal(std::span<const uint8_t> bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const uint8_t byte : bytes)
    {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

int Clamp(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, -kLargestWidth, kLargestWidth));
}

// The argument's text, or empty when the payload has run out.
std::optional<std::string> PrintArgument(const Conversion& conversion, PayloadReader& reader)
{
    int width = conversion.width.value_or(0);
    std::optional<int> precision = conversion.precision;
    // Width, precision and value lie in the payload in this order, so "%*.*f" takes 4 + 4 + 8
    // bytes.
    if (conversion.widthFromArgument)
    {
        const std::optional<uint32_t> given = reader.Word();
        if (!given)
        {
            return std::nullopt;
        }
        width = Clamp(static_cast<int32_t>(*given));
    }
    if (conversion.precisionFromArgument)
    {
        const std::optional<uint32_t> given = reader.Word();
        if (!given)
        {
            return std::nullopt;
        }
        const int value = Clamp(static_cast<int32_t>(*given));
        // printf treats a negative precision as none given.
        precision = value >= 0 ? std::optional<int>(value) : std::nullopt;
    }
    const char letter = conversion.letter;
    switch (conversion.kind)
    {
    case Kind::Int32:
    {
        const std::optional<uint32_t> value = reader.Word();
        if (!value)
        {
            return std::nullopt;
        }
        if (letter == 'n')
        {
            return std::string();
        }
        // An unknown letter is printed as a decimal number, so its word is still used up and
        // shown.
        const bool known = std::strchr("diuoxXc", letter) != nullptr;
        const std::string length = known && letter != 'c' ? conversion.length : "";
        // The letter decides how the bits are read: 0xFFFFFFFF is -1 with 'd' and 4294967295 with
        // 'u'.
        return Print(ConversionText(conversion, width, precision, known ? letter : 'd', length.c_str()),
                     static_cast<int>(*value));
    }
    case Kind::Int64:
    {
        const std::optional<uint64_t> value = reader.Long();
        if (!value)
        {
            return std::nullopt;
        }
        // "ll" matches the long long passed here, whichever length the stream used.
        return Print(ConversionText(conversion, width, precision, letter, "ll"),
                     static_cast<long long>(*value));
    }
    case Kind::Double:
    {
        const std::optional<uint64_t> bits = reader.Long();
        if (!bits)
        {
            return std::nullopt;
        }
        double value = 0;
        // The 8 bytes are the double's bit pattern, so they are copied, not converted.
        std::memcpy(&value, &*bits, sizeof value);
        return Print(ConversionText(conversion, width, precision, letter, ""), value);
    }
    case Kind::Pointer:
    {
        const std::optional<uint64_t> value = reader.Long();
        if (!value)
        {
            return std::nullopt;
        }
        // 'n' prints nothing, but its 8 bytes have been read, which keeps later arguments in step.
        if (letter == 'n')
        {
            return std::string();
        }
        return Print(ConversionText(conversion, width, std::nullopt, 'p', ""),
                     reinterpret_cast<const void*>(static_cast<uintptr_t>(*value)));
    }
    case Kind::String:
    {
        const std::optional<std::string> text = reader.Text();
        if (!text)
        {
            return std::nullopt;
        }
        // Both 's' and 'S' are printed as narrow text. A precision limits the characters shown:
        // "%.3s" turns "abcdef" into "abc".
        return Print(ConversionText(conversion, width, precision, 's', ""), text->c_str());
    }
    case Kind::Blob:
    {
        const std::optional<std::span<const uint8_t>> bytes = reader.Blob();
        if (!bytes)
        {
            return std::nullopt;
        }
        // The blob's own count sets the length; width and precision do not affect it, though those
        // given as arguments have been read.
        return Hexadecimal(*bytes);
    }
    }
    return std::nullopt;
}
} // namespace

std::string FormatMessage(std::string_view format, std::span<const uint8_t> payload)
{
    PayloadReader reader(payload);
    std::string text;
    bool missing = false;
    size_t at = 0;
    while (at < format.size())
    {
        const char c = format[at++];
        if (c != '%')
        {
            text += c;
            continue;
        }
        // "%%" is handled before parsing because it takes nothing from the payload.
        if (at < format.size() && format[at] == '%')
        {
            text += '%';
            ++at;
            continue;
        }
        const std::optional<Conversion> conversion = ParseConversion(format, at);
        if (!conversion)
        {
            // A format that ends inside a conversion loses that piece: "50%" gives "50".
            break;
        }
        std::optional<std::string> argument;
        // After one failure nothing more is read, as a smaller argument could still fit the
        // leftover bytes and show a wrong value. With 4 bytes left, "%lld %d" gives "<missing>
        // <missing>".
        if (!missing)
        {
            argument = PrintArgument(*conversion, reader);
            missing = !argument;
        }
        text += argument ? *argument : kMissing;
    }
    return text;
}

} // namespace klog
