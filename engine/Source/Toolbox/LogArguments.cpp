/*
 * Turns the arguments of a printf-style log call into a compact binary payload, in two steps.
 * ScanLogFormat walks the format text once and lists the kind of each argument along with the
 * least space they can take. EncodeLogArguments then reads the call's va_list in that same order
 * and writes each value through a PayloadWriter as little-endian words. Both steps must agree on
 * sizes, because the space left over for long strings and blobs is computed from the scan's total.
 */
#include "Toolbox/LogArguments.h"

#include <cctype>
#include <cstring>

namespace Corvath
{

namespace
{
bool IsLetter(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// Reads the length prefix at the cursor and moves past it; true for the 64-bit ones.
struct LengthPrefix
{
    bool is64Bit = false;
    bool isLongDouble = false;
};

// A single 'l' already counts as 64-bit, so "ld" and "lld" give the same result. The cursor is
// left on the conversion letter, or on the terminator if the format ends early.
LengthPrefix ReadLengthPrefix(const char*& at)
{
    LengthPrefix prefix;
    if (std::strncmp(at, "I64", 3) == 0)
    {
        at += 3;
        prefix.is64Bit = true;
        return prefix;
    }
    if (std::strncmp(at, "I32", 3) == 0)
    {
        at += 3;
        return prefix;
    }
    // The terminator needs its own test because strchr also finds the NUL that ends its search
    // text; without it the cursor would run past the end of the format.
    for (; *at != '\0' && std::strchr("hlLqjzt", *at) != nullptr; ++at)
    {
        prefix.is64Bit = prefix.is64Bit || *at == 'l' || *at == 'q' || *at == 'j' || *at == 'z' || *at == 't';
        prefix.isLongDouble = prefix.isLongDouble || *at == 'L';
    }
    return prefix;
}

// The prefix matters only for integers and floating-point values. %n still has to yield an
// argument, since its pointer was passed and must be consumed to keep later ones in step.
LogArgument ArgumentOf(char conversion, const LengthPrefix& prefix)
{
    switch (conversion)
    {
    case 's':
    case 'S':
        return LogArgument::String;
    case 'P':
        return LogArgument::Blob;
    case 'p':
    case 'n':
        return LogArgument::Pointer;
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
        return prefix.isLongDouble ? LogArgument::LongDouble : LogArgument::Double;
    case 'd':
    case 'i':
    case 'u':
    case 'o':
    case 'x':
    case 'X':
        return prefix.is64Bit ? LogArgument::Int64 : LogArgument::Int32;
    default:
        return LogArgument::Int32;
    }
}

uint32_t RoundUpTo4(uint32_t bytes)
{
    // Adding 3 and clearing the two low bits gives 8 for 5, and leaves 4 at 4.
    return (bytes + 3u) & ~3u;
}

uint32_t SmallestBytesOf(LogArgument argument)
{
    switch (argument)
    {
    case LogArgument::Int32:
    case LogArgument::String: // an empty string: its NUL and filler
    case LogArgument::Blob:   // the count
        return 4;
    default:
        return 8;
    }
}

// Writes into the payload in order; every value goes through here, so nothing is written past its end.
class PayloadWriter
{
public:
    explicit PayloadWriter(std::span<uint8_t, kLargestPayloadBytes> payload) : m_Payload(payload) {}

    // The count must fit in what is left of the payload. EncodeLogArguments ensures this by
    // cutting strings and blobs before they get here.
    void Bytes(const void* bytes, uint32_t count)
    {
        std::memcpy(m_Payload.data() + m_Used, bytes, count);
        m_Used += count;
    }
    void Word(uint32_t value)
    {
        // Shifting the bytes out one by one gives the same little-endian order on every host.
        const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                                  static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
        Bytes(bytes, 4);
    }
    void Long(uint64_t value)
    {
        Word(static_cast<uint32_t>(value));
        Word(static_cast<uint32_t>(value >> 32));
    }
    void Double(double value)
    {
        uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        Long(bits);
    }
    // Zero bytes up to the next multiple of 4.
    void Fill()
    {
        const uint32_t end = RoundUpTo4(m_Used);
        std::memset(m_Payload.data() + m_Used, 0, end - m_Used);
        m_Used = end;
    }
    uint32_t Used() const { return m_Used; }

private:
    std::span<uint8_t, kLargestPayloadBytes> m_Payload;
    uint32_t m_Used = 0;
};
} // namespace

LogArgumentList ScanLogFormat(const char* format)
{
    LogArgumentList list;
    const char* at = format;
    while ((at = std::strchr(at, '%')) != nullptr)
    {
        ++at;
        // "%%" prints a percent sign and takes no argument, so both characters are skipped.
        if (*at == '%')
        {
            ++at;
            continue;
        }
        // Flags, width and precision; a '*' takes an int argument of its own.
        while (*at != '\0' && !IsLetter(*at))
        {
            // In "%-*.3lld" the '-', '.' and '3' are passed over, the '*' adds an Int32, and the
            // "lld" that follows adds an Int64. The order matches that of the call's arguments.
            if (*at == '*')
            {
                list.arguments.push_back(LogArgument::Int32);
            }
            ++at;
        }
        const LengthPrefix prefix = ReadLengthPrefix(at);
        if (*at == '\0')
        {
            break; // a conversion cut off by the end of the format takes no argument
        }
        list.arguments.push_back(ArgumentOf(*at, prefix));
        ++at;
    }
    for (const LogArgument argument : list.arguments)
    {
        list.hasStringOrBlob =
            list.hasStringOrBlob || argument == LogArgument::String || argument == LogArgument::Blob;
        // For "%d %s %f" this adds 4, 4 and 8, and the closing word below brings the total to 20.
        list.smallestPayloadBytes += SmallestBytesOf(argument);
    }
    if (list.hasStringOrBlob)
    {
        list.smallestPayloadBytes += 4; // the closing filler word
    }
    list.fitsInRecord = list.smallestPayloadBytes <= kLargestPayloadBytes;
    return list;
}

// The list must come from the format used in the call and have fitsInRecord set, otherwise the
// subtraction for the spare bytes would wrap around. Each va_arg type has to match what the caller
// passed after promotion.
uint32_t EncodeLogArguments(const LogArgumentList& list, va_list arguments,
                            std::span<uint8_t, kLargestPayloadBytes> payload)
{
    // What strings and blobs may take beyond their smallest form, handed out in argument order.
    uint32_t spare = kLargestPayloadBytes - list.smallestPayloadBytes;
    PayloadWriter out(payload);
    for (const LogArgument argument : list.arguments)
    {
        switch (argument)
        {
        case LogArgument::Int32:
            out.Word(static_cast<uint32_t>(va_arg(arguments, int)));
            break;
        case LogArgument::Int64:
            out.Long(static_cast<uint64_t>(va_arg(arguments, long long)));
            break;
        case LogArgument::Double:
            out.Double(va_arg(arguments, double));
            break;
        case LogArgument::LongDouble:
            out.Double(static_cast<double>(va_arg(arguments, long double)));
            break;
        case LogArgument::Pointer:
            out.Long(reinterpret_cast<uintptr_t>(va_arg(arguments, void*)));
            break;
        case LogArgument::String:
        {
            const char* text = va_arg(arguments, const char*);
            text = text != nullptr ? text : "(null)";
            // With its NUL the string may grow by the spare bytes over its smallest 4.
            const uint32_t longest = (spare + 4) / 4 * 4 - 1;
            // With 10 spare bytes the longest text is 14 / 4 * 4 - 1 = 11 characters, which with
            // the NUL fills 12 bytes. strnlen looks no further than that, so a very long text
            // costs no extra reading.
            const auto length = static_cast<uint32_t>(strnlen(text, longest));
            out.Bytes(text, length);
            out.Bytes("", 1);
            out.Fill();
            // Only the growth beyond the 4 bytes already counted is charged: 5 characters and a
            // NUL pad to 8 bytes and use up 4 spare ones.
            spare -= RoundUpTo4(length + 1) - 4;
            break;
        }
        case LogArgument::Blob:
        {
            const auto* const bytes = va_arg(arguments, const uint8_t*);
            // Read even when the pointer is null, so that the next argument is taken from the
            // right place.
            const unsigned int given = va_arg(arguments, unsigned int);
            uint32_t count = bytes != nullptr ? given : 0;
            count = count < kLargestBlobBytes ? count : kLargestBlobBytes;
            // The spare bytes are rounded down to a multiple of 4 so that the filler after the
            // blob fits too: 10 spare bytes allow 8.
            count = count < spare / 4 * 4 ? count : spare / 4 * 4;
            out.Word(count);
            if (count > 0)
            {
                out.Bytes(bytes, count);
            }
            out.Fill();
            spare -= RoundUpTo4(count);
            break;
        }
        }
    }
    if (list.hasStringOrBlob)
    {
        // The scan has already counted this word, so there is still room for it however much the
        // strings and blobs took.
        out.Word(0);
    }
    return out.Used();
}

} // namespace Corvath
