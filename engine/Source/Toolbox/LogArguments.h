#pragma once

#include <cstdarg>
#include <cstdint>
#include <span>
#include <vector>

namespace Corvath
{

// How one argument of a log format is read from the call and stored in its record.
enum class LogArgument : uint8_t
{
    Int32,      // %d %u %x %c ..., a '*' width or precision, and any conversion the log does not know
    Int64,      // %d %i %u %o %x %X with ll, l, q, j, z, t or I64
    Double,     // %e %f %g %a
    LongDouble, // the same with L; stored as a double
    Pointer,    // %p, and %n, which is never written through
    String,     // %s: the bytes and their NUL
    Blob,       // %P: a pointer and an unsigned int count; at most 200 bytes are kept
};

// A format's arguments, found once when its message id is first used.
struct LogArgumentList
{
    std::vector<LogArgument> arguments;
    bool hasStringOrBlob = false;
    // The payload when every string is empty and every blob holds nothing.
    uint32_t smallestPayloadBytes = 0;
    // False when even that payload is too large for a record; such a message is never written.
    bool fitsInRecord = true;
};

// A record carries at most 127 words after its record word.
constexpr uint32_t kLargestPayloadBytes = 127 * 4;
constexpr uint32_t kLargestBlobBytes = 200;

LogArgumentList ScanLogFormat(const char* format);

// Reads the arguments from the call and writes their record payload; for a list that fits in a record.
// Strings and blobs are cut, in order, so that the payload fits kLargestPayloadBytes. Returns the payload's
// size, a multiple of 4.
uint32_t EncodeLogArguments(const LogArgumentList& list, va_list arguments,
                            std::span<uint8_t, kLargestPayloadBytes> payload);

} // namespace Corvath
