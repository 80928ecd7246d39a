/*
 * Writes tables of starts as zeros first, then patches an entry with the current size when the
 * data it points to is about to be written.
 */
#include "GameFileWriter.h"

#include <stdexcept>

namespace
{

// Magic, reserved word and version come before the section table.
constexpr size_t kSectionTableStart = 12;
constexpr size_t kWordBytes = 4;
constexpr size_t kStringLimit = 255;

} // namespace

GameFileWriter::GameFileWriter(const char (&magic)[5], const uint32_t version, const uint32_t sectionCount)
    : m_SectionCount(sectionCount)
{
    // The array's fifth character is the terminating NUL, which is left out.
    Text(std::string(magic, 4));
    U32(0);
    U32(version);
    for (uint32_t i = 0; i < sectionCount; ++i)
    {
        U32(0);
    }
}

void GameFileWriter::BeginSection(const uint32_t slot)
{
    if (slot >= m_SectionCount)
    {
        throw std::out_of_range("section slot");
    }
    // Slot 2 lies at byte 12 + 4 * 2 = 20; a slot that is never begun keeps its 0.
    PatchU32(kSectionTableStart + kWordBytes * slot, static_cast<uint32_t>(Size()));
}

void GameFileWriter::String(const std::string& text)
{
    Text(text.substr(0, kStringLimit));
    U8(0);
}

void GameFileWriter::Flag(const bool flag)
{
    U32(flag ? 1u : 0u);
}

size_t GameFileWriter::BeginIndexedList(const uint32_t count)
{
    U32(count);
    const size_t table = Size();
    for (uint32_t i = 0; i < count; ++i)
    {
        U32(0);
    }
    return table;
}

void GameFileWriter::BeginEntry(const size_t table, const uint32_t index)
{
    // The caller keeps the index below the list's count.
    PatchU32(table + kWordBytes * index, static_cast<uint32_t>(Size()));
}
