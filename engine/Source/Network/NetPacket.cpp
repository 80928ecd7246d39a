#include "Network/NetPacket.h"

#include <bit>

namespace Corvath
{

bool NetPacket::SetCursor(size_t cursor)
{
    if (cursor > m_Bytes.size())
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

void NetPacket::WriteLittleEndian(uint64_t value, size_t width)
{
    if (m_Bytes.size() < m_Cursor + width)
    {
        m_Bytes.resize(m_Cursor + width);
    }
    for (size_t i = 0; i < width; ++i)
    {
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
    value = 0;
    for (size_t i = 0; i < width; ++i)
    {
        value |= uint64_t{m_Bytes[m_Cursor + i]} << (8 * i);
    }
    m_Cursor += width;
    return true;
}

} // namespace Corvath
