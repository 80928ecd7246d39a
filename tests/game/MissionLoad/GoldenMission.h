#pragma once

#include "MissionFileDoubles.h"

#include <array>

namespace MissionFileTesting
{

// The smallest mission: name "M", author "A", no description or campaign, no sets, tilesets, segments,
// layers, paths, objects, regions, timers, variables, triggers or objectives, empty banners, the default
// player starts, forces and settings, a red directional light towards (1, -1, 1).
inline constexpr std::array<uint32_t, 15> kGoldenOffsets = {72,  81,  97,  101, 137, 141, 221, 225,
                                                            229, 233, 237, 241, 245, 565, 646};
inline constexpr size_t kGoldenSize = 650;

inline void MakeGoldenMission(CMission& mission)
{
    mission.SetName("M");
    mission.SetAuthor("A");
    for (size_t banner = 0; banner < CMission::kBannerCount; ++banner)
    {
        mission.SetBannerText(static_cast<CMission::EBanner>(banner), "");
    }
    mission.SetDirectionalLightColor(1.0f, 0.0f, 0.0f, 1.0f);
    mission.SetDirectionalLightPosition(1.0f, -1.0f, 1.0f);
}

inline std::string GoldenMissionBytes()
{
    ByteTable table;
    table.Magic("XM01").Word(0).Word(25);
    for (const uint32_t offset : kGoldenOffsets)
    {
        table.Word(offset);
    }
    table.Text("M").Text("A").Word(0).Text("");                // info
    table.Text("NewMap.Creation");                             // campaign
    table.Word(0);                                             // object sets
    table.Word(1).Float(1.0f).Word(1).Float(0.0f).Float(0.0f); // backdrop: follows the camera
    table.Word(0).Word(1).Word(0).Word(0);                     // tilesets, backdrop id, segments, layers
    table.Word(0);                                             // camera paths
    for (int slot = 0; slot < 4; ++slot)
    {
        table.Float(static_cast<float>(3 * slot - 5)).Float(-5.0f).Float(0.0f).Float(1.5707964f).Word(1);
    }
    for (int list = 0; list < 6; ++list) // objects, regions, timers, variables, triggers, objectives
    {
        table.Word(0);
    }
    for (int force = 1; force <= 7; ++force)
    {
        table.Text("Force " + std::to_string(force));
    }
    table.Text("Players");
    for (int i = 0; i < 8; ++i)
    {
        for (int j = 0; j < 8; ++j)
        {
            table.Word(i != j ? 1 : 0);
        }
    }
    for (int flag = 0; flag < 8; ++flag)
    {
        table.Word(1);
    }
    for (int banner = 0; banner < 5; ++banner)
    {
        table.Text("");
    }
    table.Float(0.5235988f).Float(0.1308997f).Word(1).Word(100).Float(8.0f).Float(1.0f);
    table.Word(0xFF323232).Word(0xFFFF0000).Float(1.0f).Float(-1.0f).Float(1.0f);
    table.Word(0); // elements
    return table.Bytes();
}

} // namespace MissionFileTesting
