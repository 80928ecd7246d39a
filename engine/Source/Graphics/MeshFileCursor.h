#pragma once

#include "Math/Matrix4.h"
#include "Math/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Corvath
{

// Reads little-endian values from a mesh file in memory. It may be placed beyond the end; every read that
// the bytes left cannot cover fails and leaves the position where it was.
class CMeshFileCursor
{
public:
    explicit CMeshFileCursor(std::span<const std::byte> bytes) : m_Bytes(bytes) {}

    size_t GetPosition() const { return m_Position; }
    void Seek(size_t offset) { m_Position = offset; }
    size_t BytesLeft() const { return m_Position < m_Bytes.size() ? m_Bytes.size() - m_Position : 0; }
    // Whether count records of recordSize bytes each lie in the bytes left; asked before making room for
    // them, so that a count read from the file never sizes an allocation the file cannot back.
    bool Holds(uint64_t count, uint64_t recordSize) const;

    bool Skip(size_t count);
    bool ReadU8(uint8_t& value);
    bool ReadU16(uint16_t& value);
    bool ReadU32(uint32_t& value);
    bool ReadFloat(float& value);
    bool ReadVector(Vector3& value);
    bool ReadMatrix(Matrix4& value);
    // A u32 byte count and that many bytes, whose value ends at the first zero byte, if any.
    bool ReadCountedText(std::string& value);
    // size bytes, whose value ends at the first zero byte, if any.
    bool ReadFixedText(size_t size, std::string& value);

    // Whether the bytes at the position begin with these.
    bool StartsWith(std::string_view prefix) const;

private:
    std::span<const std::byte> Take(size_t count);

    std::span<const std::byte> m_Bytes;
    size_t m_Position = 0;
};

} // namespace Corvath
