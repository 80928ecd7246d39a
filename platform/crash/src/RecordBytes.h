#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace platform
{

// A little-endian record of fixed fields, built in place without allocating; bytes beyond the capacity
// are dropped.
template <size_t Capacity> class RecordBytes
{
public:
    void UInt32(uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
        {
            Byte(static_cast<uint8_t>(value >> shift));
        }
    }
    void UInt64(uint64_t value)
    {
        UInt32(static_cast<uint32_t>(value));
        UInt32(static_cast<uint32_t>(value >> 32));
    }
    // The text cut or padded with NULs to the width.
    void PaddedText(std::string_view text, size_t width)
    {
        const std::string_view kept = text.substr(0, width);
        for (const char c : kept)
        {
            Byte(static_cast<uint8_t>(c));
        }
        for (size_t i = kept.size(); i < width; ++i)
        {
            Byte(0);
        }
    }

    std::span<const uint8_t> View() const { return {m_Bytes.data(), m_Used}; }

private:
    void Byte(uint8_t value)
    {
        if (m_Used < Capacity)
        {
            m_Bytes[m_Used++] = value;
        }
    }

    std::array<uint8_t, Capacity> m_Bytes{};
    size_t m_Used = 0;
};

} // namespace platform
