// The campaign's real players: made by the player maker, playing from the campaign's records and
// definitions, and seen by the campaign through its member interface.

#include "Component/Component.h"
#include "Mission/Mission.h"
#include "Network/NetPacket.h"
#include "Player/Player.h"
#include "Player/PlayerMaker.h"
#include "PlayerShip/PlayerShip.h"

#include "CampaignDoubles.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

using namespace CampaignTesting;

namespace
{

// Joins real players to a campaign through the player maker and checks both sides of the link:
// what the player takes from the campaign, and what the campaign sees of the player. Joining and
// getting a record are separate steps: AddPlayer ties the player to its slot, and only
// SetCampaignRecord gives it money, inventory and a ship. The record belongs to the campaign and
// keeps the ship after the player is removed. Tests call Join first, then set a record or profile
// where they need one, and use the player only until RemovePlayer.
struct SMissionEntryStub final : IMissionEntry
{
    std::string GetName() const override { return "Mission"; }
};

class CampaignPlayerJoinTest : public ::testing::Test, protected SCampaignFixture
{
protected:
    // Set before a test makes its campaign, so that the campaign's slots are filled with real
    // players and not with the fixture's fakes.
    CampaignPlayerJoinTest() { m_Maker = &m_PlayerMaker; }

    // The slot's player, joined from the record.
    CPlayer& Join(CCampaign& campaign, const int32_t slot)
    {
        // at() throws for a slot outside the four records instead of reading past the array.
        campaign.AddPlayer(slot, m_Slots.at(static_cast<size_t>(slot)));
        auto* const player = dynamic_cast<CPlayer*>(campaign.GetPlayer(slot));
        // EXPECT and not ASSERT, because googletest's fatal checks can only be used in functions
        // that return void.
        EXPECT_NE(player, nullptr) << "the maker makes a CPlayer";
        return *player;
    }

    // Keys that differ in the first byte name different records, so Key(1) and Key(2) give two
    // separate campaign players.
    static ProfileId Key(const uint8_t first)
    {
        ProfileId key{};
        key[0] = first;
        return key;
    }

