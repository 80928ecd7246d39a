/*
 * Builds the sample packs by turning recipes into bytes in memory, saving these as files in a
 * staging folder and packing that folder with PackTool. Both packs use the same staging folder, so
 * they are made one after the other and MakePack empties it before each.
 */
#include "SamplePacks.h"

#include "BinaryWriter.h"
#include "PackTool.h"
#include "SampleLevels.h"

#include <utility>
#include <vector>

namespace
{

namespace fs = std::filesystem;

struct PackedFile
{
    std::string m_InnerPath;
    std::vector<uint8_t> m_Bytes;
};

bool SaveBytes(const fs::path& path, const std::vector<uint8_t>& bytes, std::string& error)
{
    BinaryWriter writer;
    for (const uint8_t byte : bytes)
    {
        writer.U8(byte);
    }
    if (!writer.Save(path))
    {
        error = path.string() + ": cannot be written";
        return false;
    }
    return true;
}

bool MakePack(const fs::path& packPath, const fs::path& stage, const std::vector<PackedFile>& files,
              std::string& error)
{
    std::error_code failure;
    // Files left by an earlier run or by the previous pack would otherwise be packed too. The
    // error_code overload reports through its argument instead of throwing.
    fs::remove_all(stage, failure);
    for (const PackedFile& file : files)
    {
        // The leading slash is dropped because joining a rooted path would replace the stage
        // folder rather than extend it: "/Missions/Maze.xmap" becomes "Missions/Maze.xmap" below
        // the stage.
        if (!SaveBytes(stage / file.m_InnerPath.substr(1), file.m_Bytes, error))
        {
            return false;
        }
    }
    fs::create_directories(packPath.parent_path(), failure);
    const bool packed = PackTool::CreateFromFolder(packPath.string(), stage.string(), error);
    fs::remove_all(stage, failure);
    return packed;
}

} // namespace

bool MakeSamplePacks(const fs::path& outputFolder, std::string& error)
{
    // Placed beside the output folder, not in it: for "out/data" the stage is "out/data.packs".
    const fs::path stage = outputFolder.parent_path() / (outputFolder.filename().string() + ".packs");
    const std::vector<PackedFile> mainMenu = {
        {"/Campaign.xcam", CampaignFileBytes(MainMenuCampaign())},
        {kMainMenuMissionPath, MissionFileBytes(MainMenuMission())},
    };
    const std::vector<PackedFile> mendrel = {
        {"/Campaign.xcam", CampaignFileBytes(MendrelCampaign())},
        {kDroneFieldPath, MissionFileBytes(DroneFieldMission())},
        {kMazePath, MissionFileBytes(MazeMission())},
    };
    // If the first pack fails, the second is not tried and error describes that first failure.
    return MakePack(outputFolder / kMainMenuPack, stage, mainMenu, error) &&
           MakePack(outputFolder / "Campaigns" / kMendrelPack, stage, mendrel, error);
}
