#pragma once

// Missions and campaigns read from the shipped sample packs with the game's own readers, with the shipped
// tilesets and object set as their services.

#include "SamplePackFiles.h"

#include "CampaignDoubles.h"
#include "MemoryIoFile.h"
#include "MissionFileDoubles.h"
#include "RecordingGraphics.h"

#include "Campaign/Campaign.h"
#include "Component/TurretComponent.h"
#include "Mission/Mission.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace SamplePacks
{

// The campaigns the missions name, by their pack's file name.
class CSampleCampaigns final : public ICampaignFinder
{
public:
    const ICampaignEntry* FindCampaign(const std::string& fileName) const override
    {
        for (const MissionFileTesting::CTestCampaignEntry* entry : {&m_MainMenu, &m_Mendrel})
        {
            if (entry->GetFileName() == fileName)
            {
                return entry;
            }
        }
        return nullptr;
    }

private:
    MissionFileTesting::CTestCampaignEntry m_MainMenu{"MainMenu.game"};
    MissionFileTesting::CTestCampaignEntry m_Mendrel{"Mendrel.game"};
};

inline Corvath::FsFile* MemoryFile(const std::shared_ptr<std::string>& bytes)
{
    return new Corvath::FsFile(MemoryIoFile::Create(bytes));
}

// The bytes through the reader; false when it fails.
inline bool ReadInto(const std::string& bytes, const std::function<bool(Corvath::FsFile&)>& read)
{
    Corvath::FsFile* const in = MemoryFile(std::make_shared<std::string>(bytes));
    const bool wasRead = read(*in);
    in->Close();
    return wasRead;
}

// What the writer writes; empty when it fails.
inline std::string WrittenBy(const std::function<bool(Corvath::FsFile&)>& write)
{
    auto written = std::make_shared<std::string>();
    Corvath::FsFile* const out = MemoryFile(written);
    const bool wasWritten = write(*out);
    return out->Close() && wasWritten ? *written : std::string();
}

// The turret of a shipped file against the one the game defines: weapon, cannons and their shots.
inline void ExpectSameCannons(const CTurretComponent& shipped, const CTurretComponent& game)
{
    EXPECT_EQ(shipped.GetWeaponType(), game.GetWeaponType());
    ASSERT_EQ(shipped.GetCannonCount(), game.GetCannonCount());
    for (int32_t i = 0; i < game.GetCannonCount(); ++i)
    {
        SCOPED_TRACE(i);
        const SCannonDesc& a = *shipped.GetCannon(i);
        const SCannonDesc& b = *game.GetCannon(i);
        for (const auto& [value, expected] : {std::pair{a.m_Rate, b.m_Rate},
                                              {a.m_Speed, b.m_Speed},
                                              {a.m_StartEnergy, b.m_StartEnergy},
                                              {a.m_ContEnergy, b.m_ContEnergy},
                                              {a.m_Life, b.m_Life},
                                              {a.m_Strength, b.m_Strength},
                                              {a.m_Size1, b.m_Size1},
                                              {a.m_Size2, b.m_Size2},
                                              {a.m_Weight, b.m_Weight}})
        {
            EXPECT_FLOAT_EQ(value, expected);
        }
        EXPECT_EQ(a.m_Color1, b.m_Color1);
        EXPECT_EQ(a.m_Color2, b.m_Color2);
        EXPECT_EQ(a.m_Gravity, b.m_Gravity);
        EXPECT_EQ(a.m_EquationX, b.m_EquationX);
        EXPECT_EQ(a.m_EquationY, b.m_EquationY);
    }
}

class SamplePackTest : public RecordingGraphics,
                       protected MissionTesting::SMissionFixture,
                       protected CampaignTesting::SCampaignFixture
{
protected:
    void SetUp() override
    {
        RecordingGraphics::SetUp();
        MountShippedData();
        CampaignTesting::SCampaignFixture::m_ObjectSets = &m_CampaignSets;
        CampaignTesting::SCampaignFixture::m_Tilesets = &m_Tilesets;
    }
    void TearDown() override
    {
        // The tiles' models go before the graphics objects they use.
        m_Tilesets.Clear();
        RecordingGraphics::TearDown();
    }

    // With its own object manager, which loads the sets the file names from beside the game.
    std::unique_ptr<CMission> MakeShippedMission()
    {
        SMissionServices services = MissionTesting::SMissionFixture::Services();
        services.m_Tilesets = &m_Tilesets;
        services.m_Campaigns = &m_Campaigns;
        return std::make_unique<CMission>(MissionTesting::SMissionFixture::m_Game.Setup(), services);
    }

    // The mission of the pack's file, read; null when it does not read.
    std::unique_ptr<CMission> ReadMission(const SInnerFile& inner)
    {
        std::unique_ptr<CMission> mission = MakeShippedMission();
        const bool read =
            ReadInto(ReadInner(inner), [&](Corvath::FsFile& file) { return mission->ReadFrom(file); });
        return read ? std::move(mission) : nullptr;
    }

    std::unique_ptr<CCampaign> ReadCampaign(const SInnerFile& inner)
    {
        // The sets the campaign loads are the ones it writes.
        m_CampaignSets.m_Loaded.clear();
        std::unique_ptr<CCampaign> campaign = MakeCampaign();
        const bool read =
            ReadInto(ReadInner(inner), [&](Corvath::FsFile& file) { return campaign->ReadFrom(file); });
        return read ? std::move(campaign) : nullptr;
    }

    CShippedTilesets m_Tilesets;
    CSampleCampaigns m_Campaigns;
    MissionFileTesting::CRecordingObjectSets m_CampaignSets;
};

} // namespace SamplePacks
