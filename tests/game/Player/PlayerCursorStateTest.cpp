/*
 * Checks how a player's choice of action and dock slot travels between computers as a cursor
 * state: GetCursorState gives it on one side and ApplyCursorState takes or refuses it on the
 * other. Sender and receiver carry the same fitting, because a state naming an action the ship
 * lacks is refused. The refusal tests compare the state before and after, so a partly applied
 * state would show.
 */
#include "PlayerDoubles.h"

#include "Mission/MissionRecords.h"

#include <gtest/gtest.h>

namespace
{

// Gives the player a ship with one turret in its first socket (weapon group 1) and no ability.
void FitShip(SPlayerRig& rig)
{
    CPlayerShip& ship = rig.m_Record.GetShip();
    SObjectStats stats{0.0f};
    stats.m_Battery = 100.0f;
    // Two sockets but only one turret, so weapon group 2 exists without anything to fire.
    ship.SetHull(rig.Hold(MakeHull({126, 126}, stats)));
    auto turret = MakeTurret(1);
    SCannonDesc cannon;
    cannon.m_Rate = 0.5f;
    cannon.m_Life = 2.0f;
    turret->InsertCannon(cannon, -1);
    ship.InstallComponent(0, rig.Hold(std::move(turret)), false);
    ship.RebuildFromComponents();
    rig.m_Player->StartMission();
}

// The player is remote unless a test says otherwise.
class PlayerCursorStateTest : public testing::Test
{
protected:
    PlayerCursorStateTest()
    {
        FitShip(m_Rig);
        // Set after the mission has started; a local player would refuse every state these tests
        // offer.
        m_Rig.m_Slot.m_Local = false;
    }

    SPlayerRig m_Rig;
};

TEST_F(PlayerCursorStateTest, TheStateOneComputerSendsIsTheStateTheOtherTakes)
{
    SPlayerRig sender;
    FitShip(sender);
    // In the default dock slot 4 holds weapon group 1 and slot 1 the gravity beam, both usable by
    // the receiving ship. Choosing twice also gives the state a last action and a last slot.
    sender.m_Player->ChooseDockSlot(4);
    sender.m_Player->ChooseDockSlot(1);
    const CPlayer::CursorState sent = sender.m_Player->GetCursorState();
    // The two states must differ beforehand, or the equality below would prove nothing.
    ASSERT_NE(sent, m_Rig.m_Player->GetCursorState());
    ASSERT_TRUE(m_Rig.m_Player->ApplyCursorState(sent));
    EXPECT_EQ(m_Rig.m_Player->GetCursorState(), sent);
    EXPECT_EQ(m_Rig.m_Player->GetCurrentAction(), sender.m_Player->GetCurrentAction());
    EXPECT_EQ(m_Rig.m_Player->GetCurrentDockSlot(), sender.m_Player->GetCurrentDockSlot());
    EXPECT_EQ(m_Rig.m_Player->GetLastAction(), sender.m_Player->GetLastAction());
    EXPECT_EQ(m_Rig.m_Player->GetLastDockSlot(), sender.m_Player->GetLastDockSlot());
    ASSERT_NE(m_Rig.m_Hud, nullptr);
    EXPECT_EQ(m_Rig.m_Hud->m_DockIcons[0], sender.m_Player->GetCurrentAction());
}

// The four numbers of a state are the action, its dock slot, the last action and the last dock
// slot.
struct SRefusedRow
{
    const char* m_Name;
    CPlayer::CursorState m_State;
};

class PlayerCursorRefusalTest : public PlayerCursorStateTest, public testing::WithParamInterface<SRefusedRow>
{
};

TEST_P(PlayerCursorRefusalTest, AStateTheShipCannotUseChangesNothing)
{
    // A row may be wrong only in a later number: {7, 0, 3, 1} names a usable action but a last
    // action the ship lacks, and still nothing may be taken over.
    const CPlayer::CursorState before = m_Rig.m_Player->GetCursorState();
    EXPECT_FALSE(m_Rig.m_Player->ApplyCursorState(GetParam().m_State));
    EXPECT_EQ(m_Rig.m_Player->GetCursorState(), before);
}

// The numbers are unsigned: 0xFFFFFFFF would be -1 and 0x80000000 the lowest value in a signed
// 32-bit integer, so a signed check against an upper limit alone would let both pass.
INSTANTIATE_TEST_SUITE_P(States, PlayerCursorRefusalTest,
                         testing::Values(SRefusedRow{"AWeaponGroupWithoutATurret", {2, 2, 7, 1}},
                                         SRefusedRow{"AnAbilityTheShipLacks", {8, 0, 7, 1}},
                                         SRefusedRow{"TheEmptyAction", {0, 0, 7, 1}},
                                         SRefusedRow{"AnActionPastTheLast", {9, 0, 7, 1}},
                                         SRefusedRow{"AHugeAction", {0xFFFFFFFF, 0, 7, 1}},
                                         SRefusedRow{"ALastActionTheShipLacks", {7, 0, 3, 1}},
                                         SRefusedRow{"ADockSlotPastEight", {7, 9, 7, 1}},
                                         SRefusedRow{"ALastDockSlotPastEight", {7, 0, 7, 0x80000000}}),
                         [](const auto& info) { return info.param.m_Name; });

TEST_F(PlayerCursorStateTest, APlayerOfThisComputerKeepsItsOwnChoice)
{
    m_Rig.m_Slot.m_Local = true;
    const CPlayer::CursorState before = m_Rig.m_Player->GetCursorState();
    // The ship has both actions, 1 and 7, and both slots are within eight, so being local is the
    // only ground for the refusal.
    EXPECT_FALSE(m_Rig.m_Player->ApplyCursorState({1, 1, 7, 2}));
    EXPECT_EQ(m_Rig.m_Player->GetCursorState(), before);
}

// A running weapon group is stepped by the current action: changing it under a running action would step
// another group than the one started.
TEST_F(PlayerCursorStateTest, WhileAnActionRunsTheStateWaitsForTheNextFix)
{
    SMissionSettings settings;
    SPlayerStep step;
    step.m_Settings = &settings;
    step.m_Dt = 0.1f;
    m_Rig.m_Player->SetActiveAction(CPlayer::kStateDockSelection, step);
    ASSERT_EQ(m_Rig.m_Player->GetActionState(), CPlayer::kStateDockSelection);
    const CPlayer::CursorState before = m_Rig.m_Player->GetCursorState();
    EXPECT_FALSE(m_Rig.m_Player->ApplyCursorState({7, 3, 1, 1}));
    EXPECT_EQ(m_Rig.m_Player->GetCursorState(), before);
    m_Rig.m_Player->SetActiveAction(CPlayer::kStateIdle, step);
    // The state refused above is now accepted unchanged, so it was the running action that held it
    // back.
    EXPECT_TRUE(m_Rig.m_Player->ApplyCursorState({7, 3, 1, 1}));
}

} // namespace
