#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform
{

// Buffered output to a file descriptor that allocates nothing and formats numbers itself, so that the
// crash thread needs neither the heap nor the C library's formatting.
class CrashFileWriter
{
public:
    explicit CrashFileWriter(int descriptor) : m_Descriptor(descriptor) {}
    ~CrashFileWriter() { Flush(); }
    CrashFileWriter(const CrashFileWriter&) = delete;
    CrashFileWriter& operator=(const CrashFileWriter&) = delete;

    void Bytes(const void* bytes, size_t count);
    void Text(std::string_view text) { Bytes(text.data(), text.size()); }
    void Decimal(uint64_t value);
    // "0x" and 16 digits.
    void Hex(uint64_t value);
    void UInt32(uint32_t value);
    void UInt64(uint64_t value);

    // False once any write to the descriptor has failed.
    bool Flush();

private:
    int m_Descriptor;
    std::array<uint8_t, 4096> m_Buffer;
    size_t m_Used = 0;
    bool m_Failed = false;
};

// The decimal digits of a value, without a terminator; returns how many were written (at most 20).
size_t FormatDecimal(uint64_t value, char (&digits)[20]);

} // namespace platform
