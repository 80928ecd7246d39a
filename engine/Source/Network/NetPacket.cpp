/*
 * Holds a packet's bytes with one cursor for reading and writing, either in its own vector or as a
 * view into a counted receive block. Reads work on both forms; the writers first call Unshare,
 * which copies the viewed bytes, so a shared block is not written to. Integers and floats go least
 * significant byte first through WriteLittleEndian and ReadLittleEndian. A failed read leaves the
 * cursor and the output value as they were.
 */
#include "Network/NetPacket.h"

#include <algorithm>
#include <bit>

namespace Corvath
{

NetPacket::NetPacket(platform::net::ReceiveBlock& block, const uint8_t* bytes, size_t count)
    : m_Block(&block), m_Shared(bytes), m_SharedCount(count)
{
    block.AddRef();
}

NetPacket::NetPacket(const NetPacket& other)
    : m_Bytes(other.m_Bytes), m_Cursor(other.m_Cursor), m_Block(other.m_Block), m_Shared(other.m_Shared),
      m_SharedCount(other.m_SharedCount), m_Finalized(other.m_Finalized)
{
    if (m_Block != nullptr)
    {
        m_Block->AddRef();
    }
}

NetPacket& NetPacket::operator=(const NetPacket& other)
{
    if (this != &other)
    {
        // The temporary leaves with the old contents, and its destructor releases the old block
        // after the new one has been referenced.
        NetPacket copy(other);
        std::swap(m_Bytes, copy.m_Bytes);
        std::swap(m_Cursor, copy.m_Cursor);
        std::swap(m_Block, copy.m_Block);
        std::swap(m_Shared, copy.m_Shared);
        std::swap(m_SharedCount, copy.m_SharedCount);
        std::swap(m_Finalized, copy.m_Finalized);
    }
    return *this;
}

NetPacket::~NetPacket()
{
    DropBlock();
}

std::span<const uint8_t> NetPacket::GetBytes() const
{
    if (m_Block != nullptr)
    {
        return {m_Shared, m_SharedCount};
    }
    return m_Bytes;
}

void NetPacket::Replace(std::vector<uint8_t> bytes, size_t cursor)
{
    // The parameter owns its storage, so the old block may go first. A cursor past the end is
    // pulled back to the end.
    DropBlock();
    m_Bytes = std::move(bytes);
    m_Cursor = std::min(cursor, m_Bytes.size());
}

void NetPacket::Unshare()
{
    if (m_Block != nullptr)
    {
        // Copied before DropBlock, which may free the memory m_Shared points to. The cursor stays,
        // as the offsets do not change.
        std::vector<uint8_t> copy(m_Shared, m_Shared + m_SharedCount);
        DropBlock();
        m_Bytes = std::move(copy);
    }
}

void NetPacket::DropBlock()
{
    if (m_Block != nullptr)
    {
        m_Block->Release();
        m_Block = nullptr;
        m_Shared = nullptr;
        m_SharedCount = 0;
    }
}

bool NetPacket::SetCursor(size_t cursor)
{
    // The end itself is allowed: that is where an append starts and a read finds nothing.
    if (cursor > GetSize())
    {
        return false;
    }
    m_Cursor = cursor;
    return true;
}

void NetPacket::WriteUint8(uint8_t value)
{
    WriteLittleEndian(value, 1);
}

void NetPacket::WriteUint16(uint16_t value)
{
    WriteLittleEndian(value, 2);
}

void NetPacket::WriteUint32(uint32_t value)
{
    WriteLittleEndian(value, 4);
}

void NetPacket::WriteInt32(int32_t value)
{
    WriteLittleEndian(static_cast<uint32_t>(value), 4);
}

void NetPacket::WriteFloat(float value)
{
    WriteLittleEndian(std::bit_cast<uint32_t>(value), 4);
}

bool NetPacket::ReadUint8(uint8_t& value)
{
    uint64_t read = 0;
    if (!ReadLittleEndian(read, 1))
    {
        return false;
    }
    value = static_cast<uint8_t>(read);
    return true;
}

bool NetPacket::ReadUint16(uint16_t& value)
{
    uint64_t read = 0;
    if (!ReadLittleEndian(read, 2))
    {
        return false;
    }
    value = static_cast<uint16_t>(read);
    return true;
}

bool NetPacket::ReadUint32(uint32_t& value)
{
    uint64_t read = 0;
    if (!ReadLittleEndian(read, 4))
    {
        return false;
    }
    value = static_cast<uint32_t>(read);
    return true;
}

bool NetPacket::ReadInt32(int32_t& value)
{
    uint32_t read = 0;
    if (!ReadUint32(read))
    {
        return false;
    }
    value = static_cast<int32_t>(read);
    return true;
}

bool NetPacket::ReadFloat(float& value)
{
    uint32_t read = 0;
    if (!ReadUint32(read))
    {
        return false;
    }
    value = std::bit_cast<float>(read);
    return true;
}

void NetPacket::WriteString(std::string_view text)
{
    WriteBytes({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    WriteUint8(0);
}

void NetPacket::WriteBytes(std::span<const uint8_t> bytes)
{
    // The span must not view this packet's own contents, which Unshare or resize may free.
    Unshare();
    if (m_Bytes.size() < m_Cursor + bytes.size())
    {
        m_Bytes.resize(m_Cursor + bytes.size());
    }
    std::copy(bytes.begin(), bytes.end(), m_Bytes.begin() + static_cast<ptrdiff_t>(m_Cursor));
    m_Cursor += bytes.size();
}

void NetPacket::WriteLittleEndian(uint64_t value, size_t width)
{
    Unshare();
    // Grows only past the end and otherwise overwrites: with 10 bytes and the cursor at 8, a width
    // of 4 resizes to 12.
    if (m_Bytes.size() < m_Cursor + width)
    {
        m_Bytes.resize(m_Cursor + width);
    }
    for (size_t i = 0; i < width; ++i)
    {
        // 0x1234 with a width of 2 is stored as 34 12.
        m_Bytes[m_Cursor + i] = static_cast<uint8_t>(value >> (8 * i));
    }
    m_Cursor += width;
}

bool NetPacket::ReadLittleEndian(uint64_t& value, size_t width)
{
    if (GetRemaining() < width)
    {
        return false;
    }
    const std::span<const uint8_t> bytes = GetBytes();
    value = 0;
    for (size_t i = 0; i < width; ++i)
    {
        // Widened first, because a byte shifted by 24 as an int would reach the sign bit.
        value |= uint64_t{bytes[m_Cursor + i]} << (8 * i);
    }
    m_Cursor += width;
    return true;
}

} // namespace Corvath
