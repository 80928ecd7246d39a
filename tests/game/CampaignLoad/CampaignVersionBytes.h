#pragma once

// Campaign files of every version put together byte by byte, as a file of that version holds its records:
// a test-side writer of the older layouts, apart from the campaign's own writer (which writes only the
// current version).

#include "Core/ObjectSets.h"

#include "CampaignBytes.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace CampaignTesting
{

// The smallest file of the version: the sections of the smallest current file cut to what the version
// holds. "C", "A" and "D" take the Info's first six bytes; the map's first twenty are its backdrop values;
// the starting-component count lies at byte 24 of the Settings.
inline CampaignSections SmallestSectionsOf(const uint32_t version)
{
    CampaignSections sections = SmallestSections();
    std::string& info = sections[0];
    if (version < 5)
    {
        info.resize(6);
    }
    else if (version < 6)
    {
        info.erase(6, 4);
    }
    if (version < 12)
    {
        sections[6].erase(0, 20);
    }
    if (version < 4)
    {
        sections[11].erase(24, 4);
    }
    for (size_t slot = CampaignSlotCount(version); slot < sections.size(); ++slot)
    {
        sections[slot].clear();
    }
    return sections;
}

struct SSlotBytes
{
    uint32_t m_Id;
    std::string m_Path;
};

struct SSideBytes
{
    uint32_t m_Path = 0;
    uint32_t m_End = 0;
};

// A level named "Level <id>" at (1, 2, 0.5); in the state given (0, Hidden, unless told) where the version
// stores one.
inline std::string LevelBytesOf(const uint32_t version, const uint32_t id,
                                const std::vector<SSlotBytes>& slots,
                                const std::array<SSideBytes, 4>& sides = {}, const uint32_t state = 0)
{
    std::string bytes;
    PutU32(bytes, id);
    PutText(bytes, "Level " + std::to_string(id));
    if (version >= 3)
    {
        PutU32(bytes, state);
    }
    for (const float value : {1.0f, 2.0f, 0.5f})
    {
        PutF32(bytes, value);
    }
    PutU32(bytes, static_cast<uint32_t>(slots.size()));
    for (const SSlotBytes& slot : slots)
    {
        PutU32(bytes, slot.m_Id);
        PutText(bytes, slot.m_Path);
    }
    for (const SSideBytes& side : sides)
    {
        PutU32(bytes, side.m_Path);
        PutU32(bytes, side.m_End);
    }
    return bytes;
}

// An enabled path "Path" with the colours 0x11111111 and (from version 2) 0x22222222 and points (i, 1).
inline std::string PathBytesOf(const uint32_t version, const uint32_t id, const uint32_t points)
{
    std::string bytes;
    PutU32(bytes, id);
    PutText(bytes, "Path");
    PutU32(bytes, 2);
    PutU32(bytes, 0x11111111);
    if (version >= 2)
    {
        PutU32(bytes, 0x22222222);
    }
    PutU32(bytes, points);
    for (uint32_t i = 0; i < points; ++i)
    {
        PutF32(bytes, static_cast<float>(i));
        PutF32(bytes, 1.0f);
    }
    return bytes;
}

// The record every component kind shares: every statistic 1.0, the gravity spring 2.5 where the version
// stores it, every bonus 0.
inline std::string ComponentBytesOf(const uint32_t version, const uint32_t kind, const uint32_t id,
                                    const std::string& name)
{
    std::string bytes;
    for (const uint32_t word : {kind, id, 1u, 1u, 100u})
    {
        PutU32(bytes, word);
    }
    for (const std::string& text :
         {name, std::string(), std::string(), std::string(), std::string(), std::string()})
    {
        PutText(bytes, text);
    }
    for (int value = 0; value < 9; ++value)
    {
        PutF32(bytes, 1.0f);
    }
    if (version >= 11)
    {
        PutF32(bytes, 2.5f);
    }
    for (int bonus = 0; bonus < 6; ++bonus)
    {
        PutF32(bytes, 0.0f);
    }
    return bytes;
}

// A turret of one cannon of rate 0.25 and the equations "t" and "0"; its gravity flag off where the
// version stores it.
inline std::string TurretBytesOf(const uint32_t version, const uint32_t id)
{
    std::string bytes = ComponentBytesOf(version, 16, id, "Turret");
    PutU32(bytes, 1);
    PutU32(bytes, 1);
    for (int value = 0; value < 11; ++value)
    {
        PutF32(bytes, value == 3 ? 0.25f : 1.0f);
    }
    PutU32(bytes, 0xFFFF0000);
    PutU32(bytes, 0xFF00FF00);
    for (int value = 0; value < 4; ++value)
    {
        PutF32(bytes, 1.0f);
    }
    if (version >= 10)
    {
        PutU32(bytes, 0);
    }
    PutText(bytes, "t");
    PutText(bytes, "0");
    return bytes;
}

inline std::string ListBytes(const std::vector<std::string>& records)
{
    std::string bytes;
    PutU32(bytes, static_cast<uint32_t>(records.size()));
    for (const std::string& record : records)
    {
        bytes += record;
    }
    return bytes;
}

// The object sets a campaign asked for, in order.
class CRecordingCampaignSets final : public IObjectSets
{
public:
    bool LoadSet(const uint32_t slot, const std::string& packPath) override
    {
        m_Loaded.emplace_back(slot, packPath);
        return true;
    }
    bool LoadSetByName(const std::string& packPath) override { return LoadSet(1, packPath); }
    uint32_t GetLoadedSetCount() const override { return static_cast<uint32_t>(m_Loaded.size()); }
    bool GetLoadedSet(const uint32_t index, uint32_t& slot, std::string& packPath) const override
    {
        if (index >= m_Loaded.size())
        {
            return false;
        }
        slot = m_Loaded[index].first;
        packPath = m_Loaded[index].second;
        return true;
    }

    std::vector<std::pair<uint32_t, std::string>> m_Loaded;
};

} // namespace CampaignTesting
