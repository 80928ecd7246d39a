/*
 * Builds a file in memory, low byte first, with wider writes going down to U8, so byte order does
 * not depend on the host.
 */
#include "BinaryWriter.h"

#include <bit>
#include <fstream>

void BinaryWriter::U16(const uint16_t value)
{
    U8(static_cast<uint8_t>(value));
    U8(static_cast<uint8_t>(value >> 8));
}

void BinaryWriter::U32(const uint32_t value)
{
    U16(static_cast<uint16_t>(value));
    U16(static_cast<uint16_t>(value >> 16));
}

void BinaryWriter::F32(const float value)
{
    U32(std::bit_cast<uint32_t>(value));
}

void BinaryWriter::Text(const std::string& text)
{
    m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
}

void BinaryWriter::PatchU32(const size_t offset, const uint32_t value)
{
    // Replaces four bytes already written, and at() throws if the range runs past the end.
    for (size_t i = 0; i < 4; ++i)
    {
        m_Bytes.at(offset + i) = static_cast<uint8_t>(value >> (8 * i));
    }
}

bool BinaryWriter::Save(const std::filesystem::path& path) const
{
    // A folder error is ignored because the open then fails and the stream reports it; closing
    // first flushes, so late write errors count too.
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(m_Bytes.data()), static_cast<std::streamsize>(m_Bytes.size()));
    out.close();
    return static_cast<bool>(out);
}
