// What the sample missions and the campaign do once the game has read them from the shipped packs.

#include "SamplePackFixture.h"

#include "Campaign/CampaignLevel.h"
#include "Campaign/CampaignPath.h"
#include "Component/Component.h"
#include "Core/GameElement.h"
#include "Core/GameTimerEntry.h"
#include "GameObject/MatterObject.h"
#include "GameRegion/GameRegion.h"
#include "Map/Map.h"
#include "Map/MapSegment.h"
#include "ObjectManager/ObjectManager.h"
#include "Ship/Ship.h"
#include "ShipDoubles.h"
#include "System/GameTimer.h"
#include "Trigger/Trigger.h"
#include "Trigger/TriggerEffect.h"
#include "Trigger/TriggerSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <set>
#include <utility>

using namespace SamplePacks;

namespace
{

// Compared with the type ids that EffectTypes collects: the main menu's mission must have neither
// of these two, the maze has both.
constexpr uint32_t kEffectMissionSuccess = 29;
constexpr uint32_t kEffectMissionFailure = 30;
constexpr double kFrame = 0.02;

// Adds a way to bring a shipped mission into play and to step its triggers by hand. Tests that
// only look at what a file holds use ReadMission directly and leave the mission unstarted.
class SamplePackPlayTest : public SamplePackTest
{
protected:
    // Initialised, started and past its banners, through one frame of play. No player flies in these tests,
    // so the trigger that ends a mission without players is switched off first.
    std::unique_ptr<CMission> StartedShippedMission(const char* innerPath)
    {
        std::unique_ptr<CMission> mission = ReadMission({kMendrel, innerPath});
        if (mission == nullptr)
        {
            return nullptr;
        }
        PlaceCamera(*mission);
        mission->Initialize();
        CTriggerSet& triggers = *mission->GetTriggerSet();
        for (size_t i = 0; i < triggers.GetTriggerCount(); ++i)
        {
            CTrigger& trigger = *triggers.GetTrigger(i);
            // The conjunction only ever switches off: an enabled "Defeat" gives true && false and
            // is disabled, while a trigger the file ships disabled stays so whatever its name.
            trigger.m_Enabled = trigger.m_Enabled && trigger.m_Name != "Defeat";
        }
        mission->Start();
        mission->SetRunning();
        mission->Update();
        Pass(0.1);
        mission->Update();
        return mission;
    }

    // The triggers of the frame in which the object is shot down (its shield is gone and it waits for
    // removal) and of the frame after, when it is gone.
    static void ShootDown(CMission& mission, const uint32_t id)
    {
        // The ASSERT below leaves only this helper when the id names no physical object; the
        // calling test carries on.
        IMatterObject* const object = AsPhysical(mission.GetObject(id));
        ASSERT_NE(object, nullptr) << id;
        object->SetShield(0.0f, false);
        mission.QueueRemoval(object);
        // The object is still in the mission here, with no shield and queued for removal, so
        // conditions that look at a dying object get their tick.
        mission.GetTriggerSet()->Tick(kFrame);
        // The pointer is not used past this call. The second tick lets conditions that look for a
        // missing object see that it is gone; dropping either tick would hide one of the two
        // states from the triggers.
        mission.RemovePendingObjects();
        mission.GetTriggerSet()->Tick(kFrame);
    }

