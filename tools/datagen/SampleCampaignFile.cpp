// The campaign file ("XC01", version 12): fourteen sections, Components before Settings.

#include "SampleGame.h"
#include "SampleGameParts.h"

namespace
{

constexpr uint32_t kVersion = 12;
// Has to equal the number of entries in Slot, which run from 0 to 13.
constexpr uint32_t kSectionCount = 14;

// The numbers passed to BeginSection. They name a section and do not give the order of writing:
// kComponents is 13, yet it is written before kSettings, 11, and kElements, 12.
enum Slot : uint32_t
{
    kInfo,
    kMissions,
    kObjectSets,
    kLevels,
    kStart,
    kPaths,
    kMap,
    kObjects,
    kVariables,
    kTriggers,
    kTimers,
    kSettings,
    kElements,
    kComponents,
};

void WriteInfo(GameFileWriter& file, const CampaignRecipe& campaign)
{
    file.String(campaign.m_Name);
    file.String("QuarnTessel");
    file.String(campaign.m_Description);
    file.Flag(false);
    // Every difficulty, then a reserved word of 4.
    file.U32(0x1F);
    file.U32(4);
    // Five names, as many as the bits set in 0x1F.
    for (const char* const name : {"Very Easy", "Easy", "Normal", "Hard", "Very Hard"})
    {
        file.String(name);
    }
}

void WriteLevels(GameFileWriter& file, const CampaignRecipe& campaign)
{
    file.U32(static_cast<uint32_t>(campaign.m_Levels.size()));
    for (const LevelRecipe& level : campaign.m_Levels)
    {
        file.U32(level.m_Id);
        file.String(level.m_Name);
        file.U32(level.m_State);
        file.F32(level.m_X);
        file.F32(level.m_Y);
        file.F32(0.0f);
        // Slot 1 holds the level's mission.
        file.U32(1);
        // The shift binds before the or, so level 3 gives 0x00030001. The level's id has to fit in
        // 16 bits, or its upper bits are lost.
        file.U32(level.m_Id << 16 | 1);
        file.String(level.m_Mission);
        // No count goes before these pairs, unlike the points of a path, so nothing written here
        // tells how many there are.
        for (const auto& [path, end] : level.m_Sides)
        {
            file.U32(path);
            file.U32(end);
        }
    }
}

void WritePaths(GameFileWriter& file, const CampaignRecipe& campaign)
{
    file.U32(static_cast<uint32_t>(campaign.m_Paths.size()));
    for (const PathRecipe& path : campaign.m_Paths)
    {
        file.U32(path.m_Id);
        file.String(path.m_Name);
        file.U32(path.m_State);
        file.U32(0xA0FFFF00);
        file.U32(0xA0404040);
        // The count comes first, then x and y for each point; a path without points is just a 0
        // here.
        file.U32(static_cast<uint32_t>(path.m_Points.size()));
        for (const auto& [x, y] : path.m_Points)
        {
            file.F32(x);
            file.F32(y);
        }
    }
}

void WriteTriggers(GameFileWriter& file, const CampaignRecipe& campaign)
{
    file.U32(static_cast<uint32_t>(campaign.m_Triggers.size()));
    for (const TriggerRecipe& trigger : campaign.m_Triggers)
    {
        // Only the count is written here; the layout of a single trigger is left to
        // SampleGameParts.
        SampleGameParts::WriteTrigger(file, trigger);
    }
}

// The calls pass bare values without names, so their order and types are the layout. Two
// neighbours of one type, such as the two money values, could change places without any error
// here.
void WriteSettings(GameFileWriter& file, const CampaignRecipe& campaign)
{
    // Zoom out and in, starting and most money, the share a sale pays back, the inventory's size.
    file.F32(-60.0f);
    file.F32(-30.0f);
    file.U32(200);
    file.U32(100000);
    file.F32(0.5f);
    file.U32(16);
    // Two starting components with ids 1 and 2 are written as 2, 1, 2; an empty list is a single
    // 0.
    file.U32(static_cast<uint32_t>(campaign.m_StartingComponents.size()));
    for (const uint32_t id : campaign.m_StartingComponents)
    {
        file.U32(id);
    }
    // Inventory, shop, build, trade, move and select are all allowed.
    for (int i = 0; i < 6; ++i)
    {
        file.Flag(true);
    }
    SampleGameParts::WriteLights(file, campaign.m_Lights);
}

} // namespace

// Builds the whole file in memory and returns its bytes. Each BeginSection call names the slot
// that the writes after it belong to, so a write moved across such a call ends up in another
// section. All fourteen slots are begun, even those with nothing to hold.
std::vector<uint8_t> CampaignFileBytes(const CampaignRecipe& campaign)
{
    GameFileWriter file("XC01", kVersion, kSectionCount);
    file.BeginSection(kInfo);
    WriteInfo(file, campaign);
    // The slots name the pack's missions; the campaign keeps no list of its own.
    file.BeginSection(kMissions);
    file.U32(0);
    file.BeginSection(kObjectSets);
    SampleGameParts::WriteObjectSets(file);
    file.BeginSection(kLevels);
    WriteLevels(file, campaign);
    file.BeginSection(kStart);
    file.U32(campaign.m_StartLevel);
    file.BeginSection(kPaths);
    WritePaths(file, campaign);
    file.BeginSection(kMap);
    // The campaign passes a default-made map, as its recipe supplies none.
    SampleGameParts::WriteMap(file, TileMap{});
    file.BeginSection(kObjects);
    file.BeginIndexedList(0);
    file.BeginSection(kVariables);
    // A count of 0 with no entries after it; timers and elements are written the same way.
    file.U32(0);
    file.BeginSection(kTriggers);
    WriteTriggers(file, campaign);
    file.BeginSection(kTimers);
    file.U32(0);
    // Comes ahead of the settings, which list the starting components by id.
    file.BeginSection(kComponents);
    SampleGameParts::WriteComponents(file);
    file.BeginSection(kSettings);
    WriteSettings(file, campaign);
    file.BeginSection(kElements);
    file.U32(0);
    return file.Bytes();
}
