/*
 * Carries a player through a mission: StartMission resets the ship, aims, targets and tally, the
 * change callbacks feed the tally and the HUD, and EndMission folds the tally into the profile.
 * The tally exists only between start and end, so counts made outside a mission are dropped.
 * EnterMission and LeaveMission wrap these two and keep the mission pointer, while
 * LeaveRunningMission destroys the ship of a player who drops out and leaves pointer and tally in
 * place. The HUD may be absent and is tested before use.
 */
#include "AdventureCamera/AdventureCamera.h"
#include "Component/TurretComponent.h"
#include "Mission/Mission.h"
#include "Player/Player.h"
#include "Player/PlayerAimMath.h"
#include "Player/PlayerHud.h"

#include <cmath>

namespace
{
// The aim of a mission's start, ahead of the ship.
constexpr float kStartAimLength = 2.0f;
} // namespace

void CPlayer::AddStatistic(const size_t index, const float amount)
{
    if (m_MissionStatistics != nullptr)
    {
        (*m_MissionStatistics)[index].m_Real += amount;
    }
}

void CPlayer::CountStatistic(const size_t index)
{
    if (m_MissionStatistics != nullptr)
    {
        ++(*m_MissionStatistics)[index].m_Integer;
    }
}

void CPlayer::CountMissionResult(const bool won)
{
    CountStatistic(won ? STAT_MISSIONS_PASSED : STAT_MISSIONS_FAILED);
}

void CPlayer::OnBatteryChange(const float amount)
{
    // The sign picks the statistic and the size is what gets added: a change of -5 adds 5 to the
    // battery spent.
    AddStatistic(amount < 0.0f ? STAT_BATTERY_SPENT : STAT_BATTERY_RECOVERED, std::fabs(amount));
    const CPlayerShip* const ship = GetShip();
    if (m_Hud != nullptr && ship != nullptr)
    {
        m_Hud->SetBattery(ship->GetBattery(), ship->GetStats().m_Battery);
    }
}

void CPlayer::OnShieldChange(const float amount)
{
    AddStatistic(amount < 0.0f ? STAT_DAMAGE_RECEIVED : STAT_HEALING_RECEIVED, std::fabs(amount));
    const CPlayerShip* const ship = GetShip();
    if (m_Hud != nullptr && ship != nullptr)
    {
        m_Hud->SetShield(ship->ShipLifeValue(), ship->GetStats().m_Shield);
    }
}

void CPlayer::OnSwitchesChanged()
{
    RefreshBatteryState();
    RefreshShieldState();
}

void CPlayer::RefreshBatteryState()
{
    const CPlayerShip* const ship = GetShip();
    if (m_Hud != nullptr && ship != nullptr)
    {
        m_Hud->SetBatteryState(ship->GetInfiniteBattery(), ship->GetBattery(), ship->GetStats().m_Battery);
    }
}

void CPlayer::RefreshShieldState()
{
    const CPlayerShip* const ship = GetShip();
    if (m_Hud != nullptr && ship != nullptr)
    {
        // Either the infinite shield or an invincibility bonus makes the display pulse, so a
        // change of power-ups needs this refresh as much as a change of switches.
        const bool pulse = ship->GetInfiniteShield() || ship->GetBonus(kBonusInvincibility) > 0.0f;
        m_Hud->SetShieldState(pulse, ship->ShipLifeValue(), ship->GetStats().m_Shield);
    }
}

void CPlayer::AddPowerup(const CPowerEffect& effect)
{
    if (m_Hud != nullptr)
    {
        m_Hud->AddPowerup(effect);
    }
    RefreshShieldState();
}

void CPlayer::RemovePowerup(const CPowerEffect& effect)
{
    if (m_Hud != nullptr)
    {
        m_Hud->RemovePowerup(effect);
    }
    RefreshShieldState();
}

void CPlayer::StartMission()
{
    CPlayerShip* const ship = GetShip();
    if (ship == nullptr)
    {
        return;
    }
    m_OffscreenSince.reset();
    m_NetworkPart.Activate();
    // A fresh tally replaces any earlier one, so figures that EndMission has not folded into the
    // profile by now are lost.
    m_MissionStatistics = std::make_unique<Statistics>(DefaultStatistics());
    ship->Revive();
    ship->PrepareForMission();
    ship->SetShieldFraction(1.0f, true);
    ship->SetBatteryFraction(1.0f, true);
    // The aim is an offset from the ship, not a world point: at orientation 0 it is (2, 0, 0)
    // wherever the ship stands. All the aims start equal and the displayed one at rest, so none
    // begins with a leftover from the last mission.
    m_Aim = TurnedBy({kStartAimLength, 0.0f, 0.0f}, ship->GetOrientation());
    m_PreviousAim = m_Aim;
    m_AssistedAim = m_Aim;
    m_DisplayedAim = m_Aim;
    m_DisplayedAimVelocity = {};
    m_Target.Reset();
    m_Locked.Reset();
    ChooseFirstActions();
    m_DockRing.TakeIcons(*ship);
    m_ActionState = kStateIdle;
    m_HotkeyLatch = kNoHotkey;
    ShowMoney();
    if (m_Hud != nullptr)
    {
        m_Hud->SetShield(ship->ShipLifeValue(), ship->GetStats().m_Shield);
        m_Hud->SetBattery(ship->GetBattery(), ship->GetStats().m_Battery);
        ShowDockIcons(-1);
        m_Hud->SetPlayerColor(GetColour1());
    }
    BuildGravityRing();
}

