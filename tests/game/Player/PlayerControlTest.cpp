/*
 * Drives a player through held controls, one step of a tenth of a second at a time, and checks the
 * action state, the current action, the aim, the movement and the dock. The fixture fits a ship
 * and starts the mission, and its Step sets the controls and the clock before it runs the player.
 * Since controls, battery, hotkey latch and action state carry over from step to step, the order
 * of the steps within a test matters. A second, parameterized suite reuses the fixture for the
 * choice of a dock slot.
 */
#include "PlayerDoubles.h"
#include "ShipDoubles.h"

#include "Mission/MissionRecords.h"

#include <gtest/gtest.h>

namespace
{

constexpr float kDt = 0.1f;

// The rig's inventory owns the turret; the caller gets a pointer to install. The cannons are reset
// only once the cannon is in.
CTurretComponent* HoldTurret(SPlayerRig& rig)
{
    auto turret = MakeTurret(1);
    SCannonDesc cannon;
    cannon.m_Rate = 0.5f;
    cannon.m_Strength = 1.0f;
    cannon.m_Life = 2.0f;
    cannon.m_StartEnergy = 1.0f;
    turret->InsertCannon(cannon, -1);
    turret->ResetCannons();
    return rig.Hold(std::move(turret));
}

// A ship of battery 100 with turrets in its first and third sockets (weapon groups 1 and 3) and a shield
// ability that costs 10 to start and 30 a second to keep, in a hosted mission seen by a camera at z -20.
class PlayerControlTest : public testing::Test
{
protected:
    PlayerControlTest()
    {
        SObjectStats stats{0.0f};
        stats.m_Engine = 1.0f;
        stats.m_Shield = 100.0f;
        stats.m_Battery = 100.0f;
        stats.m_GravityLength = 5.0f;
        m_Mission.m_Hosting = true;
        CPlayerShip& ship = m_Rig.m_Record.GetShip();
        ship.SetHull(m_Rig.Hold(MakeHull({126, 126, 126, 126}, stats)));
        ship.InstallComponent(0, HoldTurret(m_Rig), false);
        // Socket 1 is left empty on purpose of the tests below: weapon group 2 then has no turret,
        // which the tests of hotkey 12 and of the dock rely on.
        ship.InstallComponent(2, HoldTurret(m_Rig), false);
        SAbilityDesc shield;
        shield.m_Ability = kAbilityShield;
        shield.m_StartEnergy = 10.0f;
        shield.m_ContinueEnergy = 30.0f;
        ship.InstallComponent(3, m_Rig.Hold(MakeArtifact(shield)), false);
        // The ship is rebuilt once all three components are in, and before the mission starts with
        // it.
        ship.RebuildFromComponents();
        m_Rig.m_Player->StartMission();
        m_Step.m_Settings = &m_Settings;
        m_Step.m_Dt = kDt;
    }

    // One step with the actions held.
    void Step(std::initializer_list<uint32_t> held)
    {
        m_Rig.m_Slot.Hold(held);
        // The mission clock gets the step's own time before the step, and m_Now moves on after it,
        // so the two agree while the player runs.
        m_Mission.m_Time = m_Step.m_Now;
        m_Rig.m_Player->Step(m_Step);
        m_Step.m_Now += kDt;
    }

    CPlayerShip& Ship() { return m_Rig.m_Record.GetShip(); }

