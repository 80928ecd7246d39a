#pragma once

// Campaign files put together byte by byte, apart from the writer: the sections of the smallest
// current-version file, which a test may replace one by one.

#include "File/FsFile.h"

#include "MemoryIoFile.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace CampaignTesting
{

inline void PutU32(std::string& bytes, const uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
    {
        bytes.push_back(static_cast<char>((value >> shift) & 0xFFu));
    }
}

inline void PutF32(std::string& bytes, const float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    PutU32(bytes, bits);
}

inline void PutText(std::string& bytes, const std::string& text)
{
    bytes += text;
    bytes.push_back('\0');
}

// The sections by slot: Info, Missions, Object Sets, Levels, Start, Paths, Map, Objects, Variables,
// Triggers, Timers, Settings, Elements, Components.
using CampaignSections = std::array<std::string, 14>;

// "C", "A", "D", the default difficulty names and every list empty; the map of a campaign not yet made
// new (backdrop mode 1, speed 1, rotating, backdrop 1); lights 0xFF323232, 0xFFFFFFFF toward (1, 2, 3).
inline CampaignSections SmallestSections()
{
    CampaignSections sections;
    std::string& info = sections[0];
    for (const char* text : {"C", "A", "D"})
    {
        PutText(info, text);
    }
    PutU32(info, 0);
    PutU32(info, 31);
    PutU32(info, 4);
    for (const char* text : {"Very Easy", "Easy", "Normal", "Hard", "Very Hard"})
    {
        PutText(info, text);
    }
    for (const size_t slot : {1u, 2u, 3u, 5u, 7u, 8u, 9u, 10u, 12u, 13u})
    {
        PutU32(sections[slot], 0);
    }
    PutU32(sections[4], 0);
    std::string& map = sections[6];
    PutU32(map, 1);
    PutF32(map, 1.0f);
    PutU32(map, 1);
    PutF32(map, 0.0f);
    PutF32(map, 0.0f);
    for (const uint32_t word : {0u, 1u, 0u, 0u})
    {
        PutU32(map, word);
    }
    std::string& settings = sections[11];
    PutF32(settings, -20.0f);
    PutF32(settings, -5.0f);
    PutU32(settings, 500);
    PutU32(settings, 1000000);
    PutF32(settings, 0.5f);
    PutU32(settings, 50);
    PutU32(settings, 0);
    for (int flag = 0; flag < 6; ++flag)
    {
        PutU32(settings, 1);
    }
    PutU32(settings, 0xFF323232);
    PutU32(settings, 0xFFFFFFFF);
    PutF32(settings, 1.0f);
    PutF32(settings, 2.0f);
    PutF32(settings, 3.0f);
    return sections;
}

// How many offsets the header of a version holds: 10 in version 1, 13 up to version 7, 14 from version 8
// (and in files of versions no reader knows).
inline size_t CampaignSlotCount(const uint32_t version)
{
    return version == 1 ? 10 : (version >= 2 && version <= 7 ? 13 : 14);
}

// The header, then the sections the version has in file order (Components before Settings and Elements).
inline std::string CampaignFile(const CampaignSections& sections, const uint32_t version = 12,
                                const uint32_t reserved = 0)
{
    constexpr std::array<size_t, 14> kOrder = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 11, 12};
    const size_t slots = CampaignSlotCount(version);
    std::array<uint32_t, 14> offsets{};
    auto at = static_cast<uint32_t>(12 + slots * 4);
    std::string body;
    for (const size_t slot : kOrder)
    {
        if (slot < slots)
        {
            offsets[slot] = at;
            body += sections[slot];
            at += static_cast<uint32_t>(sections[slot].size());
        }
    }
    std::string bytes = "XC01";
    PutU32(bytes, reserved);
    PutU32(bytes, version);
    for (size_t slot = 0; slot < slots; ++slot)
    {
        PutU32(bytes, offsets[slot]);
    }
    return bytes + body;
}

template <typename Campaign> bool ReadCampaignBytes(Campaign& campaign, const std::string& bytes)
{
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(std::make_shared<std::string>(bytes)));
    const bool read = campaign.ReadFrom(*file);
    file->Close();
    return read;
}

// What the campaign writes into a file that holds at most capacity bytes; written tells whether the
// campaign called it a success.
template <typename Campaign>
std::string WrittenCampaign(Campaign& campaign, bool* written = nullptr,
                            const size_t capacity = std::string::npos)
{
    auto bytes = std::make_shared<std::string>();
    MemoryFileOptions options;
    options.capacity = capacity;
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(bytes, options));
    const bool result = campaign.WriteTo(*file);
    const bool closed = file->Close();
    if (written != nullptr)
    {
        *written = result && closed;
    }
    return *bytes;
}

} // namespace CampaignTesting
