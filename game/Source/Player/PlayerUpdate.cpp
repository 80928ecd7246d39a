/*
 * Runs a player's step in a mission: Update gathers clock, camera and settings into an
 * SPlayerStep, and Step works through it in a fixed order. The off-screen timer comes before the
 * death check, so a ship that runs out of time is lost in the same step, and a dead ship ends the
 * step there. Movement, aim, target and actions follow, and the ship itself is stepped after them.
 * UpdateOffscreenArrow starts the timer that RunOffscreenTimer reads in later steps. Input comes
 * from the slot record's controller and reads as 0 without one.
 */
#include "Component/ActiveArtifactComponent.h"
#include "Mission/Mission.h"
#include "Mission/MissionRecords.h"
#include "Player/Player.h"
#include "Player/PlayerAimMath.h"
#include "Player/PlayerHud.h"
#include "Player/PlayerSlot.h"

#include "Input/GameController.h"
#include "Physics/Body.h"

#include <cmath>
#include <cstdio>

namespace
{

constexpr double kDegreesPerRadian = 57.29577951308232;
// The arrow keeps this far inside the menu's edge, and moves this far in when it gets there.
constexpr float kArrowEdge = 1.5f;
constexpr float kArrowInset = 2.5f;

const SMissionSettings& SettingsOf(const SPlayerStep& step)
{
    static const SMissionSettings kDefaults;
    return step.m_Settings != nullptr ? *step.m_Settings : kDefaults;
}

float ArrowAxis(const float value, const float edge)
{
    if (value > edge - kArrowEdge)
    {
        return edge - kArrowInset;
    }
    if (value < -(edge - kArrowEdge))
    {
        return -(edge - kArrowInset);
    }
    return value;
}

} // namespace

int32_t CPlayer::GetController() const
{
    return m_SlotRecord != nullptr ? m_SlotRecord->GetControllerIndex() : -1;
}

Corvath::CGameController* CPlayer::Controller() const
{
    return m_SlotRecord != nullptr ? &m_SlotRecord->GetGameController() : nullptr;
}

float CPlayer::Value(const uint32_t action) const
{
    const Corvath::CGameController* const controller = Controller();
    return controller != nullptr ? controller->GetValue(action) : 0.0f;
}

// True only in the step where the value leaves 0, so holding a button does not count again.
bool CPlayer::NewlyPressed(const uint32_t action) const
{
    const Corvath::CGameController* const controller = Controller();
    return controller != nullptr && controller->GetValue(action) != 0.0f &&
           controller->GetPreviousValue(action) == 0.0f;
}

void CPlayer::SetTarget(IMatterObject* const target)
{
    m_Target = Corvath::CountedPtr<IMatterObject>::Share(target);
}

void CPlayer::StopOffscreenTimer(IOffscreenArrows* const arrows)
{
    m_OffscreenSince.reset();
    if (arrows != nullptr)
    {
        arrows->HideOffscreenArrow(m_Slot);
    }
}

void CPlayer::Update(CMission& mission, const bool blocked)
{
    // The mission's console and sounds as one step sees them.
    class CMissionOutlets final : public IMessageConsole, public IMissionSounds
    {
    public:
        explicit CMissionOutlets(CMission& mission) : m_Mission(mission) {}
        void Show(const std::string& text, float duration) override { m_Mission.ShowMessage(text, duration); }
        void Update(float) override {}
        void PlayAtListener(uint32_t soundId) override
        {
            m_Mission.PlaySoundAt(soundId, m_Mission.GetCamera().m_Eye);
        }
        void PlayAt(uint32_t soundId, const Corvath::Vector3& position) override
        {
            m_Mission.PlaySoundAt(soundId, position);
        }
        void SetListener(const SSoundListener&) override {}

    private:
        CMission& m_Mission;
    } outlets(mission);
    const CAdventureCamera& camera = mission.GetCamera();
    SPlayerStep step;
    step.m_Now = mission.GetGameTime();
    step.m_Dt = mission.GetStepLength();
    step.m_Settings = &mission.GetSettings();
    step.m_CameraEye = camera.m_Eye;
    step.m_CameraAngle = camera.GetAngle();
    step.m_RailDelta = {camera.GetRailDelta()[0], camera.GetRailDelta()[1], 0.0f};
    step.m_AngleDelta = camera.GetAngleDelta();
    step.m_Blocked = blocked;
    // The outlets live on this call's stack, so nothing may keep these pointers once Step has
    // returned.
    step.m_Console = &outlets;
    step.m_Sounds = &outlets;
    step.m_Arrows = m_Arrows;
    Step(step);
}