    // Declared first, so that the mission exists before the rig is built and until after it is
    // gone.
    CRecordingMission m_Mission;
    SPlayerRig m_Rig;
    SMissionSettings m_Settings;
    SPlayerStep m_Step;
};

TEST_F(PlayerControlTest, WithoutLeaveToAttackNeitherFireNorAHotkeyFires)
{
    m_Settings.m_PlayersAttack = false;
    ASSERT_EQ(m_Rig.m_Player->GetCurrentAction(), 1);
    for (const bool autoHotkeys : {false, true})
    {
        SCOPED_TRACE(autoHotkeys);
        m_Rig.m_Profile.m_AutoHotkeys = autoHotkeys;
        // Control 11 is the hotkey of weapon group 1, the current action, so both passes ask for
        // the same group in different ways.
        Step({autoHotkeys ? uint32_t{11} : CPlayer::kFire});
        // The second step repeats the input as a button kept down, so both the press and the hold
        // are covered.
        Step({autoHotkeys ? uint32_t{11} : CPlayer::kFire});
        EXPECT_EQ(m_Rig.m_Player->GetActionState(), CPlayer::kStateIdle);
        EXPECT_FALSE(Ship().HasFired());
        // Everything is let go, so that the next pass begins with a fresh press.
        Step({});
    }
}

TEST_F(PlayerControlTest, TheAbilityHeldUntilTheBatteryFailsFinishesAndStartsAgainAfterARelease)
{
    m_Rig.m_Player->SelectAction(CPlayer::kActionAbility, m_Step);
    ASSERT_EQ(m_Rig.m_Player->GetCurrentAction(), CPlayer::kActionAbility);
    Step({CPlayer::kFire});
    ASSERT_EQ(m_Rig.m_Player->GetActionState(), CPlayer::kStateAbility);
    int32_t steps = 0;
    // The start costs 10 of the battery's 100 and each step 30 x 0.1 = 3, which makes about 30
    // steps. The limit of 100 ends the loop if the ability never stops.
    while (m_Rig.m_Player->GetActionState() == CPlayer::kStateAbility && steps < 100)
    {
        Step({CPlayer::kFire});
        ++steps;
    }
    EXPECT_EQ(m_Rig.m_Player->GetActionState(), CPlayer::kStateFinished);
    // What is left is at most the cost of one more step, 3, so the ability did not stop early.
    EXPECT_LE(Ship().GetBattery(), 30.0f * kDt);
    // With the battery full again, only the button still held can keep the state at finished; the
    // empty step below then returns it to idle.
    Ship().SetBattery(100.0f, false);
    Step({CPlayer::kFire});
    EXPECT_EQ(m_Rig.m_Player->GetActionState(), CPlayer::kStateFinished);
    Step({});
    EXPECT_EQ(m_Rig.m_Player->GetActionState(), CPlayer::kStateIdle);
    Step({CPlayer::kFire});
    EXPECT_EQ(m_Rig.m_Player->GetActionState(), CPlayer::kStateAbility);
}

// Unlike the ability, a weapon does not finish when the battery cannot pay: the state stays on the
// weapon while fire is held, and the battery stays at 0 and does not go below it.
TEST_F(PlayerControlTest, AWeaponOnAnEmptyBatteryKeepsFiringDry)
{
    Ship().SetBattery(0.0f, false);
    for (int32_t i = 0; i < 5; ++i)
    {
        Step({CPlayer::kFire});
        EXPECT_EQ(m_Rig.m_Player->GetActionState(), CPlayer::kStateWeapon);
    }
    EXPECT_FLOAT_EQ(Ship().GetBattery(), 0.0f);
}

TEST_F(PlayerControlTest, AnAutoHotkeySelectsAndFiresItsGroupWhileHeldAndIgnoresASecondOne)
{
    m_Rig.m_Profile.m_AutoHotkeys = true;
    // GetWeaponGroup counts from 0, so index 2 is weapon group 3, the one hotkey 13 selects.
    ASSERT_NE(Ship().GetWeaponGroup(2), nullptr);
    Step({13});
    EXPECT_EQ(m_Rig.m_Player->GetCurrentAction(), 3);
    EXPECT_EQ(m_Rig.m_Player->GetActionState(), CPlayer::kStateWeapon);
    EXPECT_EQ(m_Rig.m_Player->GetHotkeyLatch(), 13);
    // Hotkey 13 still holds the latch, so the new press of 11 is ignored.
    Step({13, 11});
    EXPECT_EQ(m_Rig.m_Player->GetCurrentAction(), 3);
    EXPECT_EQ(m_Rig.m_Player->GetActionState(), CPlayer::kStateWeapon);
    // The step that lets go of the first hotkey frees the latch; the next one takes the second.
    Step({11});
    EXPECT_EQ(m_Rig.m_Player->GetCurrentAction(), 3);
    EXPECT_EQ(m_Rig.m_Player->GetHotkeyLatch(), CPlayer::kNoHotkey);
    // Control 11 has been down since two steps before, so this is no new press: an auto hotkey is
    // taken because it is held, once the latch is free.
    Step({11});
    EXPECT_EQ(m_Rig.m_Player->GetCurrentAction(), 1);
    EXPECT_EQ(m_Rig.m_Player->GetHotkeyLatch(), 11);
    Step({});
    EXPECT_EQ(m_Rig.m_Player->GetHotkeyLatch(), CPlayer::kNoHotkey);
    EXPECT_EQ(m_Rig.m_Player->GetActionState(), CPlayer::kStateIdle);
}

TEST_F(PlayerControlTest, AnAutoHotkeyForAGroupTheShipLacksAsksForNothing)
{
    m_Rig.m_Profile.m_AutoHotkeys = true;
    Step({12});
    EXPECT_EQ(m_Rig.m_Player->GetCurrentAction(), 1);
    EXPECT_EQ(m_Rig.m_Player->GetActionState(), CPlayer::kStateIdle);
    // The latch takes the hotkey although its group has no turret, so the selection fails but the
    // key still counts as held.
    EXPECT_EQ(m_Rig.m_Player->GetHotkeyLatch(), 12);
}

TEST_F(PlayerControlTest, APlainHotkeySelectsOnItsPressWithoutFiring)
{
    Step({13});
    EXPECT_EQ(m_Rig.m_Player->GetCurrentAction(), 3);
    EXPECT_EQ(m_Rig.m_Player->GetLastAction(), 1);
    EXPECT_EQ(m_Rig.m_Player->GetActionState(), CPlayer::kStateIdle);
    // Hotkeys count on from 10, so 17 asks for action 7, the gravity beam; the HUD's first dock
    // icon has to change with it.
    Step({17});
    EXPECT_EQ(m_Rig.m_Player->GetCurrentAction(), CPlayer::kActionGravity);
    EXPECT_EQ(m_Rig.m_Hud->m_DockIcons[0], CPlayer::kActionGravity);
}

TEST_F(PlayerControlTest, AnAimPushedPastTheCornerStaysAtTheCorner)
{
    // Four seconds of pushing, 40 x 0.1, is more than the aim needs to reach the corner, so the
    // later steps press against the limit.
    for (int32_t i = 0; i < 40; ++i)
    {
        Step({CPlayer::kAimUp, CPlayer::kAimRight});
    }
    // The limits are 10 upwards and 10 x 4/3 = 13.333 sideways.
    EXPECT_NEAR(m_Rig.m_Player->GetAim().x, 13.333333f, 1e-3f);
    EXPECT_NEAR(m_Rig.m_Player->GetAim().y, 10.0f, 1e-3f);
    EXPECT_NEAR(m_Rig.m_Player->GetAssistedAim().x, 13.333333f, 1e-3f);
}

TEST_F(PlayerControlTest, MovementFollowsTheScreenUnlessPlayersMayNotMove)
{
    Step({CPlayer::kMoveUp, CPlayer::kMoveRight});
    // Both axes reach the full 1: a diagonal is not shortened to length 1.
    EXPECT_FLOAT_EQ(Ship().GetMoveInput().x, 1.0f);
    EXPECT_FLOAT_EQ(Ship().GetMoveInput().y, 1.0f);
    m_Settings.m_PlayersMove = false;
    Step({CPlayer::kMoveUp});
    EXPECT_FLOAT_EQ(Ship().GetMoveInput().y, 0.0f);
}

TEST_F(PlayerControlTest, BackOpensTheDockAndItsReleaseChoosesTheSlotUnderTheSelector)
{
    // Dock slot 2 holds weapon group 3 in the default dock.
    ASSERT_EQ(m_Rig.m_Player->GetDockAction(2), 3);
    Step({CPlayer::kSwap});
    EXPECT_EQ(m_Rig.m_Player->GetActionState(), CPlayer::kStateDockSelection);
    for (int32_t i = 0; i < 5; ++i)
    {
        // While the dock is open the aim controls steer the selector, here up and to the right
        // onto slot 2.
        Step({CPlayer::kSwap, CPlayer::kAimUp, CPlayer::kAimRight});
    }
    EXPECT_EQ(m_Rig.m_Player->GetDockSelector().GetSlot(), 2);
    Step({});
    EXPECT_EQ(m_Rig.m_Player->GetActionState(), CPlayer::kStateIdle);
    EXPECT_EQ(m_Rig.m_Player->GetCurrentAction(), 3);
    EXPECT_EQ(m_Rig.m_Player->GetCurrentDockSlot(), 2);
    // One entry in the list means the choice was sent once, on the release, and not for each step
    // with the dock open.
    EXPECT_EQ(m_Rig.m_Slot.m_SentDockSlots, std::vector<int32_t>{2});
}

// m_SlotAction is the action put into the dock slot, and m_Current the action expected to be
// current once that slot has been chosen.
struct SDockChoiceRow
{
    const char* m_Name;
    int32_t m_SlotAction;
    int32_t m_Current;
};

class PlayerDockChoiceTest : public PlayerControlTest, public testing::WithParamInterface<SDockChoiceRow>
{
};

TEST_P(PlayerDockChoiceTest, ADockSlotsActionBecomesCurrentWhenTheShipHasIt)
{
    m_Rig.m_Profile.m_Dock[2] = GetParam().m_SlotAction;
    // This moves the player from group 1 to group 3, so the last action is 1, which the row
    // TheLastAction expects back, and a choice that changes nothing leaves 3.
    m_Rig.m_Player->SelectAction(3, m_Step);
    m_Rig.m_Player->ChooseDockSlot(1);
    EXPECT_EQ(m_Rig.m_Player->GetCurrentAction(), GetParam().m_Current);
}

// The default dock's slots 1 to 8 hold 7, 3, 2, 1, 8, 6, 5, 4; the player starts on group 1 (slot 4),
// then group 3 is selected with its dock slot left at 4. Stepping down from slot 4 passes group 2 (no
// turret) and stops at group 3 in slot 2; stepping up meets the ability in slot 5.
INSTANTIATE_TEST_SUITE_P(
    Actions, PlayerDockChoiceTest,
    testing::Values(SDockChoiceRow{"EmptyChangesNothing", 0, 3}, SDockChoiceRow{"AGroupWithATurret", 1, 1},
                    SDockChoiceRow{"AGroupWithoutATurret", 2, 3}, SDockChoiceRow{"TheGravityBeam", 7, 7},
                    SDockChoiceRow{"TheAbility", 8, 8}, SDockChoiceRow{"TheLastAction", 9, 1},
                    SDockChoiceRow{"ClockwiseStepsDownToTheNextAvailable", 10, 3},
                    SDockChoiceRow{"CounterClockwiseStepsUpToTheNextAvailable", 11, 8}),
    [](const auto& info) { return info.param.m_Name; });

} // namespace
