#pragma once

#include "platform/net/ReceiveBlock.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace Corvath
{

// A network packet's bytes and its cursor: the place where the next field is written or read. Fields are
// little-endian and follow one another with no padding. Writing at the cursor overwrites what is there
// and grows the packet at its end. A packet that came from outside is read with the Read functions, which
// never pass its end: a read that would fails and leaves the cursor where it was.
// A received packet may lie inside a receive block that it shares with other packets; writing to it first
// copies its bytes.
class NetPacket
{
public:
    // An empty packet, to be written.
    NetPacket() = default;
    // A packet as it was received, with the cursor at its first byte.
    explicit NetPacket(std::vector<uint8_t> bytes) : m_Bytes(std::move(bytes)) {}
    // The bytes inside a receive block, on which the packet keeps a reference.
    NetPacket(platform::net::ReceiveBlock& block, const uint8_t* bytes, size_t count);
    NetPacket(const NetPacket& other);
    NetPacket& operator=(const NetPacket& other);
    ~NetPacket();

    size_t GetSize() const { return m_Block != nullptr ? m_SharedCount : m_Bytes.size(); }
    size_t GetCursor() const { return m_Cursor; }
    // Bytes between the cursor and the end.
    size_t GetRemaining() const { return GetSize() - m_Cursor; }
    // Moves the cursor; false, leaving it, for a place beyond the end.
    bool SetCursor(size_t cursor);
    std::span<const uint8_t> GetBytes() const;
    // The receive block the bytes lie in; null when the packet owns them.
    const platform::net::ReceiveBlock* SharedBlock() const { return m_Block; }

    void WriteUint8(uint8_t value);
    void WriteUint16(uint16_t value);
    void WriteUint32(uint32_t value);
    void WriteInt32(int32_t value);
    void WriteFloat(float value);
    // The text and its NUL.
    void WriteString(std::string_view text);
    void WriteBytes(std::span<const uint8_t> bytes);

    bool ReadUint8(uint8_t& value);
    bool ReadUint16(uint16_t& value);
    bool ReadUint32(uint32_t& value);
    bool ReadInt32(int32_t& value);
    bool ReadFloat(float& value);

    // Set once the stream framing wrote the length prefix: the bytes are then what goes on the wire.
    bool IsFinalized() const { return m_Finalized; }
    void MarkFinalized() { m_Finalized = true; }
    // Replaces the bytes, with the cursor at `cursor` (clamped to the end).
    void Replace(std::vector<uint8_t> bytes, size_t cursor);

private:
    void Unshare();
    void DropBlock();
    void WriteLittleEndian(uint64_t value, size_t width);
    bool ReadLittleEndian(uint64_t& value, size_t width);

    std::vector<uint8_t> m_Bytes;
    size_t m_Cursor = 0;
    platform::net::ReceiveBlock* m_Block = nullptr;
    const uint8_t* m_Shared = nullptr;
    size_t m_SharedCount = 0;
    bool m_Finalized = false;
};

} // namespace Corvath