    // Campaigns are locals of the tests, so they are gone before the maker and the slot records
    // they were given.
    CPlayerMaker m_PlayerMaker{nullptr, nullptr};
    std::array<CFakeSlotRecord, 4> m_Slots;
};

TEST_F(CampaignPlayerJoinTest, TheMakersPlayerBelongsToTheCampaignAndPlaysTheSlotsRecord)
{
    auto campaign = MakePlayedCampaign({});
    CPlayer& player = Join(*campaign, 2);
    EXPECT_EQ(player.GetSlot(), 2);
    EXPECT_EQ(&player.GetCampaign(), campaign.get());
    EXPECT_EQ(player.GetGameController(), &m_Slots[2].m_Controller);
    EXPECT_EQ(player.GetSlotRecord(), &m_Slots[2]);
    EXPECT_TRUE(player.IsHostPlayer());
    // The network id is the slot minus 256, wrapped to unsigned: 2 - 256 = -254, which is stored
    // as 4294967042.
    EXPECT_EQ(player.GetNetworkId(), static_cast<uint32_t>(2 - 256));
    EXPECT_EQ(campaign->GetPlayerCount(), 1);
    EXPECT_EQ(player.GetShip(), nullptr) << "no record yet";
    EXPECT_EQ(campaign->GetPlayerShip(2), nullptr);
}

TEST_F(CampaignPlayerJoinTest, AMakerRefusesASlotOutsideTheFour)
{
    auto campaign = MakeCampaign();
    // The nearest values outside 0 to 3. The slot record passed in is a valid one, so the number
    // alone is the reason for the refusal.
    for (const int32_t slot : {-1, 4})
    {
        SCOPED_TRACE(slot);
        EXPECT_EQ(m_PlayerMaker.MakePlayer(*campaign, slot, m_Slots[0]), nullptr);
    }
}

TEST_F(CampaignPlayerJoinTest, TheCampaignsRecordGivesMoneyInventoryAndShip)
{
    auto campaign = MakePlayedCampaign({});
    CPlayer& player = Join(*campaign, 0);
    SCampaignPlayer& record = campaign->FindOrCreatePlayerRecord(Key(1));
    player.SetCampaignRecord(&record);
    // The shop's default starting money, which a new record receives. The inventory likewise holds
    // one component for each starting component of the campaign.
    EXPECT_EQ(player.GetMoney(), 500);
    EXPECT_EQ(player.GetInventoryCount(), static_cast<int32_t>(campaign->GetStartingComponentCount()));
    EXPECT_EQ(player.GetShip(), record.m_Ship);
    EXPECT_EQ(campaign->GetPlayerShip(0), record.m_Ship);
    // The link runs both ways: the player finds the ship through its record, and the ship knows
    // its player.
    EXPECT_EQ(record.m_Ship->GetPlayer(), &player);
}

TEST_F(CampaignPlayerJoinTest, MoneyIsCappedAtTheShopsMaximum)
{
    struct SRow
    {
        const char* m_Name;
        uint32_t m_Maximum;
        int32_t m_Set;
        uint32_t m_Kept;
    };
    // The last two rows guard the mix of signed and unsigned. A maximum of 0xFFFFFFFF read as
    // signed would be -1 and cap everything wrongly. An amount of -5 read as unsigned would be
    // 4294967291 and end at the maximum of 1000 instead of 0.
    const SRow rows[] = {
        {"below the maximum", 1000000, 900, 900},
        {"above the maximum", 700, 900, 700},
        {"a maximum beyond the signed count", 0xFFFFFFFFu, std::numeric_limits<int32_t>::max(),
         static_cast<uint32_t>(std::numeric_limits<int32_t>::max())},
        {"a negative amount", 1000, -5, 0},
    };
    auto campaign = MakePlayedCampaign({});
    CPlayer& player = Join(*campaign, 0);
    SCampaignPlayer& record = campaign->FindOrCreatePlayerRecord(Key(1));
    player.SetCampaignRecord(&record);
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        // Changed while the player is already in the campaign: the maximum is looked up at each
        // SetMoney and not remembered from the join.
        campaign->GetShop().m_MaximumMoney = row.m_Maximum;
        player.SetMoney(row.m_Set);
        EXPECT_EQ(record.m_Money, row.m_Kept);
    }
}

TEST_F(CampaignPlayerJoinTest, ASavedStateReadsBackFromTheCampaignsDefinitions)
{
    // Saved entries name their definitions by id.
    for (size_t index = 0; index < m_Definitions.size(); ++index)
    {
        // Must happen before the campaign is made, because the campaign copies the definitions and
        // would not see later changes.
        m_Definitions[index]->GetDesc().m_Id = static_cast<int32_t>(10 + index);
    }
    auto campaign = MakePlayedCampaign({});
    CPlayer& player = Join(*campaign, 0);
    player.SetCampaignRecord(&campaign->FindOrCreatePlayerRecord(Key(1)));
    // Differs from the starting 500, so the value found after loading cannot be the new record's
    // default.
    player.SetMoney(1234);
    Corvath::NetPacket writer;
    ASSERT_TRUE(player.Save(writer));
    const auto written = writer.GetBytes();
    // A copy of the bytes, used both to feed the reader and for the comparison at the end.
    const std::vector<uint8_t> saved(written.begin(), written.end());

    SCampaignPlayer& other = campaign->FindOrCreatePlayerRecord(Key(2));
    // The second record starts with its own money and starting components. Clearing the inventory
    // makes sure that what is counted after Load came from the saved bytes.
    player.SetCampaignRecord(&other);
    player.ClearInventory();
    Corvath::NetPacket reader(saved);
    ASSERT_TRUE(player.Load(reader));
    EXPECT_EQ(other.m_Money, 1234u);
    ASSERT_EQ(player.GetInventoryCount(), static_cast<int32_t>(campaign->GetStartingComponentCount()));
    for (int32_t index = 0; index < player.GetInventoryCount(); ++index)
    {
        SCOPED_TRACE(index);
        const CComponent& loaded = *player.GetInventoryComponent(index);
        const CComponent* const definition =
            campaign->FindComponent(static_cast<uint32_t>(loaded.GetDesc().m_Id));
        ASSERT_NE(definition, nullptr);
        // A loaded component is the player's own object, so changing or destroying it leaves the
        // campaign's definition alone.
        EXPECT_NE(&loaded, definition) << "a clone";
        EXPECT_EQ(loaded.GetDesc().m_Name, definition->GetDesc().m_Name);
    }
    // Saving once more and comparing the bytes also covers saved values that the checks above do
    // not read.
    Corvath::NetPacket again;
    ASSERT_TRUE(player.Save(again));
    const auto rewritten = again.GetBytes();
    EXPECT_EQ(std::vector<uint8_t>(rewritten.begin(), rewritten.end()), saved);
}

