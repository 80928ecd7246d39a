#pragma once

// Saved games put together byte by byte, apart from the writer: the sections of the smallest
// current-version file, which a test may replace one by one, and the header of any version.

#include "CampaignBytes.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace CampaignTesting
{

// The sections by slot: Identity, Shop, Players, Level states, Path states, Objectives, Components,
// Triggers.
using SavedGameSections = std::array<std::string, 8>;

// "MyGame" at difficulty 2 with a zero digest, the default shop, no cursor level and every list empty.
inline SavedGameSections SmallestSavedSections(const std::string& name = "MyGame")
{
    SavedGameSections sections;
    PutText(sections[0], name);
    PutU32(sections[0], 2);
    sections[0].append(20, '\0');
    PutU32(sections[1], 1000000);
    PutU32(sections[1], 50);
    PutF32(sections[1], 0.5f);
    for (int flag = 0; flag < 4; ++flag)
    {
        PutU32(sections[1], 1);
    }
    PutU32(sections[2], 0);
    PutU32(sections[2], 0);
    for (size_t slot = 3; slot < sections.size(); ++slot)
    {
        PutU32(sections[slot], 0);
    }
    return sections;
}

// The header of the version with the offsets of the slots given, then those sections in that order.
inline std::string SavedGameFileOf(const SavedGameSections& sections, const std::vector<size_t>& slots,
                                   const uint32_t version, const uint32_t reserved = 0)
{
    uint32_t at = static_cast<uint32_t>(12 + 4 * slots.size());
    std::string header = "XS01";
    PutU32(header, reserved);
    PutU32(header, version);
    std::string body;
    for (const size_t slot : slots)
    {
        PutU32(header, at);
        body += sections[slot];
        at += static_cast<uint32_t>(sections[slot].size());
    }
    return header + body;
}

// Versions 3 to 5 hold all eight sections, version 2 every one but the shop.
inline std::string SavedGameFile(const SavedGameSections& sections, const uint32_t version = 5,
                                 const uint32_t reserved = 0)
{
    const std::vector<size_t> slots =
        version == 2 ? std::vector<size_t>{0, 2, 3, 4, 5, 6, 7} : std::vector<size_t>{0, 1, 2, 3, 4, 5, 6, 7};
    return SavedGameFileOf(sections, slots, version, reserved);
}

// An indexed list of records of words, each record after the table.
inline std::string IndexedWords(const std::vector<std::vector<uint32_t>>& records, const uint32_t listStart)
{
    std::string list;
    PutU32(list, static_cast<uint32_t>(records.size()));
    uint32_t at = listStart + 4 + 4 * static_cast<uint32_t>(records.size());
    for (const auto& record : records)
    {
        PutU32(list, at);
        at += 4 * static_cast<uint32_t>(record.size());
    }
    for (const auto& record : records)
    {
        for (const uint32_t word : record)
        {
            PutU32(list, word);
        }
    }
    return list;
}

} // namespace CampaignTesting
