// Writes the seeds of the campaign file fuzzer into the folder given: the smallest campaign and a new
// campaign with a second level, a path between the two, a mission slot and a placed object of set slot 1,
// each written by the campaign itself; and for every older version a file of its layout with a level, a path
// and (where the version has them) a turret and an engine, from the tests' byte tables.

#include "SeedFolder.h"

#include "Campaign/Campaign.h"
#include "Campaign/CampaignLevel.h"
#include "Campaign/CampaignPath.h"
#include "Core/ObjectFactory.h"
#include "File/FsFile.h"

#include "CampaignVersionBytes.h"
#include "MemoryIoFile.h"
#include "TestGame.h"
#include "TestMatterObject.h"

#include <memory>
#include <string>

namespace
{

std::string Written(CCampaign& campaign)
{
    auto bytes = std::make_shared<std::string>();
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(bytes));
    campaign.WriteTo(*file);
    file->Close();
    return *bytes;
}

class CRockMaker final : public IObjectFactory
{
public:
    IGameObject* CreateObject(const uint32_t definitionId) override
    {
        auto* const object = new CTestMatterObject();
        object->SetDefinitionId(definitionId);
        return object;
    }
};

void Fill(CCampaign& campaign, CRockMaker& rocks)
{
    campaign.New();
    SCampaignLevel& second = *campaign.CreateLevel();
    second.AddMission()->m_MissionPath = "/Missions/a.xmap";
    SCampaignPath& path = *campaign.CreatePath();
    path.m_ControlPoints = {{0, 0}, {1, 0}, {2, 1}, {3, 1}};
    path.Connect(0, campaign.GetLevel(0), 0);
    path.Connect(1, &second, 2);
    campaign.SetObjectFactory(&rocks);
    if (IGameObject* const rock = campaign.CreateObject(0x01000002, 0x10000001))
    {
        rock->SetScale(1.5f);
    }
}

std::string OlderFile(const uint32_t version)
{
    using namespace CampaignTesting;
    CampaignSections sections = SmallestSectionsOf(version);
    sections[3] = ListBytes({LevelBytesOf(version, 1, {{1, "/Missions/a.xmap"}}, {SSideBytes{1, 0}}),
                             LevelBytesOf(version, 2, {}, {SSideBytes{}, SSideBytes{}, SSideBytes{1, 1}})});
    sections[5] = ListBytes({PathBytesOf(version, 1, 4)});
    if (version >= 8)
    {
        sections[13] = ListBytes({TurretBytesOf(version, 40), ComponentBytesOf(version, 2, 41, "Engine")});
    }
    return CampaignFile(sections, version);
}

bool WriteOlderFiles(const std::filesystem::path& folder)
{
    for (uint32_t version = 1; version < 12; ++version)
    {
        if (!WriteSeedFile(folder / ("version" + std::to_string(version) + ".xcam"), OlderFile(version)))
        {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<std::filesystem::path> folder = SeedFolderFromArguments(argc, argv);
    if (!folder)
    {
        return 2;
    }
    GameTesting::SGameFixture game;
    CCampaign smallest(game.Setup(), SCampaignServices{});
    CRockMaker rocks;
    CCampaign filled(game.Setup(), SCampaignServices{});
    Fill(filled, rocks);
    const bool written = WriteSeedFile(*folder / "smallest.xcam", Written(smallest)) &&
                         WriteSeedFile(*folder / "filled.xcam", Written(filled)) && WriteOlderFiles(*folder);
    return written ? 0 : 1;
}