void CPlayer::BuildGravityRing()
{
    const CPlayerShip& ship = *GetShip();
    m_GravityRing.Build(ship.GetPosition(), ship.GetStats().m_GravityLength, GetColour1());
}

void CPlayer::Step(const SPlayerStep& step)
{
    CPlayerShip* const ship = GetShip();
    if (ship == nullptr)
    {
        return;
    }
    // The ring is built at the ship's position, so it has to be rebuilt each step to follow the
    // ship while gravity is chosen.
    if (m_CurrentAction == kActionGravity)
    {
        m_GravityRing.Turn();
        BuildGravityRing();
    }
    RunOffscreenTimer(step);
    if (RunDeath(step))
    {
        return;
    }
    ship->RemoveExpiredPowerEffects(step.m_Now);
    m_Glow.Spin(step.m_Dt);
    if (m_Hud != nullptr)
    {
        m_Hud->Update();
    }
    ApplyRails(step);
    if (!step.m_Blocked)
    {
        MoveShip(step);
        // The aim is left alone while the dock selection is open.
        if (m_ActionState != kStateDockSelection)
        {
            MoveAim(step);
        }
    }
    // This comes after MoveAim and before SetAim, so that the ship turns to an assisted aim worked
    // out from this step's input.
    if (m_ActionState == kStateIdle)
    {
        AssistAim();
    }
    if (SettingsOf(step).m_PlayersTurn)
    {
        ship->SetAim(m_AssistedAim, step.m_Dt);
    }
    if (m_ActionState == kStateIdle)
    {
        PickTarget();
    }
    HighlightTargets();
    if (!IsLocal())
    {
        FollowDisplayedAim(step);
    }
    if (!step.m_Blocked)
    {
        RunActions(step);
    }
    if (m_Hud != nullptr)
    {
        m_Hud->UpdatePowerupTimers();
        if (const CActiveArtifactComponent* const ability = ship->GetAbility(); ability != nullptr)
        {
            const float cooldown = ability->GetCooldown();
            // Runs from 0 just after use to 1 when ready: a cooldown of 10 with 4 left gives 0.6.
            // An ability without cooldown counts as ready, which also avoids dividing by zero.
            const float charge =
                cooldown > 0.0f ? 1.0f - ability->GetCooldownLeft(step.m_Now) / cooldown : 1.0f;
            m_Hud->SetDockReadiness(charge, GetColour1());
        }
    }
    UpdateOffscreenArrow(step);
    ship->Step(step.m_Now, step.m_Dt);
    if (m_Profile != nullptr)
    {
        // A ship that reports no velocity counts as standing still. Distance adds the sizes of x
        // and y, not the vector's length: (3, 4) over half a second adds 3.5. Both figures go
        // straight into the profile, past the mission's tally.
        const Corvath::Vector3 v = ship->GetVelocity().value_or(Corvath::Vector3{});
        const float spin = ship->GetAngularVelocity().value_or(Corvath::Vector3{}).z;
        m_Profile->m_Statistics[STAT_DISTANCE_TRAVELLED].m_Real +=
            (std::fabs(v.x) + std::fabs(v.y)) * step.m_Dt;
        m_Profile->m_Statistics[STAT_DEGREES_TURNED].m_Real +=
            static_cast<float>(std::fabs(spin) * step.m_Dt * kDegreesPerRadian);
    }
}

void CPlayer::RunOffscreenTimer(const SPlayerStep& step)
{
    if (!m_OffscreenSince.has_value() || step.m_Now - *m_OffscreenSince < SettingsOf(step).m_ScreenTimer)
    {
        return;
    }
    // Off screen for the whole screen timer: the ship is lost.
    m_OffscreenSince.reset();
    CPlayerShip& ship = *GetShip();
    // Emptying the shield is what kills the ship: RunDeath runs next in Step, finds no life left,
    // blows it up and hides the arrow.
    ship.SetShield(0.0f, true);
    if (m_Hud != nullptr)
    {
        m_Hud->SetShield(ship.ShipLifeValue(), ship.GetStats().m_Shield);
    }
}

