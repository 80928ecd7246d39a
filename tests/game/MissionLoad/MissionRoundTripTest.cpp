// A mission written and read back into a fresh mission holds the same contents, section by section.

#include "GameRegion/GameRegion.h"
#include "GoldenMission.h"
#include "Map/Map.h"
#include "System/GameTimer.h"
#include "Trigger/Trigger.h"
#include "Trigger/TriggerCondition.h"
#include "Trigger/TriggerSet.h"

#include <gtest/gtest.h>

using namespace MissionFileTesting;

namespace
{

// Checks that a mission survives a write and a read with nothing lost. Each test fills a CMission
// through its setters, turns it into bytes with WrittenBytes, and has ReadBack parse those bytes
// into a second CMission whose contents are then compared. The outcome of the parse lands in
// m_Read, so a test calls ReadBack first and asserts m_Read before it looks into the returned
// mission. Both missions share the campaign and tileset doubles, which lets campaign pointers be
// compared directly, while object sets are recorded apart for the reading side.
class MissionRoundTripTest : public ::testing::Test, protected SMissionFileFixture
{
protected:
    // The mission the bytes read into, with object sets of its own.
    std::unique_ptr<CMission> ReadBack(const std::string& bytes)
    {
        // Starts from the fixture's services and swaps in m_ReadSets, so a set recorded there can
        // only come from the bytes and not from what the test loaded into m_Sets.
        SMissionServices services = Services();
        services.m_ObjectSets = &m_ReadSets;
        services.m_Tilesets = &m_Tilesets;
        services.m_Campaigns = &m_Campaigns;
        auto mission = std::make_unique<CMission>(m_Game.Setup(), services);
        // The mission is returned even when the read fails; m_Read alone tells the two cases
        // apart.
        m_Read = ReadBytes(*mission, bytes);
        return mission;
    }

    // Adds a square centred on the origin: half 2 gives corners at -2 and 2 on both axes. The name
    // carries the id that CreateRegion assigned, so the second square of a fresh mission is
    // "Square 2", which the first test relies on.
    static CGameRegion& AddSquare(CMission& mission, const float half)
    {
        // A cast to a reference throws when the region is of another type, so a wrong type ends
        // the test here instead of giving a null pointer.
        auto& region = dynamic_cast<CGameRegion&>(*mission.CreateRegion());
        region.SetPoints({{-half, -half}, {-half, half}, {half, half}, {half, -half}});
        region.SetName("Square " + std::to_string(region.GetId()));
        return region;
    }

