/*
 * Frames binary files: a header of fixed words and absolute section offsets, and lists that begin
 * with a count and an offset table. An offset is known only once writing reaches its data, so the
 * writers first put down zeros and later seek back to fill them in. Readers go strictly forward:
 * ReadGameFileStart first, then ReadSectionTable with a count its caller supplies.
 */
#include "Core/GameFileHeader.h"

#include "File/FsFile.h"

namespace
{

constexpr uint32_t kOffsetBytes = 4;

} // namespace

bool WriteGameFileHeader(Corvath::FsFile& file, const SGameFileHeader& header)
{
    file.WriteUInt(header.m_Magic);
    file.WriteUInt(header.m_Reserved);
    file.WriteUInt(header.m_Version);
    for (const uint32_t offset : header.m_Sections)
    {
        file.WriteUInt(offset);
    }
    return !file.HasWriteError();
}

// m_Sections must have its final size before the call: slots index it unchecked, and the second
// header must cover exactly the bytes of the first.
void WriteGameFileSections(Corvath::FsFile& file, SGameFileHeader& header, const std::vector<uint32_t>& order,
                           const std::function<void(uint32_t)>& writeSection)
{
    const uint64_t start = file.Tell();
    WriteGameFileHeader(file, header);
    for (const uint32_t slot : order)
    {
        header.m_Sections[slot] = static_cast<uint32_t>(file.Tell());
        writeSection(slot);
    }
    const uint64_t end = file.Tell();
    // Goes back to where the header began, which need not be byte 0 of the file.
    file.Seek(static_cast<int64_t>(start), Corvath::FS_SEEK_START);
    WriteGameFileHeader(file, header);
    file.Seek(static_cast<int64_t>(end), Corvath::FS_SEEK_START);
}

bool ReadGameFileStart(Corvath::FsFile& file, SGameFileHeader& header)
{
    return file.ReadUInt(header.m_Magic) && file.ReadUInt(header.m_Reserved) &&
           file.ReadUInt(header.m_Version);
}

bool ReadSectionTable(Corvath::FsFile& file, SGameFileHeader& header, const uint32_t count)
{
    header.m_Sections.assign(count, 0);
    for (uint32_t& offset : header.m_Sections)
    {
        if (!file.ReadUInt(offset))
        {
            return false;
        }
    }
    return true;
}

uint64_t BytesLeft(Corvath::FsFile& file)
{
    const uint64_t size = file.GetSize();
    const uint64_t position = file.Tell();
    // A position at or past the end gives 0; a plain unsigned subtraction would wrap to a huge
    // count.
    return size > position ? size - position : 0;
}

CIndexedListWriter::CIndexedListWriter(Corvath::FsFile& file, const uint32_t count) : m_File(file)
{
    m_File.WriteUInt(count);
    m_TableStart = m_File.Tell();
    for (uint32_t i = 0; i < count; ++i)
    {
        m_File.WriteUInt(0);
    }
}

void CIndexedListWriter::BeginEntry(const uint32_t index)
{
    const uint64_t entry = m_File.Tell();
    // With the table at byte 20, entry 3 has its offset at 20 + 4 * 3 = 32. An index must be below
    // the count given to the constructor, or the write lands beyond the table.
    m_File.Seek(static_cast<int64_t>(m_TableStart + uint64_t{kOffsetBytes} * index), Corvath::FS_SEEK_START);
    m_File.WriteUInt(static_cast<uint32_t>(entry));
    m_File.Seek(static_cast<int64_t>(entry), Corvath::FS_SEEK_START);
}

bool ReadIndexedListTable(Corvath::FsFile& file, const uint32_t limit, std::vector<uint32_t>& offsets)
{
    uint32_t count = 0;
    // The product is taken in 64 bits: in 32 bits a count of 0x40000001 would wrap to 4 bytes and
    // pass. Checking before the assign keeps a damaged count from sizing the vector.
    if (!file.ReadUInt(count) || count > limit || uint64_t{count} * kOffsetBytes > BytesLeft(file))
    {
        return false;
    }
    offsets.assign(count, 0);
    for (uint32_t& offset : offsets)
    {
        if (!file.ReadUInt(offset))
        {
            return false;
        }
    }
    return true;
}