bool CPlayer::RunDeath(const SPlayerStep& step)
{
    CPlayerShip& ship = *GetShip();
    // A kill that came over the network counts even while this computer still sees life in the
    // ship.
    const bool killed = (m_SlotRecord != nullptr && m_SlotRecord->IsKilled()) || ship.IsNetworkKilled();
    if (ship.ShipLifeValue() > 0.0f && !killed)
    {
        return false;
    }
    // The explosion, the count and the message happen once, on the step of death. Later steps find
    // the ship no longer alive and just return true, which keeps Step from going on.
    if (ship.IsAlive())
    {
        ship.Explode();
        StopOffscreenTimer(step.m_Arrows);
        CountStatistic(STAT_SHIP_DEATHS);
        if (step.m_Console != nullptr)
        {
            const std::string name = m_Profile != nullptr ? m_Profile->m_Name : m_Name;
            char text[160];
            // snprintf cuts a long name to fit the 160 bytes, terminator included.
            std::snprintf(text, sizeof(text), "<0x%X>%s <0xFFFFFFFF>has died", GetColour1(), name.c_str());
            step.m_Console->Show(text, kDeathMessageTime);
        }
    }
    return true;
}

void CPlayer::ApplyRails(const SPlayerStep& step)
{
    CPlayerShip& ship = *GetShip();
    if (!SettingsOf(step).m_CameraRailsApplyToPlayers || step.m_Dt <= 0.0f)
    {
        ship.SetRailsVelocity({});
        return;
    }
    // The camera's delta is a distance per step, so dividing by the step length gives a velocity:
    // 0.1 units in 0.05 seconds is 2 units a second. A step of no length has been turned away
    // above.
    ship.SetRailsVelocity({step.m_RailDelta.x / step.m_Dt, step.m_RailDelta.y / step.m_Dt, 0.0f});
    Corvath::Vector3 turn;
    if (step.m_AngleDelta != 0.0f)
    {
        // A turning camera carries the ship round its eye. The turned offset minus the old one is
        // the way to go in this step: an offset of (10, 0) turned by 0.1 radians moves about
        // (-0.05, 1), which over 0.05 seconds is a velocity of about (-1, 20).
        const Corvath::Vector3 offset = Minus(ship.GetPosition(), step.m_CameraEye);
        const Corvath::Vector3 flat{offset.x, offset.y, 0.0f};
        turn = Times(Minus(TurnedBy(flat, step.m_AngleDelta), flat), 1.0f / step.m_Dt);
    }
    ship.SetTurnVelocity(turn);
}

void CPlayer::MoveShip(const SPlayerStep& step)
{
    CPlayerShip& ship = *GetShip();
    // Up on the controls normally means up on the screen, so forward turns with the camera. With
    // relative movement it is the ship's own heading instead.
    Corvath::Vector3 forward = TurnedBy({0.0f, 1.0f, 0.0f}, step.m_CameraAngle);
    if (m_Profile != nullptr && m_Profile->m_RelativeMove)
    {
        forward = {std::cos(ship.GetOrientation()), std::sin(ship.GetOrientation()), 0.0f};
    }
    // Forward turned a quarter clockwise: (0, 1) gives (1, 0).
    const Corvath::Vector3 right{forward.y, -forward.x, 0.0f};
    Corvath::Vector3 move;
    // When players may not move, the zero vector is still handed on, which replaces the input of
    // an earlier step. Opposite directions held together cancel out.
    if (SettingsOf(step).m_PlayersMove)
    {
        move = Plus(Times(forward, Value(kMoveUp) - Value(kMoveDown)),
                    Times(right, Value(kMoveRight) - Value(kMoveLeft)));
    }
    ship.SetMoveInput(move);
}

