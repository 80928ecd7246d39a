// The campaign's players by slot, their records by profile, and the missions they start and end.

#include "Component/HullComponent.h"
#include "Mission/Mission.h"
#include "PlayerShip/PlayerShip.h"

#include "CampaignDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace CampaignTesting;

namespace
{

// Its address gives a slot a non-null m_Mission, which is what StartMission needs before it puts
// the slot in play.
struct SMissionEntryStub final : IMissionEntry
{
    std::string GetName() const override { return "Mission"; }
};

class CampaignPlayersTest : public ::testing::Test, protected SCampaignFixture
{
protected:
    // Looks for one whole entry anywhere in the journal, so it says nothing about order or
    // repeats. Tests that care about order compare m_Journal as a whole after clearing it.
    bool Journalled(const std::string& entry) const
    {
        return std::find(m_Journal.begin(), m_Journal.end(), entry) != m_Journal.end();
    }
};

// The joins in a row all use the same record, so a slot counts as taken whoever is in it. The
// host's count is clamped to 0 to 4: 9 gives four slots and -3 gives none, so there the very first
// join returns -1.
TEST_F(CampaignPlayersTest, PlayersJoinTheLowestFreeSlotBelowTheHostsCount)
{
    struct SRow
    {
        const char* m_Name;
        int32_t m_Configured;
        int32_t m_Slots;
    };
    const SRow rows[] = {
        {"two players", 2, 2},
        {"four players", 4, 4},
        {"a count beyond the four slots", 9, 4},
        {"a negative count", -3, 0},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        // Set before the campaign is made, so the row's count holds from the start of its life.
        m_Host.m_MaxPlayers = row.m_Configured;
        auto campaign = MakePlayedCampaign({});
        CFakeSlotRecord record;
        for (int32_t slot = 0; slot < row.m_Slots; ++slot)
        {
            EXPECT_EQ(campaign->JoinPlayer(&record), slot);
        }
        EXPECT_EQ(campaign->JoinPlayer(&record), -1) << "no slot is left";
        EXPECT_EQ(campaign->GetPlayerCount(), row.m_Slots);
    }
}

TEST_F(CampaignPlayersTest, AJoinFillsTheGapAndTheHubAndNetworkHearOfIt)
{
    auto campaign = MakePlayedCampaign({0, 1, 2});
    campaign->RemovePlayer(1);
    EXPECT_TRUE(Journalled("hub release 1"));
    EXPECT_TRUE(Journalled("net remove 1"));
    EXPECT_EQ(campaign->GetPlayer(1), nullptr);
    m_Journal.clear();
    // A null record only asks which slot would be next. It returns 1 but puts nothing there and
    // adds nothing to the journal, or the comparison of exactly three entries below would fail.
    EXPECT_EQ(campaign->JoinPlayer(nullptr), 1) << "a slot is found without a record";
    EXPECT_EQ(campaign->GetPlayer(1), nullptr) << "nobody is put there";
    CFakeSlotRecord record;
    EXPECT_EQ(campaign->JoinPlayer(&record), 1);
    // The order matters here: the hub's slot is reset first, then the network hears of the player,
    // and the hub attaches it last.
    EXPECT_EQ(m_Journal, (Journal{"hub reset 1", "net add 1", "hub attach 1"}));
    // An index past the four slots gives null, as an empty slot does.
    EXPECT_EQ(campaign->GetPlayer(5), nullptr);
}

TEST_F(CampaignPlayersTest, AClientAsksTheHostForASlot)
{
    auto campaign = MakePlayedCampaign({});
    // Without hosting, the join sends a request and returns -1 at once. No slot is filled locally,
    // so the caller can't take -1 to mean that the campaign is full.
    m_Network.m_Hosting = false;
    CFakeSlotRecord record;
    EXPECT_EQ(campaign->JoinPlayer(&record), -1);
    EXPECT_TRUE(Journalled("net request player"));
    EXPECT_EQ(campaign->GetPlayerCount(), 0);
}

TEST_F(CampaignPlayersTest, TheControllingPlayerWhoLeavesGivesUpTheCursor)
{
    auto campaign = MakePlayedCampaign({0});
    SetFrameTime(0.01);
    campaign->Update();
    // Player 0 must really have control before it leaves, otherwise the null checked at the end
    // would prove nothing.
    ASSERT_EQ(campaign->GetControllingPlayer(), campaign->GetPlayer(0));
    campaign->RemovePlayer(0);
    EXPECT_EQ(campaign->GetControllingPlayer(), nullptr);
}

TEST_F(CampaignPlayersTest, OneProfileHasOneRecordWithTheStartingMoneyAndComponents)
{
    auto campaign = MakePlayedCampaign({});
    ProfileId first{};
    // The two ids hold the same byte value at opposite ends, 15 and 0, so they differ only in
    // where the 7 stands.
    first[15] = 7;
    ProfileId second{};
    second[0] = 7;
    // This reference is read again after the second profile's record has been created, so a record
    // must keep its address while others are added.
    SCampaignPlayer& record = campaign->FindOrCreatePlayerRecord(first);
    EXPECT_EQ(&campaign->FindOrCreatePlayerRecord(first), &record);
    EXPECT_NE(&campaign->FindOrCreatePlayerRecord(second), &record);
    EXPECT_EQ(campaign->GetPlayerRecordCount(), 2u);
    EXPECT_EQ(record.m_Money, 500u);
    ASSERT_EQ(record.m_Inventory.size(), campaign->GetStartingComponentCount());
    // Each player owns copies of the starting components. The addresses must differ while the
    // names agree at the same index, which also fixes the order of the inventory.
    for (size_t index = 0; index < record.m_Inventory.size(); ++index)
    {
        SCOPED_TRACE(index);
        EXPECT_NE(record.m_Inventory[index].get(), campaign->GetStartingComponent(index)) << "a clone";
        EXPECT_EQ(record.m_Inventory[index]->GetDesc().m_Name,
                  campaign->GetStartingComponent(index)->GetDesc().m_Name);
    }
    ASSERT_NE(record.m_Ship, nullptr);
    // The ship points at the component held in the inventory and not at a further copy. Index 1 is
    // where the first hull stands among the starting components.
    EXPECT_EQ(record.m_Ship->GetHull(), record.m_Inventory[1].get()) << "the first hull is fitted";
}

TEST_F(CampaignPlayersTest, AMissionStartsWithTheCursorsLevelAndTheSlotsId)
{
    auto campaign = MakePlayedCampaign({0});
    SMissionEntryStub entry;
    SCampaignLevel& level = *campaign->CreateLevel();
    // Added first so that the slot under test gets number 2. Its m_Mission stays null, and
    // starting it must leave no mission in play.
    SCampaignLevelMission& empty = *level.AddMission();
    SCampaignLevelMission& slot = *level.AddMission();
    slot.m_Mission = &entry;
    campaign->SetStartLevel(&level);
    campaign->StartMission(empty);
    EXPECT_EQ(campaign->GetMissionInPlay(), nullptr) << "a slot without a mission";
    campaign->StartMission(slot);
    // A slot's id has the level's id in the high 16 bits and the slot's number in the low 16.
    // Level 2 and slot 2 give 2 * 65536 + 2 = 131074, so the entry reads "start mission 2 131074".
    EXPECT_TRUE(Journalled("start mission 2 " + std::to_string((2 << 16) | 2)));
    EXPECT_EQ(campaign->GetMissionInPlay(), &slot);
    // Without this the entry of the first start would still be found, and the check that the
    // second call starts nothing would fail.
    m_Journal.clear();
    campaign->StartMission(slot);
    EXPECT_FALSE(Journalled("start mission 2 " + std::to_string((2 << 16) | 2))) << "one is in play already";
}

TEST_F(CampaignPlayersTest, TheMissionsResultsReachTheSummariesByTheLow16Bits)
{
    auto campaign = MakePlayedCampaign({});
    SMissionEntryStub entry;
    SCampaignLevel& level = *campaign->GetStartLevel();
    SCampaignLevelMission& slot = *level.AddMission();
    slot.m_Mission = &entry;
    for (const uint32_t objective : {1u, 2u, 9u})
    {
        auto summary = std::make_unique<SObjective>();
        // The summary's id packs the level, slot number 1 and the objective, with the objective in
        // the low 16 bits. The mission's own objectives are matched against that part alone: the
        // first one created meets summary 1, the second summary 2, and 9 has no partner and keeps
        // its defaults.
        summary->m_Id = static_cast<int32_t>(SCampaignLevelMission::SummaryId(level.m_Id, 1, objective));
        slot.m_Objectives.push_back(std::move(summary));
    }
    // OnMissionEnded is given the mission but no slot, so the slot has to be the one in play
    // beforehand.
    campaign->StartMission(slot);
    CMission mission(m_Game.Setup(), SMissionServices{});
    SObjective& won = *mission.CreateObjective();
    won.m_Complete = true;
    won.m_Secret = true;
    SObjective& lost = *mission.CreateObjective();
    lost.m_Active = false;
    campaign->OnMissionEnded(mission);
    EXPECT_TRUE(slot.m_Objectives[0]->m_Complete);
    EXPECT_TRUE(slot.m_Objectives[0]->m_Secret);
    EXPECT_FALSE(slot.m_Objectives[1]->m_Active);
    EXPECT_TRUE(slot.m_Objectives[2]->m_Active) << "the mission has no objective 9";
    EXPECT_FALSE(slot.m_Objectives[2]->m_Complete);
    EXPECT_EQ(campaign->GetMissionInPlay(), nullptr);
}

TEST_F(CampaignPlayersTest, APlayerLeavingDuringAMissionLeavesItsMission)
{
    auto campaign = MakePlayedCampaign({0, 1});
    SMissionEntryStub entry;
    SCampaignLevelMission& slot = *campaign->GetStartLevel()->AddMission();
    slot.m_Mission = &entry;
    campaign->RemovePlayer(0);
    EXPECT_FALSE(Journalled("leave mission 0")) << "no mission in play";
    campaign->StartMission(slot);
    m_Journal.clear();
    campaign->RemovePlayer(1);
    // The hub and the network let go of the player before the mission does. The third entry comes
    // only while a mission is in play, as the removal of player 0 above shows.
    EXPECT_EQ(m_Journal, (Journal{"hub release 1", "net remove 1", "leave mission 1"}));
    EXPECT_EQ(campaign->GetPlayerCount(), 0);
}

} // namespace
