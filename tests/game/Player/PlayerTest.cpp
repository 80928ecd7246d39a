/*
 * Checks the player's own bookkeeping outside the frame step: its slot and network number, the
 * inventory it owns, its money, its profile and its link to the ship. Components enter the
 * inventory as owned pointers, while the ship refers to the same objects, so removal has to clear
 * the ship's side as well. Money passes through the campaign's maximum on its way to the player
 * and the HUD. Most tests run on a rig that joins player, record, campaign and HUD.
 */
#include "PlayerDoubles.h"

#include "Campaign/CampaignRoster.h"

#include <gtest/gtest.h>

namespace
{

struct SNetworkIdRow
{
    const char* m_Name;
    int32_t m_Id;
    int32_t m_Slot;
};

class PlayerSlotFromNetworkIdTest : public testing::TestWithParam<SNetworkIdRow>
{
};

TEST_P(PlayerSlotFromNetworkIdTest, OnlyTheFourPlayerIdsGiveASlot)
{
    EXPECT_EQ(CPlayer::SlotFromNetworkId(GetParam().m_Id), GetParam().m_Slot);
}

// The slot is the id plus 256, so -256 to -253 give 0 to 3. The rows on either side, -257 and
// -252, check both ends of the range, and -1 means no player.
INSTANTIATE_TEST_SUITE_P(Ids, PlayerSlotFromNetworkIdTest,
                         testing::Values(SNetworkIdRow{"First", -256, 0}, SNetworkIdRow{"Second", -255, 1},
                                         SNetworkIdRow{"Last", -253, 3},
                                         SNetworkIdRow{"PastTheLast", -252, -1},
                                         SNetworkIdRow{"BeforeTheFirst", -257, -1},
                                         SNetworkIdRow{"Zero", 0, -1}),
                         [](const auto& info) { return info.param.m_Name; });

TEST(PlayerTest, APlayerIsNamedAndNumberedByItsSlot)
{
    // The name counts from one and the number from -256: slot 2 is "Player 3" and -256 + 2 = -254.
    // The getters must also answer while there is no ship and no profile.
    const CPlayer player(2, nullptr, nullptr);
    EXPECT_EQ(player.GetCharacterName(), "Player 3");
    EXPECT_EQ(player.GetNumber(), -254);
    EXPECT_TRUE(player.IsHuman());
    EXPECT_EQ(player.GetShip(), nullptr);
    EXPECT_FALSE(player.IsFocusActive());
    EXPECT_FALSE(player.GetProfileId().has_value());
    // No campaign has taken the player yet: its slots are empty.
    EXPECT_EQ(player.GetCampaign().GetPlayer(0), nullptr);
}

TEST(PlayerTest, AddingComponentsKeepsThemByIdWithEqualIdsInArrivalOrder)
{
    SPlayerRig rig;
    auto firstFive = MakeDefined(5);
    auto three = MakeDefined(3);
    auto secondFive = MakeDefined(5);
    // The raw pointers are taken before the moves below, which leave the unique_ptrs empty.
    const CComponent* const first = firstFive.get();
    const CComponent* const middle = three.get();
    const CComponent* const second = secondFive.get();
    rig.m_Player->AddInventoryComponent(std::move(firstFive));
    rig.m_Player->AddInventoryComponent(std::move(three));
    rig.m_Player->AddInventoryComponent(std::move(secondFive));
    ASSERT_EQ(rig.m_Player->GetInventoryCount(), 3);
    // Arrival order 5, 3, 5 becomes 3, first 5, second 5. An index past the end gives null, so
    // callers can probe without asking for the count.
    EXPECT_EQ(rig.m_Player->GetInventoryComponent(0), middle);
    EXPECT_EQ(rig.m_Player->GetInventoryComponent(1), first);
    EXPECT_EQ(rig.m_Player->GetInventoryComponent(2), second);
    EXPECT_EQ(rig.m_Player->FindInventoryComponent(second), 2);
    EXPECT_EQ(rig.m_Player->GetInventoryComponent(3), nullptr);
}

TEST(PlayerTest, RemovingAnInstalledComponentTakesItOffTheShipFirst)
{
    SPlayerRig rig;
    CPlayerShip& ship = rig.m_Record.GetShip();
    ship.SetHull(rig.Hold(MakeHull({126})));
    CComponent* const shield = rig.Hold(MakeDefined(4));
    ASSERT_TRUE(ship.InstallComponent(0, shield, false));
    // The result now owns the shield and keeps it alive for the IsInstalled check below. The hull
    // stays behind, which is why the inventory still counts one.
    const std::unique_ptr<CComponent> taken = rig.m_Player->RemoveInventoryComponent(shield, true, false);
    EXPECT_EQ(taken.get(), shield);
    EXPECT_EQ(ship.GetSocketComponent(0), nullptr);
    EXPECT_FALSE(shield->IsInstalled());
    EXPECT_EQ(rig.m_Player->GetInventoryCount(), 1);
}

TEST(PlayerTest, RemovingTheInstalledHullLeavesTheShipWithoutOne)
{
    SPlayerRig rig;
    CPlayerShip& ship = rig.m_Record.GetShip();
    CHullComponent* const hull = rig.Hold(MakeHull({126}));
    ship.SetHull(hull);
    // With the last argument true nothing is handed back, so the raw hull pointer is not used
    // after this call.
    EXPECT_EQ(rig.m_Player->RemoveInventoryComponent(hull, true, true), nullptr);
    EXPECT_EQ(ship.GetHull(), nullptr);
    EXPECT_EQ(rig.m_Player->GetInventoryCount(), 0);
}

TEST(PlayerTest, SettingMoneyAboveTheCampaignMaximumStoresTheMaximum)
{
    SPlayerRig rig;
    rig.m_Campaign.m_MaxMoney = 500;
    rig.m_Player->SetMoney(800);
    EXPECT_EQ(rig.m_Player->GetMoney(), 500);
    // The HUD gets the stored amount, 500, and not the 800 that was asked for.
    EXPECT_EQ(rig.m_Hud->m_Money, 500);
    rig.m_Player->SetMoney(300);
    EXPECT_EQ(rig.m_Player->GetMoney(), 300);
}

TEST(PlayerTest, AddedMoneyCountsAsGatheredEvenWhenTheMoneyIsCapped)
{
    SPlayerRig rig;
    rig.Hold(MakeHull({126}));
    // Hold put the hull into the record's inventory as its first entry. The cast is needed because
    // the inventory keeps components by their base type.
    rig.m_Record.GetShip().SetHull(static_cast<CHullComponent*>(rig.m_Record.m_Inventory[0].get()));
    rig.m_Campaign.m_MaxMoney = 450;
    rig.m_Player->SetMoney(400);
    rig.m_Player->StartMission();
    rig.m_Player->AddMoney(100);
    EXPECT_EQ(rig.m_Player->GetMoney(), 450);
    ASSERT_NE(rig.m_Player->GetMissionStatistics(), nullptr);
    // 400 + 100 is capped at 450, so the money grows by 50 while the statistic still counts the
    // full 100.
    EXPECT_FLOAT_EQ((*rig.m_Player->GetMissionStatistics())[STAT_MONEY_GATHERED].m_Real, 100.0f);
}

TEST(PlayerTest, AddingMoneyNearTheLimitCapsInsteadOfWrapping)
{
    SPlayerRig rig;
    rig.m_Campaign.m_MaxMoney = INT32_MAX;
    rig.m_Player->SetMoney(INT32_MAX - 5);
    // The plain sum does not fit in an int32_t, and signed overflow is undefined in C++, so the
    // cap has to be applied without forming that sum in 32 bits.
    rig.m_Player->AddMoney(100);
    EXPECT_EQ(rig.m_Player->GetMoney(), INT32_MAX);
}

TEST(PlayerTest, SettingAProfileMovesTheInUseFlagAndTakesItsGlowColours)
{
    SPlayerRig rig;
    SPlayerProfile second;
    second.m_Colour1 = 0xFF123456u;
    second.m_Colour2 = 0x80ABCDEFu;
    EXPECT_TRUE(rig.m_Profile.m_InUse);
    rig.m_Player->SetProfile(&second);
    EXPECT_FALSE(rig.m_Profile.m_InUse);
    EXPECT_TRUE(second.m_InUse);
    // The colour part is taken over and the top byte becomes 0x55 whatever it was: 0xFF123456
    // gives 0x55123456 and 0x80ABCDEF gives 0x55ABCDEF.
    EXPECT_EQ(rig.m_Player->GetGlow().GetColour1(), 0x55123456u);
    EXPECT_EQ(rig.m_Player->GetGlow().GetColour2(), 0x55ABCDEFu);
    EXPECT_EQ(rig.m_Player->GetProfileId(), second.m_Id);
    // The player clears the flag of its profile when it is destroyed. Since the second profile is
    // declared after the rig, it would be destroyed before the rig's player, so the player has to
    // go first here.
    rig.m_Player.reset();
    EXPECT_FALSE(second.m_InUse);
}

TEST(PlayerTest, TalkingShowsOnTheHud)
{
    SPlayerRig rig;
    rig.m_Player->SetTalking(true);
    EXPECT_TRUE(rig.m_Player->IsTalking());
    EXPECT_TRUE(rig.m_Hud->m_Talking);
}

TEST(PlayerTest, TheRecordsShipIsThePlayersAndFliesForIt)
{
    SPlayerRig rig;
    // The link has to hold from both sides, and the ship is also the object the player controls
    // from the start.
    EXPECT_EQ(rig.m_Player->GetShip(), &rig.m_Record.GetShip());
    EXPECT_EQ(rig.m_Record.GetShip().GetPlayer(), rig.m_Player.get());
    EXPECT_EQ(rig.m_Player->GetControlledObject(), &rig.m_Record.GetShip());
}

} // namespace