void CPlayer::UpdateOffscreenArrow(const SPlayerStep& step)
{
    if (step.m_Arrows == nullptr)
    {
        return;
    }
    const CPlayerShip& ship = *GetShip();
    const float h = ScreenHalfHeight(step.m_CameraEye.z);
    const float w = ScreenHalfWidth(step.m_CameraEye.z);
    // Turning back by the camera's angle gives the position along the screen's own axes, so that
    // it can be compared with the half sizes even when the camera is tilted.
    const Corvath::Vector3 relative =
        TurnedBy(Minus(ship.GetPosition(), step.m_CameraEye), -step.m_CameraAngle);
    const bool offScreen = relative.y > h || relative.y < -h || relative.x > w || relative.x < -w;
    if (!offScreen)
    {
        if (m_OffscreenSince.has_value())
        {
            StopOffscreenTimer(step.m_Arrows);
        }
        return;
    }
    const float menuH = step.m_Arrows->GetHalfHeight();
    // Scales from the play plane to the menu. With h 20 and a menu half height of 10, a ship at y
    // 24 maps to 12 and its arrow is held at 7.5; the angle below points from the arrow towards
    // the unheld place. The menu's half width is taken as 4/3 of its height.
    const Corvath::Vector3 unclamped{relative.x / h * menuH, relative.y / h * menuH, 0.0f};
    const Corvath::Vector3 arrow{ArrowAxis(unclamped.x, menuH * 4.0f / 3.0f), ArrowAxis(unclamped.y, menuH),
                                 0.0f};
    if (m_OffscreenSince.has_value())
    {
        const float angle = std::atan2(unclamped.y - arrow.y, unclamped.x - arrow.x);
        const double remaining = SettingsOf(step).m_ScreenTimer - (step.m_Now - *m_OffscreenSince);
        step.m_Arrows->UpdateOffscreenArrow(m_Slot, arrow, angle, static_cast<float>(remaining));
        return;
    }
    // First step off screen: the clock starts and the arrow appears, and later steps take the
    // branch above. Coming back resets the clock, so separate absences do not add up.
    m_OffscreenSince = step.m_Now;
    step.m_Arrows->ShowOffscreenArrow(m_Slot, GetColour1(), arrow);
}

// Makes a held hotkey both select and use its action. The latch keeps the first key held in
// charge, so another pressed meanwhile is ignored. If the latched key is let go while another is
// down, this step finds no match and only clears the latch; the other key takes over on the next
// step.
int32_t CPlayer::AutoHotkeyRequest(const SPlayerStep& step)
{
    for (int32_t hotkey = kFirstHotkey; hotkey <= kLastHotkey; ++hotkey)
    {
        if (Value(static_cast<uint32_t>(hotkey)) != 0.0f &&
            (m_HotkeyLatch == kNoHotkey || m_HotkeyLatch == hotkey))
        {
            m_HotkeyLatch = hotkey;
            const int32_t action = hotkey - (kFirstHotkey - 1);
            SelectAction(action, step);
            // SelectAction may leave the current action as it was, and -1 then keeps the hotkey
            // from setting off a different action.
            return m_CurrentAction == action ? RequestFor(action, SettingsOf(step)) : -1;
        }
    }
    m_HotkeyLatch = kNoHotkey;
    return kStateIdle;
}

void CPlayer::RunActions(const SPlayerStep& step)
{
    const bool autoHotkeys = m_Profile != nullptr && m_Profile->m_AutoHotkeys;
    int32_t request = kStateIdle;
    // Fire goes before swap, and swap before the automatic hotkeys, so a hotkey held together with
    // fire has no effect here.
    if (Value(kFire) != 0.0f)
    {
        request = RequestFor(m_CurrentAction, SettingsOf(step));
    }
    else if (Value(kSwap) != 0.0f)
    {
        request = kStateDockSelection;
    }
    else if (autoHotkeys)
    {
        request = AutoHotkeyRequest(step);
    }
    // -1: the hotkey's action is not the ship's; nothing is asked this step.
    if (request >= 0)
    {
        SetActiveAction(request, step);
    }
    if (autoHotkeys)
    {
        return;
    }
    // Without automatic hotkeys a press only selects, and fire is needed to use the action. Being
    // taken after the request above, the selection first counts for fire on the next step.
    for (int32_t hotkey = kFirstHotkey; hotkey <= kLastHotkey; ++hotkey)
    {
        if (NewlyPressed(static_cast<uint32_t>(hotkey)))
        {
            SelectAction(hotkey - (kFirstHotkey - 1), step);
        }
    }
}
