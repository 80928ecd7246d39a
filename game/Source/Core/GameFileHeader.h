#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace Corvath
{
class FsFile;
}

// The start of every binary game file: four magic characters, a reserved word that is always 0, the format
// version and the absolute start of each section in the file type's slot order.
struct SGameFileHeader
{
    uint32_t m_Magic = 0;
    uint32_t m_Reserved = 0;
    uint32_t m_Version = 0;
    std::vector<uint32_t> m_Sections;
};

// The u32 whose little-endian bytes are the four characters, first character first.
constexpr uint32_t GameFileMagic(const char (&text)[5])
{
    return static_cast<uint32_t>(static_cast<uint8_t>(text[0])) |
           static_cast<uint32_t>(static_cast<uint8_t>(text[1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(text[2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(text[3])) << 24;
}

// Magic, reserved word, version and the section offsets at the current position. False when a write failed.
bool WriteGameFileHeader(Corvath::FsFile& file, const SGameFileHeader& header);
// The header with zero offsets, then each section in the given order after its offset has been noted, then
// the header again with the offsets; the file is left after the last section.
void WriteGameFileSections(Corvath::FsFile& file, SGameFileHeader& header, const std::vector<uint32_t>& order,
                           const std::function<void(uint32_t)>& writeSection);
// The first three words; false when the file is shorter.
bool ReadGameFileStart(Corvath::FsFile& file, SGameFileHeader& header);
// The count offsets that follow them; false when the file ends first.
bool ReadSectionTable(Corvath::FsFile& file, SGameFileHeader& header, uint32_t count);

// The bytes from the current position to the end of the file; reading counts are bounded by it.
uint64_t BytesLeft(Corvath::FsFile& file);

// Writes an indexed list: the count, a table of zero offsets, then each entry after its offset has been
// noted in the table.
class CIndexedListWriter
{
public:
    CIndexedListWriter(Corvath::FsFile& file, uint32_t count);
    // Call before writing entry i.
    void BeginEntry(uint32_t index);

private:
    Corvath::FsFile& m_File;
    uint64_t m_TableStart;
};

// The count and the offsets of an indexed list, at most limit entries and no more than the bytes left hold;
// false, with nothing read beyond the count, otherwise.
bool ReadIndexedListTable(Corvath::FsFile& file, uint32_t limit, std::vector<uint32_t>& offsets);
