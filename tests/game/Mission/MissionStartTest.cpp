/*
 * Covers what happens to a mission between its construction and its first step. A test builds the
 * mission, hands it objectives, start positions, triggers or objects, then calls Initialize and,
 * where it matters, Start. Initialize applies the level's objective flags, places ships and drops
 * objects that do not belong to the difficulty, while Start marks the networked triggers. Creating
 * objects by definition works without either call.
 */
#include "MissionDoubles.h"

#include "Core/ObjectFactory.h"
#include "Trigger/Effects.h"
#include "Trigger/TriggerSet.h"

#include "Physics/Body.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace MissionTesting;

namespace
{

class MissionStartTest : public ::testing::Test, protected SMissionFixture
{
protected:
    static std::unique_ptr<SObjective> State(const bool active, const bool complete, const bool secret)
    {
        auto state = std::make_unique<SObjective>();
        state->m_Active = active;
        state->m_Complete = complete;
        state->m_Secret = secret;
        return state;
    }
};

TEST_F(MissionStartTest, ObjectivesTakeTheFlagsTheLevelKeptForThemEntryByEntry)
{
    // A comparable copy of the three flags, so a whole list of objectives is checked with one
    // EXPECT_EQ.
    struct SFlags
    {
        bool m_Active;
        bool m_Complete;
        bool m_Secret;
        bool operator==(const SFlags&) const = default;
    };
    struct SCase
    {
        const char* m_Name;
        bool m_Given;
        size_t m_Stored;
        std::vector<SFlags> m_Expected;
    };
    // The mission's three objectives start active, open and shown; the level keeps up to four entries.
    const SFlags fresh{true, false, false};
    const SCase kCases[] = {
        {"none kept", false, 0, {fresh, fresh, fresh}},
        {"an entry for each", true, 3, {{false, true, true}, {true, true, false}, {false, false, true}}},
        {"fewer entries", true, 2, {{false, true, true}, {true, true, false}, fresh}},
        {"more entries", true, 4, {{false, true, true}, {true, true, false}, {false, false, true}}},
    };
    for (const SCase& c : kCases)
    {
        SCOPED_TRACE(c.m_Name);
        ObjectiveList stored;
        stored.push_back(State(false, true, true));
        stored.push_back(State(true, true, false));
        stored.push_back(State(false, false, true));
        stored.push_back(State(true, true, true));
        // Cuts the four entries down to the number of the case. With 2 left, the third objective
        // has no entry and keeps its fresh flags; with 4, the last entry has no objective and is
        // ignored.
        stored.resize(c.m_Stored);

        const auto mission = MakeMission();
        for (int32_t i = 0; i < 3; ++i)
        {
            mission->CreateObjective();
        }
        // Null means the level kept nothing. The list is passed by address and stays in scope
        // until after Initialize, whenever the mission reads it.
        mission->SetLevelObjectiveStates(c.m_Given ? &stored : nullptr);
        mission->Initialize();

        std::vector<SFlags> got;
        for (int32_t i = 0; i < mission->GetObjectiveCount(); ++i)
        {
            const SObjective& objective = *mission->GetObjective(i);
            got.push_back({objective.m_Active, objective.m_Complete, objective.m_Secret});
        }
        EXPECT_EQ(got, c.m_Expected);
    }
}

TEST_F(MissionStartTest, AStaticShipPlacedAtItsStartDoesNotCountAsMoved)
{
    CRecordingPlayer& player = AddPlayer(1);
    Corvath::CBody& body = *player.m_Ship->GetBody();
    body.SetDynamic(false);
    const auto mission = MakeMission();
    mission->SetPlayerStartPosition(1, 6.0f, -3.0f, 0.0f);
    mission->SetPlayerStartAngle(1, 0.25f);
    mission->Initialize();

    EXPECT_FLOAT_EQ(body.GetPosition().x, 6.0f);
    // Placing the ship has to write the previous position and angle as well. Had they kept the old
    // spot, the body would seem to have travelled to (6, -3) in one step.
    EXPECT_FLOAT_EQ(body.GetPreviousPosition().x, 6.0f);
    EXPECT_FLOAT_EQ(body.GetPreviousPosition().y, -3.0f);
    EXPECT_FLOAT_EQ(body.GetPreviousAngle(), 0.25f);
    EXPECT_FALSE(body.HasMoved());
}

TEST_F(MissionStartTest, StartingMarksTheTriggersThatMustFireOnEveryComputer)
{
    const auto mission = MakeMission();
    CTriggerSet& set = *mission->GetTriggerSet();
    CTrigger& shown = *set.CreateTrigger();
    shown.AddEffect(std::make_unique<CEffectSetVisibility>());
    CTrigger& quiet = *set.CreateTrigger();
    quiet.AddEffect(std::make_unique<CEffectKillUnit>());
    // A mark left from an earlier play.
    SVariable& variable = *mission->CreateVariable();
    variable.m_Networked = true;

    mission->Initialize();
    // Initialize alone leaves the mark unset; marking is the work of Start.
    EXPECT_FALSE(shown.m_Networked);
    mission->Start();
    EXPECT_TRUE(shown.m_Networked);
    EXPECT_FALSE(quiet.m_Networked);
    // Start clears the stale mark as well, so marks are worked out afresh and not just added to
    // those already there.
    EXPECT_FALSE(variable.m_Networked);
}

// Knows one definition, a plain matter object.
class COneDefinition final : public IObjectFactory
{
public:
    static constexpr uint32_t kKnown = 0x01000005;
    IGameObject* CreateObject(const uint32_t definitionId) override
    {
        if (definitionId != kKnown)
        {
            return nullptr;
        }
        auto* const object = new CTestMatterObject();
        // Stamped with the requested id so that the test can tell the object really came from this
        // definition.
        object->SetDefinitionId(definitionId);
        return object;
    }
};

TEST_F(MissionStartTest, ObjectsOfDefinitionsComeFromTheObjectFactoryTheMissionIsGiven)
{
    COneDefinition definitions;
    SMissionServices services = Services();
    services.m_Objects = &definitions;
    CMission mission(m_Game.Setup(), services);
    IGameObject* const made = mission.CreateObject(COneDefinition::kKnown, 0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetDefinitionId(), COneDefinition::kKnown);
    // The new object is already registered: looking up its id gives the same pointer.
    EXPECT_EQ(mission.GetObject(made->GetID()), made);
    EXPECT_EQ(mission.CreateObject(COneDefinition::kKnown + 1, 0), nullptr);

    const auto without = MakeMission();
    // The id known to the factory above yields null here, since this mission was not given that
    // factory.
    EXPECT_EQ(without->CreateObject(COneDefinition::kKnown, 0), nullptr);
}

TEST_F(MissionStartTest, ObjectsThatDoNotExistAtTheDifficultyLeaveAndNoLongerCallBack)
{
    m_Owner.m_Difficulty = 3;
    const auto mission = MakeMission();
    // Bursts away from the view are silent, so the camera has to be placed for the sound counts at
    // the end to mean anything.
    PlaceCamera(*mission);
    const ObjectHolder<CTestMatterObject> kept = MakeTestObject();
    const ObjectHolder<CTestMatterObject> easyOnly = MakeTestObject();
    // The mask has one bit per difficulty, counted from zero: difficulty 3 keeps an object with
    // bit 2 (value 4) and drops one that has only bit 0 (value 1).
    kept->SetDifficulty(1u << 2);
    easyOnly->SetDifficulty(1u << 0);
    // The ids are set by hand and differ, so each object can be looked up separately after
    // Initialize.
    kept->SetID(CGame::kFirstObjectId);
    easyOnly->SetID(CGame::kFirstObjectId + 1);
    ASSERT_TRUE(mission->AddObject(kept.get()));
    ASSERT_TRUE(mission->AddObject(easyOnly.get()));
    mission->Initialize();
    EXPECT_EQ(mission->GetObject(kept->GetID()), kept.get());
    EXPECT_EQ(mission->GetObject(easyOnly->GetID()), nullptr);

    // Going ghost shows the implosion of an object of the mission only.
    const uint32_t kBurstSound = 9006;
    // The holder keeps this object alive after the mission dropped it, so it can still turn ghost.
    // No sound may follow, because the mission must no longer hear from it.
    easyOnly->SetGhost(1);
    EXPECT_EQ(std::count(m_Sounds.m_Played.begin(), m_Sounds.m_Played.end(), kBurstSound), 0);
    kept->SetGhost(1);
    EXPECT_EQ(std::count(m_Sounds.m_Played.begin(), m_Sounds.m_Played.end(), kBurstSound), 1);
}

} // namespace
