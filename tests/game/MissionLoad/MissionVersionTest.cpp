// Mission files of the older versions, each made by the test's own writer of that version's layout.

#include "MissionObjectDoubles.h"
#include "MissionVersionWriter.h"

#include "Connector/Connector.h"
#include "GameRegion/GameRegion.h"
#include "Map/Map.h"
#include "Mission/MissionFileFormat.h"
#include "MissionLoad/MissionSummary.h"
#include "Trigger/Trigger.h"
#include "Trigger/TriggerSet.h"

#include <gtest/gtest.h>

#include <string>

using namespace MissionFileTesting;

namespace
{

// Checks that mission files of versions 1 to 25 load, and that each field comes from the file or
// from a default as its version demands. OldMission describes one mission, CVersionWriter lays it
// out as the version under test would, and every TEST_P runs once per version with expectations
// that branch on Version(). The values in the records differ from those of CDefinitionShelf where
// a check must tell stored from default. MissionUpgradeTest then loads an old file, saves it and
// loads the result.
constexpr uint32_t kShipId = 0x10000002;
constexpr uint32_t kHingeId = 0x10000005;

// The ship record used for every version. Its shield of 15 and weapon type 4 differ from the
// shelf's 80 and 2, so a check can tell which source a value came from.
SRecordValues OldShip()
{
    SRecordValues ship;
    ship.m_Tag = kTagShip;
    ship.m_Definition = CDefinitionShelf::kShip;
    ship.m_Id = kShipId;
    ship.m_Name = "Guard";
    ship.m_StartDistance = 6.0f;
    ship.m_EndDistance = 11.0f;
    ship.m_Place = {1.0f, 2.0f, 0.0f};
    ship.m_Angle = 0.5f;
    // A true flag keeps the definition's value and a false one takes the number at the same place
    // in m_Maxima. The 9s therefore must never show: the weight stays 2, while the engine, flagged
    // false, becomes 12.
    ship.m_Defaults = {true, false, true, false, true};
    ship.m_Maxima = {9.0f, 12.0f, 9.0f, 60.0f, 9.0f};
    ship.m_Shield = 15.0f;
    // Values that would stand out if a version 1 read used them; the engine must stay 10 and the
    // shield 80.
    ship.m_FirstVersionFloats = {777.0f, -1.0f};
    ship.m_MaxSway = 0.5f;
    ship.m_Force = 2;
    ship.m_CurrentForce = 2;
    STurretValues turret;
    turret.m_WeaponType = 4;
    turret.m_Cannons = {SCannonRecord()};
    // One turret against the three of the definition, so the count alone shows which were used.
    ship.m_Turrets = {turret};
    return ship;
}

// Only the first end names an object, the ship, and its anchor lies at the ship's position. The
// world anchor is halfway between the two others: y 3 between 2 and 4.
SRecordValues OldBasicHinge()
{
    SRecordValues hinge;
    hinge.m_Tag = kTagBasicHingeConnector;
    hinge.m_Id = kHingeId;
    hinge.m_Name = "Pin";
    hinge.m_First = kShipId;
    hinge.m_FirstAnchor = {1.0f, 2.0f, 0.0f};
    hinge.m_SecondAnchor = {1.0f, 4.0f, 0.0f};
    hinge.m_WorldAnchor = {1.0f, 3.0f, 0.0f};
    return hinge;
}

SVersionedMission OldMission()
{
    SVersionedMission mission;
    mission.m_Objects = {OldShip(), OldBasicHinge()};
    return mission;
}

class MissionVersionTest : public ::testing::TestWithParam<uint32_t>, protected SObjectFileFixture
{
protected:
    uint32_t Version() const { return GetParam(); }
    // The default argument builds a new mission on each call, so a test can pass an altered copy
    // without affecting other calls.
    std::string Bytes(const SVersionedMission& mission = OldMission()) const
    {
        return CVersionWriter(Version(), mission).Bytes();
    }
};

// Walks through the sections and checks, for those added later, both sides of the version that
// brought them in.
TEST_P(MissionVersionTest, TheFileReadsThroughItsVersionsTableAndSections)
{
    const std::string bytes = Bytes();
    const uint32_t sections = SectionCountOf(Version());
    // The table's length shows where the first section starts.
    ASSERT_EQ(static_cast<uint8_t>(bytes[12]), 12 + 4 * sections);
    const auto mission = MakeObjectMission();
    ASSERT_TRUE(ReadBytes(*mission, bytes));
    EXPECT_EQ(mission->GetName(), "Old");
    EXPECT_EQ(mission->GetAuthor(), "Writer");
    EXPECT_EQ(mission->GetDescription(), "Kept");
    // Forces are indexed from 0 but named from 1, so index 7 is "Side 8".
    EXPECT_EQ(mission->GetForceName(7), "Side 8");
    EXPECT_EQ(mission->GetObjectiveCount(), 1);
    EXPECT_EQ(mission->GetTriggerSet()->GetTriggerCount(), 3u);
    EXPECT_FLOAT_EQ(mission->GetPlayerStart(3)->m_X, 3.0f);
    const bool settings = Version() >= 3;
    // The file turns the setting off, so from version 3 on it reads false; older files leave it
    // true.
    EXPECT_EQ(mission->GetSettings().m_PlayersMove, !settings);
    EXPECT_EQ(mission->GetElementCount(), Version() >= 4 ? 1 : 0);
    // Comparing the match with the version condition also proves that older files do not yield the
    // text.
    EXPECT_EQ(mission->GetBannerText(CMission::kBannerGo) == "Go", Version() >= 23);
    EXPECT_EQ(mission->GetMap()->GetBackdropMode() == EBackdropMode::Simulated, Version() >= 24);
    EXPECT_FLOAT_EQ(mission->GetMap()->GetBackdropSpeed(), Version() >= 24 ? 3.0f : 1.0f);
    ASSERT_EQ(mission->GetRegionCount(), 1);
    const auto& region = dynamic_cast<const CGameRegion&>(*mission->GetRegionAt(0));
    EXPECT_EQ(region.GetName(), "Zone");
    EXPECT_EQ(region.GetPoints().size(), 3u);
    EXPECT_EQ(region.IsVisible(), Version() >= 12);
}

// The flags expected below alternate between true and false, so a reader that is off by one flag
// fails. Fields newer than the file keep their defaults, such as a lagSpeedupFactor of 20 before
// version 16 and 30 from it on.
TEST_P(MissionVersionTest, CameraSectionsReadTheirFlagsAndKeepTheValuesTheyDoNotStore)
{
    const auto mission = MakeObjectMission();
    ASSERT_TRUE(ReadBytes(*mission, Bytes()));
    ASSERT_EQ(mission->GetCameraPathCount(), 1);
    const SCameraPath& path = *mission->GetCameraPath(0);
    ASSERT_EQ(path.nodes.size(), 2u);
    const SCameraSettings& section = path.nodes[1];
    EXPECT_FLOAT_EQ(section.position[1], 12.0f);
    EXPECT_FLOAT_EQ(section.railsSpeed, 2.0f);
    EXPECT_TRUE(section.lockProgress);
    EXPECT_FALSE(section.lerpAngle);
    EXPECT_TRUE(section.lerpZoom);
    EXPECT_FALSE(section.lerpSpeed);
    EXPECT_TRUE(section.travelZoom);
    EXPECT_FLOAT_EQ(section.lagSpeedupFactor, Version() >= 16 ? 30.0f : 20.0f);
    EXPECT_FLOAT_EQ(section.axialAcceleration, Version() >= 10 ? 6.0f : 5.0f);
    EXPECT_FLOAT_EQ(section.zoomBorder, 3.0f);
}

// Each expectation names the version from which a field is stored. Below it the value is the one
// the ship was created with, for example an end distance of 7 instead of 11 before version 15.
TEST_P(MissionVersionTest, ObjectsTakeWhatTheirVersionStoresAndKeepTheirDefinitionsOtherwise)
{
    const auto mission = MakeObjectMission();
    ASSERT_TRUE(ReadBytes(*mission, Bytes()));
    const auto* const ship = dynamic_cast<const CShip*>(mission->GetObject(kShipId));
    ASSERT_NE(ship, nullptr);
    EXPECT_FLOAT_EQ(ship->GetPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(ship->GetStartDistance(), 6.0f);
    EXPECT_FLOAT_EQ(ship->GetEndDistance(), Version() >= 15 ? 11.0f : 7.0f);
    // Version 1 keeps the definition's stats whatever its two floats hold.
    EXPECT_FLOAT_EQ(ship->GetBaseStats().m_Engine, Version() >= 2 ? 12.0f : 10.0f);
    EXPECT_FLOAT_EQ(ship->GetBaseStats().m_Weight, 2.0f);
    EXPECT_FLOAT_EQ(ship->GetShield(), Version() >= 2 ? 15.0f : 80.0f);
    EXPECT_FLOAT_EQ(ship->GetMaxSway(), Version() >= 10 ? 0.5f : m_Shelf.m_Ship.m_MaxSway);
    // From version 20 on a ship has exactly its stored turrets, before it those of its definition.
    ASSERT_EQ(ship->GetTurretCount(), Version() >= 20 ? 1 : CDefinitionShelf::kShipTurrets);
    EXPECT_EQ(ship->GetTurret(0)->GetWeaponType(), Version() >= 20 ? 4 : 2);
    // Basic hinges are kept from version 7 on; before it the record is skipped.
    const auto* const hinge = dynamic_cast<const CConnector*>(mission->GetObject(kHingeId));
    EXPECT_EQ(hinge != nullptr, Version() >= 7);
    if (hinge != nullptr)
    {
        // The hinge stores only the ship's id, so this shows that the id was resolved to the ship
        // loaded from the same file.
        EXPECT_EQ(hinge->GetObjectA(), ship);
    }
}

TEST_P(MissionVersionTest, BelowVersion12OnlyTheOpeningAndClosingLinesAreLoggedAndBelow21TheDefaultSetLoads)
{
    const auto mission = MakeObjectMission();
    // Created before the read so that the opening line is caught as well.
    EchoedLog log;
    ASSERT_TRUE(ReadBytes(*mission, Bytes()));
    EXPECT_TRUE(log.Contains("Loading Mission: "));
    EXPECT_TRUE(log.Contains("Done Loading Mission!"));
    EXPECT_EQ(log.Contains("Loading TOC"), Version() >= 12);
    for (const char* const section : kMissionSectionTexts)
    {
        SCOPED_TRACE(section);
        // From version 12 on every section is in the file but the object sets, which come with 21.
        const bool inFile = std::string(section) != "Loading Object Sets" || Version() >= 21;
        EXPECT_EQ(log.Contains(section), Version() >= 12 && inFile);
    }
    EXPECT_EQ(log.Contains("Loading Object Sets"), Version() >= 21);
    // One set is loaded in every version: the file's own from 21 on, the default one below that.
    ASSERT_EQ(m_Sets.m_Loaded.size(), 1u);
    EXPECT_EQ(m_Sets.m_Loaded[0].second, Version() >= 21 ? "Objects/Extra.pak" : "Objects/Mendrel.pak");
}

TEST_P(MissionVersionTest, ADamagedThirdTriggerFailsTheListBeforeVersion17AndIsMarkedFromIt)
{
    SVersionedMission damaged = OldMission();
    // The index counts from 0, so 2 is the third and last trigger.
    damaged.m_DamagedTrigger = 2;
    const auto mission = MakeObjectMission();
    // The result is kept and not asserted, because a failed read is the right outcome below
    // version 17. Even then all three triggers are in the set, the damaged one under its plain
    // name.
    const bool read = ReadBytes(*mission, Bytes(damaged));
    const CTriggerSet& set = *mission->GetTriggerSet();
    ASSERT_EQ(set.GetTriggerCount(), 3u);
    EXPECT_EQ(read, Version() >= 17);
    EXPECT_EQ(set.GetTrigger(2)->m_Name, Version() >= 17 ? "Corrupted: Third" : "Third");
}

TEST_P(MissionVersionTest, TheSummaryReadsEveryVersion)
{
    const std::string bytes = Bytes();
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(std::make_shared<std::string>(bytes)));
    SMissionSummary summary;
    // Does not stop the test on failure, so the file is still closed. The checks that may stop it
    // come after Close.
    EXPECT_TRUE(ReadMissionSummary(*file, summary, nullptr));
    file->Close();
    EXPECT_EQ(summary.m_Info.m_Name, "Old");
    EXPECT_EQ(summary.m_Info.m_Description, "Kept");
    ASSERT_EQ(summary.m_Objectives.size(), 1u);
    EXPECT_EQ(summary.m_Objectives[0]->m_Name, "Goal");
}

std::string VersionName(const testing::TestParamInfo<uint32_t>& info)
{
    return "Version" + std::to_string(info.param);
}

// The end of the range is exclusive, so this runs versions 1 to 25, named "Version1" to
// "Version25".
INSTANTIATE_TEST_SUITE_P(EveryVersion, MissionVersionTest, testing::Range(1u, 26u), VersionName);

class MissionUpgradeTest : public ::testing::Test, protected SObjectFileFixture
{
};

// Loads version 10, saves, and loads again. Fields that version 10 lacks are compared with the
// first loaded ship and not with fixed numbers, since the save must write down whatever that ship
// held.
TEST_F(MissionUpgradeTest, AVersion10FileSavedAgainIsVersion25WithTheValuesItsObjectsHeld)
{
    const auto old = MakeObjectMission();
    ASSERT_TRUE(ReadBytes(*old, CVersionWriter(10, OldMission()).Bytes()));
    const auto& ship = dynamic_cast<const CShip&>(*old->GetObject(kShipId));
    const std::string saved = WrittenBytes(*old);
    // Byte 8 holds the low byte of the version: saving writes the current version, not the one the
    // file was loaded from.
    EXPECT_EQ(static_cast<uint8_t>(saved[8]), 25);

    const auto upgraded = MakeObjectMission();
    ASSERT_TRUE(ReadBytes(*upgraded, saved));
    const auto& again = dynamic_cast<const CShip&>(*upgraded->GetObject(kShipId));
    // Fields version 10 did not store: what the ship held after loading, from its definition.
    EXPECT_FLOAT_EQ(again.GetEndDistance(), ship.GetEndDistance());
    EXPECT_EQ(again.GetListDisplay(), ship.GetListDisplay());
    EXPECT_EQ(again.GetAllowLock(), ship.GetAllowLock());
    EXPECT_EQ(again.GetDeathExplode(), ship.GetDeathExplode());
    EXPECT_FLOAT_EQ(again.GetMoneyDropRate(), ship.GetMoneyDropRate());
    EXPECT_EQ(again.GetSparkleColor(), ship.GetSparkleColor());
    // Version 10 is older than stored turrets, so the ship got the definition's three. The new
    // file stores them, and the second read takes them from there.
    EXPECT_EQ(again.GetTurretCount(), CDefinitionShelf::kShipTurrets);
    EXPECT_FLOAT_EQ(again.GetTurret(2)->GetCannon(0)->m_MaxVelocity,
                    ship.GetTurret(2)->GetCannon(0)->m_MaxVelocity);
    // And those it stored.
    EXPECT_FLOAT_EQ(again.GetBaseStats().m_Engine, 12.0f);
    EXPECT_FLOAT_EQ(again.GetShield(), 15.0f);
    EXPECT_FLOAT_EQ(again.GetMaxSway(), 0.5f);
    // Version 10 does not store this factor, so the default of 20 was written into the new file.
    EXPECT_EQ(upgraded->GetCameraPath(0)->nodes[0].lagSpeedupFactor, 20.0f);
    EXPECT_EQ(upgraded->GetName(), "Old");
    EXPECT_NE(upgraded->GetObject(kHingeId), nullptr);
}

} // namespace