    // Gathers the types from what the triggers hold, not from what has fired. Disabled triggers
    // count as well, and the set folds repeated types into one.
    static std::set<uint32_t> EffectTypes(const CMission& mission)
    {
        std::set<uint32_t> types;
        const CTriggerSet& triggers = *mission.GetTriggerSet();
        for (size_t i = 0; i < triggers.GetTriggerCount(); ++i)
        {
            const CTrigger& trigger = *triggers.GetTrigger(i);
            for (size_t j = 0; j < trigger.GetEffectCount(); ++j)
            {
                types.insert(trigger.GetEffect(j).GetTypeId());
            }
        }
        return types;
    }
};

TEST_F(SamplePackPlayTest, TheDroneFieldIsWonOnceBothDronesAreDownAndNotBefore)
{
    const std::unique_ptr<CMission> mission = StartedShippedMission("/Missions/DroneField.xmap");
    ASSERT_NE(mission, nullptr);
    ASSERT_EQ(mission->GetObjectiveCount(), 1);
    // A reference into the mission, so the checks after each shot read the objective's current
    // state.
    const SObjective& objective = *mission->GetObjective(0);
    EXPECT_EQ(objective.m_Name, "Destroy the drones");

    ShootDown(*mission, 1);
    // The negative half of the test: a mission won by the first drone alone would still pass the
    // checks after the second. Both ticks of ShootDown have run by now, so the win has had its
    // chance to fire.
    EXPECT_NE(mission->GetMode(), CMission::EMode::Ending);
    EXPECT_FALSE(objective.m_Complete);

    ShootDown(*mission, 2);
    EXPECT_EQ(mission->GetMode(), CMission::EMode::Ending);
    EXPECT_EQ(mission->GetResult(), CMission::kResultSuccess);
    EXPECT_TRUE(objective.m_Complete);
}

TEST_F(SamplePackPlayTest, TheFirstShipStartsFacingBothArmedDronesOfTheObjectSet)
{
    // Read but not started, so the drones are checked where the file places them.
    const std::unique_ptr<CMission> mission = ReadMission({kMendrel, "/Missions/DroneField.xmap"});
    ASSERT_NE(mission, nullptr);
    const SPlayerStart& start = *mission->GetPlayerStart(0);
    ASSERT_EQ(mission->GetObjectCount(), 2);
    for (const uint32_t id : {1u, 2u})
    {
        SCOPED_TRACE(id);
        const auto* const drone = AsPhysical(mission->GetObject(id));
        ASSERT_NE(drone, nullptr);
        // The shift binds tighter than the bitwise or, so the id is 16777216 | 1 = 16777217, the
        // same one the next test passes to CreateObject.
        EXPECT_EQ(drone->GetDefinitionId(), 1u << 24 | 1) << "the object set's drone";
        EXPECT_EQ(drone->GetAIScriptName(), "Turret");
        const Corvath::Vector3 place = drone->GetPosition();
        // Vector from the start to the drone. Its dot product with the heading (cos, sin) is the
        // distance ahead, and the cross product is the distance off to the side. At angle 0, a
        // drone 8 to the right gives 8 and 0 and passes; one at (8, 1) gives a side distance of -1
        // and fails.
        const float dx = place.x - start.m_X;
        const float dy = place.y - start.m_Y;
        // Ahead, and on the line of fire: the ship's heading crossed with the way to the drone is 0.
        EXPECT_GT(dx * std::cos(start.m_Angle) + dy * std::sin(start.m_Angle), 5.0f);
        // This check alone would also accept a drone straight behind the ship, which is why the
        // distance ahead is tested as well.
        EXPECT_NEAR(dx * std::sin(start.m_Angle) - dy * std::cos(start.m_Angle), 0.0f, 0.01f);
    }
}

TEST_F(SamplePackPlayTest, TheDronesCarryTheWeaponsDropsAndFlagsOfTheirDefinition)
{
    const std::unique_ptr<CMission> mission = ReadMission({kMendrel, "/Missions/DroneField.xmap"});
    ASSERT_NE(mission, nullptr);
    ASSERT_NE(mission->GetObjectManager(), nullptr);
    // A fresh object made from the definition, to compare the placed drones with. The deleter
    // releases it, and being declared after the mission it goes before the mission and its object
    // manager do.
    const std::unique_ptr<IGameObject, ReleaseGameObject> made(
        mission->GetObjectManager()->CreateObject(1u << 24 | 1));
    const auto* const defined = dynamic_cast<const CShip*>(made.get());
    ASSERT_NE(defined, nullptr);
    for (const uint32_t id : {1u, 2u})
    {
        SCOPED_TRACE(id);
        const auto* const drone = dynamic_cast<const CShip*>(mission->GetObject(id));
        ASSERT_NE(drone, nullptr);
        // Has to hold before the loop, which uses the definition's indices on the drone's turrets.
        ASSERT_EQ(drone->GetTurretCount(), defined->GetTurretCount());
        for (int32_t i = 0; i < defined->GetTurretCount(); ++i)
        {
            EXPECT_EQ(drone->GetTurret(i)->GetFireGroup(), defined->GetTurret(i)->GetFireGroup());
            ExpectSameCannons(*drone->GetTurret(i), *defined->GetTurret(i));
        }
        EXPECT_FLOAT_EQ(drone->GetMoneyDropRate(), defined->GetMoneyDropRate());
        EXPECT_EQ(drone->GetMoneyDropMin(), defined->GetMoneyDropMin());
        EXPECT_EQ(drone->GetMoneyDropMax(), defined->GetMoneyDropMax());
        EXPECT_FLOAT_EQ(drone->ShipLifeValue(), defined->ShipLifeValue()) << "a full shield";
        // Pairs each flag with a name, so a failure says which flag differs and not merely that
        // true is not false.
        struct SFlag
        {
            const char* m_Name;
            bool m_Shipped;
            bool m_Defined;
        };
        const SFlag flags[] = {
            {"collision damage", drone->GetCollideDamage(), defined->GetCollideDamage()},
            {"gravityable", drone->IsGravityable(), defined->IsGravityable()},
            {"multi gravity", drone->GetMultiGravity(), defined->GetMultiGravity()},
            {"explodes", drone->GetDeathExplode(), defined->GetDeathExplode()},
            {"dynamic", drone->IsDynamic(), defined->IsDynamic()},
            {"collision", drone->GetCollision(), defined->GetCollision()},
        };
        for (const SFlag& flag : flags)
        {
            EXPECT_EQ(flag.m_Shipped, flag.m_Defined) << flag.m_Name;
        }
    }
}

// The open cell of the map under a point, and whether a solid tile fills it.
bool IsWall(const CMap& map, const int32_t x, const int32_t y)
{
    // One segment with a tile in the cell is enough to make it a wall; the cell is open only when
    // none has one.
    for (size_t i = 0; i < map.GetSegmentCount(); ++i)
    {
        const CMapSegment& segment = *map.GetSegment(i);
        CMapTile* tile = nullptr;
        // Only segments at depth exactly 0 count, so scenery at other depths does not block the
        // way. The pointer is tested besides the result, so a lookup that succeeds without a tile
        // leaves the cell open.
        if (segment.GetDepth() == 0.0 && segment.GetTile(x, y, 0.0, tile) && tile != nullptr)
        {
            return true;
        }
    }
    return false;
}

// Whether open cells join the two points, walking the four ways within the bounds.
bool OpenWayBetween(const CMap& map, const std::pair<int32_t, int32_t> from,
                    const std::pair<int32_t, int32_t> to)
{
    // A breadth-first search. The start is marked as seen from the outset, and it is not itself
    // tested for a wall, so the caller has to check that.
    std::set<std::pair<int32_t, int32_t>> seen{from};
    std::deque<std::pair<int32_t, int32_t>> open{from};
    // Makes the search end even where the map is open to the outside: coordinates run from -63 to
    // 63, at most 127 * 127 = 16129 cells.
    constexpr int32_t kBound = 64;
    while (!open.empty())
    {
        // Binds to a copy of the front cell. A reference would dangle after the pop_front on the
        // next line.
        const auto [x, y] = open.front();
        open.pop_front();
        if (std::pair{x, y} == to)
        {
            return true;
        }
        for (const auto& [sx, sy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
        {
            const std::pair next{x + sx, y + sy};
            // The insert stands last so that only open cells within the bounds are marked. It
            // reports true just the first time, so a cell enters the queue at most once.
            if (std::abs(next.first) < kBound && std::abs(next.second) < kBound &&
                !IsWall(map, next.first, next.second) && seen.insert(next).second)
            {
                open.push_back(next);
            }
        }
    }
    // Every cell that can be reached has been visited without meeting the target. A target inside
    // a wall ends here too, unless it is the start.
    return false;
}

// Rounds down before the cast, because the cast alone cuts towards zero: -0.5 belongs to cell -1
// but would become 0, merging the two cells on either side of the axis.
std::pair<int32_t, int32_t> CellOf(const float x, const float y)
{
    return {static_cast<int32_t>(std::floor(x)), static_cast<int32_t>(std::floor(y))};
}

TEST_F(SamplePackPlayTest, EveryStartOfTheMazeHasAWayToTheExitAndTheClockRunsOnTheOverlay)
{
    const std::unique_ptr<CMission> mission = StartedShippedMission("/Missions/Maze.xmap");
    ASSERT_NE(mission, nullptr);
    ASSERT_EQ(mission->GetRegionCount(), 1);
    const auto& exit = dynamic_cast<const CGameRegion&>(*mission->GetRegionAt(0));
    // Without points the sums below would stay at 0, and the origin would be taken for the exit.
    ASSERT_FALSE(exit.GetPoints().empty());
    float exitX = 0.0f;
    float exitY = 0.0f;
    for (const auto& point : exit.GetPoints())
    {
        // Adds up to the mean of the region's points: corners (2, 2), (4, 2), (4, 4) and (2, 4)
        // give (3, 3).
        exitX += point.x / static_cast<float>(exit.GetPoints().size());
        exitY += point.y / static_cast<float>(exit.GetPoints().size());
    }
    for (int32_t slot = 0; slot < CGame::kPlayerSlots; ++slot)
    {
        SCOPED_TRACE(slot);
        const SPlayerStart& start = *mission->GetPlayerStart(slot);
        // OpenWayBetween does not look at the cell it starts from, so a start inside a wall has to
        // be caught here.
        EXPECT_FALSE(IsWall(*mission->GetMap(), CellOf(start.m_X, start.m_Y).first,
                            CellOf(start.m_X, start.m_Y).second));
        EXPECT_TRUE(OpenWayBetween(*mission->GetMap(), CellOf(start.m_X, start.m_Y), CellOf(exitX, exitY)));
    }
    // Also proves that IsWall finds tiles on this map. If it found none, every start would count
    // as open and joined to the exit.
    EXPECT_TRUE(IsWall(*mission->GetMap(), CellOf(exitX, exitY).first + 3, CellOf(exitX, exitY).second))
        << "the exit lies in a corner of the maze";

    ASSERT_EQ(mission->GetElementCount(), 1);
    const SGameElement& clock = *mission->GetElement(0);
    EXPECT_EQ(clock.m_Mapping, ELEMENT_MAPS_TIMER);
    ASSERT_NE(clock.m_Timer, nullptr);
    EXPECT_TRUE(clock.m_Timer->m_Timer->IsRunning()) << "started with the mission";
    // An exact comparison, so an effect type too many fails like a missing one. The "Defeat"
    // trigger was switched off for the start, but EffectTypes still counts its effects.
    EXPECT_EQ(EffectTypes(*mission), (std::set<uint32_t>{4, 24, 29, 30, 37}));
}

TEST_F(SamplePackPlayTest, TheMainMenuMissionFliesItsCameraOverAFloorAndNeverEnds)
{
    const std::unique_ptr<CMission> mission = ReadMission({kMainMenu, "/Missions/MainMenu.xmap"});
    ASSERT_NE(mission, nullptr);
    ASSERT_EQ(mission->GetCameraPathCount(), 1);
    // With a single node the camera would have nowhere to fly to.
    EXPECT_GE(mission->GetCameraPath(0)->nodes.size(), 2u);
    // That the mission does not end is shown by what its triggers hold: none has an effect that
    // ends it in success or failure. No time is played.
    const std::set<uint32_t> effects = EffectTypes(*mission);
    EXPECT_EQ(effects.count(kEffectMissionSuccess), 0u);
    EXPECT_EQ(effects.count(kEffectMissionFailure), 0u);
    ASSERT_EQ(mission->GetMap()->GetSegmentCount(), 1u);
    const CMapSegment& floor = *mission->GetMap()->GetSegment(0);
    // At depth 0 IsWall would count the floor's tiles as walls.
    EXPECT_NE(floor.GetDepth(), 0.0) << "behind the plane, where nothing collides";
    CMapTile* tile = nullptr;
    EXPECT_TRUE(floor.GetTile(0, 0, floor.GetDepth(), tile));
    EXPECT_NE(tile, nullptr);
}

TEST_F(SamplePackPlayTest, MendrelJoinsItsLevelsByAnEnabledPathAndStartsShipsWithFiveParts)
{
    const std::unique_ptr<CCampaign> campaign = ReadCampaign({kMendrel, "/Campaign.xcam"});
    ASSERT_NE(campaign, nullptr);
    ASSERT_EQ(campaign->GetLevelCount(), 2u);
    const SCampaignLevel& field = *campaign->GetLevel(0);
    const SCampaignLevel& maze = *campaign->GetLevel(1);
    // Levels are compared by address here and at the path's ends: they must be the campaign's own
    // level objects, not equal copies.
    EXPECT_EQ(campaign->GetStartLevel(), &field);
    ASSERT_EQ(campaign->GetPathCount(), 1u);
    const SCampaignPath& path = *campaign->GetPath(0);
    EXPECT_EQ(path.m_State, SCampaignPath::kEnabled);
    EXPECT_EQ(path.m_Ends[0].m_Level, &field);
    EXPECT_EQ(path.m_Ends[1].m_Level, &maze);
    EXPECT_TRUE(field.IsReachable());
    EXPECT_TRUE(maze.IsReachable());
    for (const SCampaignLevel* level : {&field, &maze})
    {
        ASSERT_EQ(level->GetMissionCount(), 1u);
    }
    EXPECT_EQ(field.GetMission(0)->m_MissionPath, "/Missions/DroneField.xmap");
    EXPECT_EQ(maze.GetMission(0)->m_MissionPath, "/Missions/Maze.xmap");

    // A set drops repeats, so this alone does not show two parts of one kind. Together with the
    // count of five that SamplePackComponentsTest asserts, five kinds mean one part of each.
    std::set<uint32_t> kinds;
    for (size_t i = 0; i < campaign->GetStartingComponentCount(); ++i)
    {
        kinds.insert(campaign->GetStartingComponent(i)->GetDesc().m_Kind);
    }
    EXPECT_EQ(kinds, (std::set<uint32_t>{kComponentHull, kComponentEngine, kComponentShield,
                                         kComponentBattery, kComponentTurret}));
}

TEST_F(SamplePackPlayTest, TheMazeShowsOnTheMapOnceTheDroneFieldsObjectiveIsDone)
{
    const std::unique_ptr<CCampaign> campaign = ReadCampaign({kMendrel, "/Campaign.xcam"});
    ASSERT_NE(campaign, nullptr);
    ASSERT_EQ(campaign->GetLevelCount(), 2u);
    SCampaignLevel& field = *campaign->GetLevel(0);
    const SCampaignLevel& maze = *campaign->GetLevel(1);
    ASSERT_EQ(field.GetMissionCount(), 1u);
    // The summary of the field's objective, as the catalogue's mission gives it and a played mission
    // completes it.
    auto summary = std::make_unique<SObjective>();
    summary->m_Id = static_cast<int32_t>(SCampaignLevelMission::SummaryId(1, 1, 1));
    // Taken before the pointer is moved into the mission's list. The move hands over ownership and
    // leaves the objective at its address, so the test can complete it through this reference
    // later; summary itself is null by then.
    SObjective& objective = *summary;
    field.GetMission(0)->m_Objectives.push_back(std::move(summary));
    CTriggerSet& triggers = *campaign->GetTriggerSet();
    // Prepared with the objective already in place, and before the first tick.
    triggers.Prepare();

    // Shows that the level does not appear by itself: without this tick, a maze visible from the
    // start would pass the last check.
    triggers.Tick(kFrame);
    EXPECT_EQ(maze.m_State, SCampaignLevel::kHidden) << "while the objective is open";
    // Changes the objective the campaign holds, so the next tick finds it done.
    objective.m_Complete = true;
    triggers.Tick(kFrame);
    EXPECT_EQ(maze.m_State, SCampaignLevel::kVisible);
}

} // namespace
