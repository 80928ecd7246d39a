// The campaign owns the missions it makes: their players are the campaign's, and a mission's end hands its
// objective results back to the level's mission slot.

#include "Mission/Mission.h"
#include "Player/Player.h"
#include "Player/PlayerMaker.h"
#include "PlayerShip/PlayerShip.h"
#include "Trigger/ConditionCatalog.h"
#include "Trigger/EffectCatalog.h"
#include "Trigger/Trigger.h"
#include "Trigger/TriggerCondition.h"
#include "Trigger/TriggerEffect.h"
#include "Trigger/TriggerSet.h"

#include "CampaignDoubles.h"

#include <gtest/gtest.h>

#include <memory>

using namespace CampaignTesting;

namespace
{

// Gives a campaign one real player in slot 1 and one mission slot on its start level, then checks
// what passes between that campaign and the missions it makes. StartedMission sets up the slot's
// mission with two objectives; tests change those objectives, end the mission and read the outcome
// from the slot, which outlives it. The mission factory keeps a copy of the services it was given
// in m_Given, so a test can see what the campaign handed over. A mission is over only when Update
// says so, which is why the ending tests play frames before they read any result.
constexpr uint32_t kAlwaysCondition = 1;
constexpr uint32_t kMissionSuccessEffect = 29;

struct SMissionEntryStub final : IMissionEntry
{
    std::string GetName() const override { return "Mission"; }
};

class CampaignMissionOwnerTest : public ::testing::Test, protected SCampaignFixture
{
protected:
    CampaignMissionOwnerTest()
    {
        m_Maker = &m_PlayerMaker;
        // Runs later, when CreateMission is called, and copies the services before the mission is
        // built from them. It captures this, so it must not be called once the fixture is gone.
        m_MakeMission = [this](const SMissionServices& services)
        {
            m_Given = services;
            return std::make_unique<CMission>(m_Game.Setup(), services);
        };
        m_Campaign = MakePlayedCampaign({});
        m_Campaign->AddPlayer(1, m_Slot);
        ProfileId key{};
        key[0] = 7;
        Player().SetCampaignRecord(&m_Campaign->FindOrCreatePlayerRecord(key));
        m_Level = m_Campaign->GetStartLevel();
        m_MissionSlot = m_Level->AddMission();
        m_MissionSlot->m_Mission = &m_Entry;
        // One summary for each objective StartedMission creates, in the same order: ids are built
        // from the level's id, mission number 1 and objective 1 or 2. Both begin active and not
        // complete, so a later difference in the slot can only have come back from the mission.
        for (const uint32_t objective : {1u, 2u})
        {
            auto summary = std::make_unique<SObjective>();
            summary->m_Id =
                static_cast<int32_t>(SCampaignLevelMission::SummaryId(m_Level->m_Id, 1, objective));
            summary->m_Active = true;
            m_MissionSlot->m_Objectives.push_back(std::move(summary));
        }
    }

    // GetPlayer returns the campaign's own interface, hence the cast. Only valid while slot 1
    // holds a CPlayer: after RemovePlayer(1) there is nothing to dereference.
    CPlayer& Player() const { return *dynamic_cast<CPlayer*>(m_Campaign->GetPlayer(1)); }

    // The campaign's mission of the slot, made the way the mission state makes it, with two objectives.
    std::unique_ptr<CMission> StartedMission()
    {
        // StartMission comes first because it makes this slot the campaign's mission in play. The
        // entry and both objectives are in place before Initialize and Start, so on return the
        // objectives already carry the slot's states.
        m_Campaign->StartMission(*m_MissionSlot);
        auto mission = m_Campaign->CreateMission();
        m_Campaign->SetMissionEntry(*mission, m_Entry, *m_MissionSlot);
        mission->CreateObjective();
        mission->CreateObjective();
        mission->Initialize();
        mission->Start();
        return mission;
    }

    // A trigger of the mission that ends it with success as soon as it runs.
    static void AddEndingTrigger(CMission& mission)
    {
        // The trigger set owns the trigger, and the trigger takes over the condition and effect.
        // Prepare is called by hand because the trigger arrives after StartedMission has already
        // initialised and started the mission.
        CTrigger* const trigger = mission.GetTriggerSet()->CreateTrigger();
        trigger->AddCondition(std::unique_ptr<ICondition>(CreateCondition(kAlwaysCondition, &mission)));
        trigger->AddEffect(std::unique_ptr<IEffect>(CreateEffect(kMissionSuccessEffect, &mission)));
        mission.GetTriggerSet()->Prepare();
    }

    // Frames of 1/30 s until the mission is over; false when it never is.
    bool PlayToTheEnd(CMission& mission)
    {
        // At most 1000 frames of 1/30 s, about 33 seconds of game time, so a mission that never
        // ends fails the test instead of hanging it.
        for (int32_t frame = 0; frame < 1000; ++frame)
        {
            SetFrameTime(1.0 / 30.0);
            if (mission.Update())
            {
                return true;
            }
        }
        return false;
    }

