#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Little-endian bytes of a file being made, and the file written from them.
class BinaryWriter
{
public:
    void U8(uint8_t value) { m_Bytes.push_back(value); }
    void U16(uint16_t value);
    void U32(uint32_t value);
    void F32(float value);
    void Text(const std::string& text);
    // Overwrites the word written at the offset.
    void PatchU32(size_t offset, uint32_t value);
    size_t Size() const { return m_Bytes.size(); }

    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }
    // Creates the folders on the way; false when the file cannot be written whole.
    bool Save(const std::filesystem::path& path) const;

private:
    std::vector<uint8_t> m_Bytes;
};