// Chooses the current and the last action in the order weapon groups, ability, gravity. With
// groups 0 and 2 fitted the current action is 1 and the last is 3; with group 1 and an ability
// they are 2 and the ability. A ship with neither weapons nor ability gets gravity for both. The
// ship must exist, as it is not tested here.
void CPlayer::ChooseFirstActions()
{
    const CPlayerShip& ship = *GetShip();
    m_WeaponGroupCount = 0;
    for (int32_t group = 0; group < CPlayerShip::kWeaponGroupCount; ++group)
    {
        m_WeaponGroupCount += ship.GetWeaponGroup(group) != nullptr ? 1 : 0;
    }
    m_HasAbility = ship.GetAbility() != nullptr;
    auto firstWeapon = [&ship](const int32_t other)
    {
        for (int32_t action = 1; action <= CPlayerShip::kWeaponGroupCount; ++action)
        {
            // Weapon actions count from 1 and groups from 0, which leaves 0 free to mean no
            // weapon. Passing 0 as the other action therefore excludes nothing.
            if (ship.GetWeaponGroup(action - 1) != nullptr && action != other)
            {
                return action;
            }
        }
        return 0;
    };
    m_CurrentAction = firstWeapon(0);
    if (m_CurrentAction == 0)
    {
        m_CurrentAction = m_HasAbility ? kActionAbility : kActionGravity;
    }
    m_LastAction = firstWeapon(m_CurrentAction);
    if (m_LastAction == 0)
    {
        m_LastAction = m_HasAbility && m_CurrentAction != kActionAbility ? kActionAbility : kActionGravity;
    }
    m_CurrentDockSlot = FirstDockSlotOf(m_CurrentAction);
    m_LastDockSlot = FirstDockSlotOf(m_LastAction);
}

int32_t CPlayer::FirstDockSlotOf(const int32_t action) const
{
    for (int32_t slot = 0; slot <= 8; ++slot)
    {
        if (GetDockAction(slot) == action)
        {
            return slot;
        }
    }
    // An action that is not in the dock still needs a valid slot, and slot 1 serves for it.
    return 1;
}

int32_t CPlayer::GetDockAction(const int32_t dockSlot) const
{
    if (m_Profile == nullptr || dockSlot < 0 || dockSlot > 8)
    {
        return kActionEmpty;
    }
    // The profile's dock array is offset by one: slot 0 reads element 1 and slot 8 reads element
    // 9.
    return CheckedDockAction(m_Profile->m_Dock[static_cast<size_t>(dockSlot) + 1]);
}

void CPlayer::EndMission()
{
    // The tally must be folded in before the reset below. Without a profile it is discarded.
    if (m_MissionStatistics != nullptr && m_Profile != nullptr)
    {
        AccumulateStatistics(*m_MissionStatistics, *m_Profile);
    }
    m_MissionStatistics.reset();
    if (CPlayerShip* const ship = GetShip(); ship != nullptr)
    {
        ship->EndGravity();
    }
    m_OffscreenSince.reset();
    m_Target.Reset();
    m_Locked.Reset();
}

void CPlayer::EnterMission(CMission& mission)
{
    m_Mission = &mission;
    StartMission();
}

void CPlayer::LeaveMission()
{
    EndMission();
    m_Mission = nullptr;
}

void CPlayer::LeaveRunningMission()
{
    if (m_Mission == nullptr)
    {
        return;
    }
    // Enemies and camera are detached first, before the ship is brought down. The IsAlive test
    // keeps a ship that has already blown up from exploding again.
    LeaveMission(*this, *m_Mission);
    if (CPlayerShip* const ship = GetShip(); ship != nullptr)
    {
        ship->SetShield(0.0f, true);
        if (ship->IsAlive())
        {
            ship->Explode();
        }
    }
    StopOffscreenTimer(m_Arrows);
}

void CPlayer::LeaveMission(CPlayer& player, CMission& mission)
{
    mission.ClearEnemyTargets(player);
    CAdventureCamera& camera = mission.GetCamera();
    // The last focus is kept, so that this call never leaves the camera with nothing to follow.
    if (camera.GetFocusCount() > 1)
    {
        camera.RemoveFocus(&player);
    }
}