    // Members are destroyed in reverse order, so the campaign goes before the maker, the slot
    // record and the entry it was given. m_Level and m_MissionSlot point into the campaign and own
    // nothing.
    CPlayerMaker m_PlayerMaker{nullptr, nullptr};
    CFakeSlotRecord m_Slot;
    SMissionEntryStub m_Entry;
    SMissionServices m_Given;
    std::unique_ptr<CCampaign> m_Campaign;
    SCampaignLevel* m_Level = nullptr;
    SCampaignLevelMission* m_MissionSlot = nullptr;
};

TEST_F(CampaignMissionOwnerTest, AMissionOfTheCampaignPlaysTheCampaignsPlayersAtItsDifficulty)
{
    m_Campaign->SetDifficulty(4);
    const auto mission = StartedMission();
    ASSERT_NE(m_Given.m_Owner, nullptr);
    EXPECT_EQ(m_Given.m_Sounds, &m_Sounds) << "the campaign's sounds";
    // Compares addresses: the mission hands out the campaign's own player, not a copy. Slot 0 is
    // empty, so both counts are 1 although the player sits at index 1.
    EXPECT_EQ(mission->GetPlayer(1), &Player());
    EXPECT_EQ(mission->GetPlayer(0), nullptr);
    EXPECT_EQ(mission->GetPlayerCount(), 1);
    EXPECT_EQ(mission->GetActivePlayerCount(), 1);
    EXPECT_EQ(mission->GetDifficulty(), 4);
}

TEST_F(CampaignMissionOwnerTest, ACampaignMemberThatCannotFlyIsNoMissionPlayer)
{
    // The fake members of the campaign tests are campaign players only.
    m_Maker = nullptr;
    auto fakes = MakePlayedCampaign({0});
    const auto mission = fakes->CreateMission();
    ASSERT_NE(mission, nullptr);
    EXPECT_NE(fakes->GetPlayer(0), nullptr);
    EXPECT_EQ(mission->GetPlayer(0), nullptr);
    // The count and the lookup differ here: the member in slot 0 is counted, yet GetPlayer(0)
    // gives null. Code that walks a mission's players must test each pointer and not rely on the
    // count.
    EXPECT_EQ(mission->GetPlayerCount(), 1) << "counted as the campaign counts";
}

TEST_F(CampaignMissionOwnerTest, AMissionGoneBeforeItsEndLeavesNoPlayerHoldingIt)
{
    // Taken before the removal, since Player() cannot be used afterwards. The reference stays good
    // because the player's campaign record keeps the ship.
    CPlayerShip& ship = *Player().GetShip();
    StartedMission().reset();
    // A player still holding the mission would destroy its ship there.
    m_Campaign->RemovePlayer(1);
    EXPECT_TRUE(ship.IsAlive());
    EXPECT_GT(ship.GetShield(), 0.0f);
}

TEST_F(CampaignMissionOwnerTest, AMissionEndedByATriggerHandsItsResultsBackToTheSlot)
{
    const auto mission = StartedMission();
    ASSERT_EQ(m_Campaign->GetMissionInPlay(), m_MissionSlot);
    EXPECT_TRUE(mission->GetObjective(0)->m_Active) << "the slot's states reach the mission";
    // Each objective departs from its starting state in a different field, so a swapped or partly
    // copied result would show up in the four slot checks below.
    mission->GetObjective(0)->m_Complete = true;
    mission->GetObjective(1)->m_Active = false;
    AddEndingTrigger(*mission);
    ASSERT_TRUE(PlayToTheEnd(*mission));
    EXPECT_EQ(mission->GetMode(), CMission::EMode::Finished);
    EXPECT_EQ(m_Campaign->GetMissionInPlay(), nullptr);
    EXPECT_TRUE(m_MissionSlot->m_Objectives[0]->m_Complete);
    EXPECT_TRUE(m_MissionSlot->m_Objectives[0]->m_Active);
    EXPECT_FALSE(m_MissionSlot->m_Objectives[1]->m_Active);
    EXPECT_FALSE(m_MissionSlot->m_Objectives[1]->m_Complete);
    // Objective 2 is not complete but was made inactive, and an inactive objective does not count
    // against the level: the one active objective is complete, which makes it AllComplete.
    EXPECT_EQ(m_Level->GetObjectiveProgress(), EObjectiveProgress::AllComplete);

    // The next mission of the level can start.
    m_Journal.clear();
    m_Campaign->StartMission(*m_MissionSlot);
    EXPECT_EQ(m_Campaign->GetMissionInPlay(), m_MissionSlot);
}

TEST_F(CampaignMissionOwnerTest, AMissionEndedByItsEndCallDoesTheSame)
{
    const auto mission = StartedMission();
    mission->GetObjective(1)->m_Complete = true;
    // A failed mission hands its objectives back as well. Both are still active here and one of
    // the two is complete, so the level reports SomeComplete.
    mission->EndMission(CMission::kResultFailure, false);
    ASSERT_TRUE(PlayToTheEnd(*mission));
    EXPECT_EQ(m_Campaign->GetMissionInPlay(), nullptr);
    EXPECT_FALSE(m_MissionSlot->m_Objectives[0]->m_Complete);
    EXPECT_TRUE(m_MissionSlot->m_Objectives[1]->m_Complete);
    EXPECT_EQ(m_Level->GetObjectiveProgress(), EObjectiveProgress::SomeComplete);
}

} // namespace
