#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace Corvath
{

// A network packet's bytes and its cursor: the place where the next field is written or read. Fields are
// little-endian and follow one another with no padding. Writing at the cursor overwrites what is there
// and grows the packet at its end. A packet that came from outside is read with the Read functions, which
// never pass its end: a read that would fails and leaves the cursor where it was.
class NetPacket
{
public:
    // An empty packet, to be written.
    NetPacket() = default;
    // A packet as it was received, with the cursor at its first byte.
    explicit NetPacket(std::vector<uint8_t> bytes) : m_Bytes(std::move(bytes)) {}

    size_t GetSize() const { return m_Bytes.size(); }
    size_t GetCursor() const { return m_Cursor; }
    // Bytes between the cursor and the end.
    size_t GetRemaining() const { return m_Bytes.size() - m_Cursor; }
    // Moves the cursor; false, leaving it, for a place beyond the end.
    bool SetCursor(size_t cursor);
    std::span<const uint8_t> GetBytes() const { return m_Bytes; }

    void WriteUint8(uint8_t value);
    void WriteUint32(uint32_t value);
    void WriteInt32(int32_t value);
    void WriteFloat(float value);

    bool ReadUint8(uint8_t& value);
    bool ReadUint32(uint32_t& value);
    bool ReadInt32(int32_t& value);
    bool ReadFloat(float& value);

private:
    void WriteLittleEndian(uint64_t value, size_t width);
    bool ReadLittleEndian(uint64_t& value, size_t width);

    std::vector<uint8_t> m_Bytes;
    size_t m_Cursor = 0;
};

} // namespace Corvath
