#pragma once

#include "BinaryWriter.h"

#include <cstdint>
#include <string>

// The records the game's binary files are made of: little-endian words and floats, texts of at most 255
// bytes followed by a NUL, flags as the words 0 and 1, a header (four magic characters, a zero word, the
// version and a table of section starts) and indexed lists (a count, then a table of entry starts).
class GameFileWriter : public BinaryWriter
{
public:
    // The header with every section start still 0.
    GameFileWriter(const char (&magic)[5], uint32_t version, uint32_t sectionCount);

    // The section of the slot starts at the current end.
    void BeginSection(uint32_t slot);
    void String(const std::string& text);
    void Flag(bool flag);

    // The count and a table of zero starts; the table's offset for BeginEntry.
    size_t BeginIndexedList(uint32_t count);
    // Entry i of the list starts at the current end.
    void BeginEntry(size_t table, uint32_t index);

private:
    uint32_t m_SectionCount;
};