    // The mission from ReadBack is handed this object's address. As a fixture member it outlives
    // the mission, which is a local of the test body.
    CRecordingObjectSets m_ReadSets;
    bool m_Read = false;
};

// Puts recognisable values into the sections, writes once, reads once, then checks the sections in
// roughly the order they were filled.
TEST_F(MissionRoundTripTest, EverySectionSurvivesAWriteAndARead)
{
    const auto mission = MakeFileMission();
    mission->SetName("Name");
    mission->SetAuthor("Author");
    mission->SetDescription("Line\r\nline");
    mission->SetCampaign(&m_Campaigns.m_Entry);
    // Goes to the writing side's sets. The same id and path must turn up in m_ReadSets after the
    // read.
    m_Sets.LoadSet(7, "Objects/Seven.pak");
    CMap& map = *mission->GetMap();
    map.SetBackdropMode(EBackdropMode::Simulated);
    map.SetBackdropSpeed(2.5f);
    map.SetBackdropRotateZ(false);
    map.SetBackdropSimulatedVelocity(0.25f, -0.5f);
    SCameraPath& path = *mission->CreateCameraPath();
    path.name = "Path";
    path.nodes.resize(3);
    path.nodes[0].mode = SCameraSettings::kFree;
    path.nodes[0].position[0] = 4.0f;
    path.nodes[0].zoomMin = -30.0f;
    path.nodes[0].lagMaxAngle = 0.5f;
    path.nodes[0].maximumOffsetSpeed = 3.0f;
    // Only ids are set here, since the regions 1 and 2 are created further down. The pointers
    // travelRegion and endRegion are checked on the mission that was read.
    path.nodes[0].travelRegionId = 1;
    path.nodes[0].endRegionId = 2;
    path.nodes[2].travelRegionId = 1; // the last node: never linked
    mission->SetPlayerStart(2, {1.0f, 2.0f, 3.0f, 0.5f, 4});
    AddSquare(*mission, 1.0f);
    AddSquare(*mission, 2.0f);
    SGameTimerEntry& timer = *mission->CreateTimer();
    timer.m_Timer->SetName("Clock");
    timer.m_Timer->SetDuration(2.5);
    SVariable& variable = *mission->CreateVariable();
    variable.m_Name = "Score";
    variable.m_Value = 12.5f;
    CTrigger& trigger = *mission->GetTriggerSet()->CreateTrigger();
    trigger.m_Name = "Start";
    trigger.m_Preserved = true;
    // The factory returns a raw pointer, wrapped at once so that the trigger takes over ownership.
    // The 1 is the condition type expected back from GetType.
    trigger.AddCondition(std::unique_ptr<ICondition>(
        mission->GetTriggerSet()->GetContext().factory->CreateCondition(1, mission.get())));
    SObjective& objective = *mission->CreateObjective();
    objective.m_Name = "Win";
    objective.m_Description = "Do it";
    objective.m_Secret = true;
    mission->SetForceName("Pirates", 3);
    // Force 3 is made hostile to itself. The check on force 4 afterwards shows that the flag did
    // not spread to another force.
    mission->SetForceHostile(3, 3, true);
    mission->GetSettings().m_PlayersAttack = false;
    mission->GetSettings().m_MaxPowerUps = 7;
    mission->SetBannerText(CMission::kBannerQuit, "Bye");
    mission->SetPerspective(false);
    mission->SetAmbientColour(0x80102030);
    mission->SetDirectionalLightColor(0.0f, 1.0f, 0.0f, 1.0f);
    SGameElement& element = *mission->CreateElement();
    element.m_Name = "Counter";
    element.m_Mapping = ELEMENT_MAPS_VARIABLE;
    // The element refers to its variable by id. After the read, m_Variable must point at the
    // variable with this id in the new mission, not at the one created here.
    element.m_LinkedId = variable.m_Id;
    element.m_Anchor = ELEMENT_ANCHOR_TOP_LEFT;

    bool written = false;
    const auto read = ReadBack(WrittenBytes(*mission, &written));
    // Stops the test if writing failed, as every comparison below would then say nothing about the
    // reader.
    ASSERT_TRUE(written);
    ASSERT_TRUE(m_Read);

    EXPECT_EQ(read->GetName(), "Name");
    EXPECT_EQ(read->GetAuthor(), "Author");
    EXPECT_EQ(read->GetDescription(), "Line\r\nline");
    EXPECT_EQ(read->GetInfo().m_Campaign, &m_Campaigns.m_Entry);
    // Exactly one set is expected, so a set loaded twice, or an extra one, fails the test before
    // the first entry is read.
    ASSERT_EQ(m_ReadSets.m_Loaded.size(), 1u);
    EXPECT_EQ(m_ReadSets.m_Loaded[0], std::make_pair(7u, std::string("Objects/Seven.pak")));
    const CMap& readMap = *read->GetMap();
    EXPECT_EQ(readMap.GetBackdropMode(), EBackdropMode::Simulated);
    EXPECT_FLOAT_EQ(readMap.GetBackdropSpeed(), 2.5f);
    EXPECT_FALSE(readMap.GetBackdropRotateZ());
    EXPECT_FLOAT_EQ(readMap.GetBackdropSimulatedY(), -0.5f);
    ASSERT_EQ(read->GetCameraPathCount(), 1);
    const SCameraPath& readPath = *read->GetCameraPath(0);
    EXPECT_EQ(readPath.id, 1);
    EXPECT_EQ(readPath.name, "Path");
    ASSERT_EQ(readPath.nodes.size(), 3u);
    EXPECT_EQ(readPath.nodes[0].mode, SCameraSettings::kFree);
    EXPECT_FLOAT_EQ(readPath.nodes[0].position[0], 4.0f);
    EXPECT_FLOAT_EQ(readPath.nodes[0].zoomMin, -30.0f);
    EXPECT_FLOAT_EQ(readPath.nodes[0].lagMaxAngle, 0.5f);
    EXPECT_FLOAT_EQ(readPath.nodes[0].maximumOffsetSpeed, 3.0f);
    EXPECT_EQ(readPath.nodes[0].travelRegion, dynamic_cast<CGameRegion*>(read->FindRegion(1)));
    EXPECT_EQ(readPath.nodes[0].endRegion, dynamic_cast<CGameRegion*>(read->FindRegion(2)));
    // Two null pointers would have passed the comparison above, so the end region is required to
    // exist before region 2 is dereferenced on the next line.
    ASSERT_NE(readPath.nodes[0].endRegion, nullptr);
    // The link runs both ways: node 0 ends at region 2, and region 2 names node 0 as its camera
    // section. The addresses match only if the nodes stayed in place after linking.
    EXPECT_EQ(dynamic_cast<CGameRegion*>(read->FindRegion(2))->GetCameraSection(), &readPath.nodes[0]);
    // The id of the last node comes back as written although no pointer is set for it, so an
    // unlinked node loses nothing when the mission is saved again.
    EXPECT_EQ(readPath.nodes[2].travelRegionId, 1);
    EXPECT_EQ(readPath.nodes[2].travelRegion, nullptr);
    const SPlayerStart& start = *read->GetPlayerStart(2);
    EXPECT_FLOAT_EQ(start.m_Z, 3.0f);
    EXPECT_EQ(start.m_Force, 4);
    ASSERT_EQ(read->GetRegionCount(), 2);
    // GetRegionAt takes a position and FindRegion an id: position 1 holds the region with id 2.
    EXPECT_EQ(dynamic_cast<CGameRegion*>(read->GetRegionAt(1))->GetName(), "Square 2");
    EXPECT_EQ(dynamic_cast<CGameRegion*>(read->GetRegionAt(1))->GetPoints().size(), 4u);
    ASSERT_EQ(read->GetTimerCount(), 1);
    EXPECT_EQ(read->GetTimerAt(0)->m_Timer->GetName(), "Clock");
    EXPECT_DOUBLE_EQ(read->GetTimerAt(0)->m_Timer->GetDuration(), 2.5);
    ASSERT_EQ(read->GetVariableCount(), 1);
    EXPECT_EQ(read->GetVariable(0)->m_Name, "Score");
    EXPECT_FLOAT_EQ(read->GetVariable(0)->m_Value, 12.5f);
    ASSERT_EQ(read->GetTriggerSet()->GetTriggerCount(), 1u);
    const CTrigger& readTrigger = *read->GetTriggerSet()->GetTrigger(0);
    EXPECT_EQ(readTrigger.m_Name, "Start");
    EXPECT_TRUE(readTrigger.m_Preserved);
    ASSERT_EQ(readTrigger.GetConditionCount(), 1u);
    EXPECT_EQ(readTrigger.GetCondition(0).GetType(), 1u);
    ASSERT_EQ(read->GetObjectiveCount(), 1);
    EXPECT_EQ(read->GetObjective(0)->m_Description, "Do it");
    EXPECT_TRUE(read->GetObjective(0)->m_Secret);
    // The test never assigns m_Active, so true is what an objective has without being told.
    EXPECT_TRUE(read->GetObjective(0)->m_Active);
    EXPECT_EQ(read->GetForceName(3), "Pirates");
    EXPECT_TRUE(read->IsForceHostile(3, 3));
    EXPECT_FALSE(read->IsForceHostile(4, 4));
    EXPECT_FALSE(read->GetSettings().m_PlayersAttack);
    EXPECT_EQ(read->GetSettings().m_MaxPowerUps, 7);
    EXPECT_EQ(read->GetBannerText(CMission::kBannerQuit), "Bye");
    EXPECT_FALSE(read->IsPerspective());
    EXPECT_EQ(read->GetAmbientColour(), 0x80102030u);
    // Green was written as 1 and red as 0, so checking both catches swapped channels.
    EXPECT_FLOAT_EQ(read->GetDirectionalLightColor().g, 1.0f);
    EXPECT_FLOAT_EQ(read->GetDirectionalLightColor().r, 0.0f);
    ASSERT_EQ(read->GetElementCount(), 1);
    const SGameElement& readElement = *read->GetElement(0);
    EXPECT_EQ(readElement.m_Name, "Counter");
    EXPECT_EQ(readElement.m_Anchor, ELEMENT_ANCHOR_TOP_LEFT);
    EXPECT_EQ(readElement.m_Variable, read->FindVariable(variable.m_Id));
    // The test does not assign m_Text either; the element has this text without it.
    EXPECT_EQ(readElement.m_Text, "Hi");
}

// The reader has a campaign finder in its services here too, so the null pointer comes from the
// file naming no campaign and not from the lack of a finder.
TEST_F(MissionRoundTripTest, AMissionOfItsOwnReadsBackWithoutACampaign)
{
    const auto mission = MakeFileMission();
    const auto read = ReadBack(WrittenBytes(*mission));
    ASSERT_TRUE(m_Read);
    EXPECT_EQ(read->GetInfo().m_Campaign, nullptr);
}

// Zoom heights come back negative whatever sign they had: 5 becomes -5 and 7 becomes -7, while the
// -30 of the first test stays -30.
TEST_F(MissionRoundTripTest, PositiveZoomHeightsReadAsTheirNegatives)
{
    const auto mission = MakeFileMission();
    SCameraPath& path = *mission->CreateCameraPath();
    path.nodes.resize(1);
    path.nodes[0].zoomMin = 5.0f;
    path.nodes[0].zoomMax = 7.0f;
    const auto read = ReadBack(WrittenBytes(*mission));
    ASSERT_TRUE(m_Read);
    EXPECT_FLOAT_EQ(read->GetCameraPath(0)->nodes[0].zoomMin, -5.0f);
    EXPECT_FLOAT_EQ(read->GetCameraPath(0)->nodes[0].zoomMax, -7.0f);
}

// No variable has the id 42. The read must still succeed and keep the id, leaving only the pointer
// null.
TEST_F(MissionRoundTripTest, AnElementNamingAMissingVariableLoadsUnlinked)
{
    const auto mission = MakeFileMission();
    SGameElement& element = *mission->CreateElement();
    element.m_Mapping = ELEMENT_MAPS_VARIABLE;
    element.m_LinkedId = 42;
    const auto read = ReadBack(WrittenBytes(*mission));
    ASSERT_TRUE(m_Read);
    ASSERT_EQ(read->GetElementCount(), 1);
    EXPECT_EQ(read->GetElement(0)->m_LinkedId, 42);
    EXPECT_EQ(read->GetElement(0)->m_Variable, nullptr);
}

// Both triggers ask for id 3. "First" keeps it, and "Second" ends up with 0, the lowest id not in
// use, instead of being dropped or replacing the other.
TEST_F(MissionRoundTripTest, TriggersSharingAnIdAreBothKeptAndTheSecondGetsTheLowestFreeId)
{
    const auto mission = MakeFileMission();
    CTriggerSet& set = *mission->GetTriggerSet();
    for (const char* const name : {"First", "Second"})
    {
        // Built by hand and not through CreateTrigger, so that the test can choose the id before
        // the trigger joins the set.
        auto trigger = std::make_unique<CTrigger>(set.GetContext());
        trigger->m_Id = 3;
        trigger->m_Name = name;
        set.InsertTrigger(std::move(trigger));
    }
    const auto read = ReadBack(WrittenBytes(*mission));
    ASSERT_TRUE(m_Read);
    const CTriggerSet& readSet = *read->GetTriggerSet();
    ASSERT_EQ(readSet.GetTriggerCount(), 2u);
    // The renumbered trigger now comes first although it was inserted last: id 0 stands ahead of
    // id 3.
    EXPECT_EQ(readSet.GetTrigger(0)->m_Name, "Second");
    EXPECT_EQ(readSet.GetTrigger(0)->m_Id, 0);
    EXPECT_EQ(readSet.GetTrigger(1)->m_Name, "First");
    EXPECT_EQ(readSet.GetTrigger(1)->m_Id, 3);
}

} // namespace