TEST_F(CampaignPlayerJoinTest, TheControllingPlayersProfileNamesTheCursor)
{
    auto campaign = MakePlayedCampaign({});
    CPlayer& player = Join(*campaign, 1);
    SPlayerProfile profile;
    profile.m_Name = "Ada";
    profile.m_Colour1 = 0xFF2060E0;
    profile.m_Colour2 = 0xFF00FF00;
    player.SetProfile(&profile);
    // Indexes count from 0 and the profile's fields from 1: colour 0 is m_Colour1.
    EXPECT_EQ(player.GetProfileColour(0), 0xFF2060E0u);
    EXPECT_EQ(player.GetProfileColour(1), 0xFF00FF00u);
    SetFrameTime(0.01);
    // The controlling player and the name label are read only after an Update. The label puts the
    // profile's first colour in angle brackets before the name.
    campaign->Update();
    EXPECT_EQ(campaign->GetControllingPlayer(), &player);
    EXPECT_EQ(campaign->GetNameLabel(), "<0xFF2060E0>Ada");
    // The profile is declared after the campaign and so is destroyed before it; removing the
    // player here ends its use of the profile in time.
    campaign->RemovePlayer(1);
    EXPECT_FALSE(profile.m_InUse) << "the removed player lets go of its profile";
}

TEST_F(CampaignPlayerJoinTest, APlayerWithoutAProfileHasNoColourOrName)
{
    auto campaign = MakePlayedCampaign({});
    const CPlayer& player = Join(*campaign, 0);
    // The getters answer without a profile too, so callers need not test for one before asking.
    EXPECT_EQ(player.GetProfileColour(0), 0u);
    EXPECT_EQ(player.GetProfileName(), "");
    EXPECT_FALSE(player.GetProfileId().has_value());
}

TEST_F(CampaignPlayerJoinTest, APlayerRemovedDuringAMissionLosesItsShipThere)
{
    auto campaign = MakePlayedCampaign({});
    CPlayer& leaving = Join(*campaign, 0);
    CPlayer& staying = Join(*campaign, 1);
    SCampaignPlayer& leavingRecord = campaign->FindOrCreatePlayerRecord(Key(1));
    SCampaignPlayer& stayingRecord = campaign->FindOrCreatePlayerRecord(Key(2));
    leaving.SetCampaignRecord(&leavingRecord);
    staying.SetCampaignRecord(&stayingRecord);
    // Built directly and not by the campaign, so no player is in it until EnterMission is called.
    // That lets one player enter and the other stay out.
    CMission mission(m_Game.Setup(), SMissionServices{});
    leaving.EnterMission(mission);
    ASSERT_TRUE(leavingRecord.m_Ship->IsAlive());

    SMissionEntryStub entry;
    SCampaignLevelMission& slot = *campaign->GetStartLevel()->AddMission();
    slot.m_Mission = &entry;
    // From here the campaign has a mission in play, so both removals below happen during a
    // mission. The slot needs its entry before it is started.
    campaign->StartMission(slot);
    campaign->RemovePlayer(0);
    // Read through the record, since the player object is no longer there.
    EXPECT_FALSE(leavingRecord.m_Ship->IsAlive()) << "the record keeps the ship the mission destroyed";
    EXPECT_EQ(campaign->GetPlayer(0), nullptr);
    campaign->RemovePlayer(1);
    EXPECT_TRUE(stayingRecord.m_Ship->IsAlive()) << "a player that entered no mission has no ship there";
}

} // namespace
