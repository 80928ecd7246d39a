/*
 * Decodes little-endian numbers, vectors, matrices and text from a byte span through one moving
 * position. Take is the one place that consumes bytes; when too few are left it returns an empty
 * span and does not move. Reads made of several parts check their full size first or put the
 * position back.
 */
#include "MeshFileCursor.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace Corvath
{

bool CMeshFileCursor::Holds(const uint64_t count, const uint64_t recordSize) const
{
    // Dividing avoids the overflow that count * recordSize could cause. With 10 bytes left and
    // records of 4, 10 / 4 = 2 records fit.
    return recordSize == 0 || count <= BytesLeft() / recordSize;
}

std::span<const std::byte> CMeshFileCursor::Take(const size_t count)
{
    // An empty span stands for a zero count as well as for too few bytes, so Skip and
    // ReadFixedText compare sizes, which lets a size of 0 succeed.
    if (count == 0 || count > BytesLeft())
    {
        return {};
    }
    const std::span<const std::byte> taken = m_Bytes.subspan(m_Position, count);
    m_Position += count;
    return taken;
}

bool CMeshFileCursor::Skip(const size_t count)
{
    return Take(count).size() == count;
}

bool CMeshFileCursor::ReadU8(uint8_t& value)
{
    const std::span<const std::byte> bytes = Take(1);
    if (bytes.empty())
    {
        return false;
    }
    value = std::to_integer<uint8_t>(bytes[0]);
    return true;
}

bool CMeshFileCursor::ReadU16(uint16_t& value)
{
    const std::span<const std::byte> bytes = Take(2);
    if (bytes.empty())
    {
        return false;
    }
    value =
        static_cast<uint16_t>(std::to_integer<uint16_t>(bytes[0]) | std::to_integer<uint16_t>(bytes[1]) << 8);
    return true;
}

bool CMeshFileCursor::ReadU32(uint32_t& value)
{
    const std::span<const std::byte> bytes = Take(4);
    if (bytes.empty())
    {
        return false;
    }
    // The bytes 78 56 34 12 give 0x12345678, whatever the byte order of the host.
    value = std::to_integer<uint32_t>(bytes[0]) | std::to_integer<uint32_t>(bytes[1]) << 8 |
            std::to_integer<uint32_t>(bytes[2]) << 16 | std::to_integer<uint32_t>(bytes[3]) << 24;
    return true;
}

bool CMeshFileCursor::ReadFloat(float& value)
{
    uint32_t bits = 0;
    if (!ReadU32(bits))
    {
        return false;
    }
    value = std::bit_cast<float>(bits);
    return true;
}

bool CMeshFileCursor::ReadVector(Vector3& value)
{
    // Asking for all 12 bytes first keeps a vector that is cut short from consuming its first
    // floats.
    return Holds(3, 4) && ReadFloat(value.x) && ReadFloat(value.y) && ReadFloat(value.z);
}

bool CMeshFileCursor::ReadMatrix(Matrix4& value)
{
    if (!Holds(value.size(), 4))
    {
        return false;
    }
    for (float& element : value)
    {
        ReadFloat(element);
    }
    return true;
}

bool CMeshFileCursor::ReadCountedText(std::string& value)
{
    const size_t start = m_Position;
    uint32_t size = 0;
    if (!ReadU32(size) || !ReadFixedText(size, value))
    {
        // The size may have been read already when the text turns out to be cut short.
        m_Position = start;
        return false;
    }
    return true;
}

bool CMeshFileCursor::ReadFixedText(const size_t size, std::string& value)
{
    const std::span<const std::byte> bytes = Take(size);
    if (bytes.size() != size)
    {
        return false;
    }
    const auto end = std::find(bytes.begin(), bytes.end(), std::byte{0});
    // The bytes 'a', 'b', 0, 'c' give "ab", yet all four are consumed.
    value.assign(reinterpret_cast<const char*>(bytes.data()), static_cast<size_t>(end - bytes.begin()));
    return true;
}

bool CMeshFileCursor::StartsWith(const std::string_view prefix) const
{
    return prefix.size() <= BytesLeft() &&
           std::memcmp(m_Bytes.data() + m_Position, prefix.data(), prefix.size()) == 0;
}

} // namespace Corvath
