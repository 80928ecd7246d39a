/*
 * Draws the player ship, its gravity beam and its status bars, and leans the hull with its
 * movement. DrawShip moves the sway on by one step, builds the world matrix from it, then draws
 * hull layers, lock highlight and shield. A ship played on this computer is drawn from its physics
 * body, a remote one from m_RemotePosition and m_SmoothedAngle. Values taken from the mission fall
 * back to defaults when none is running.
 */
#include "PlayerShip/PlayerShip.h"

#include "Component/ActiveArtifactComponent.h"
#include "Component/HullComponent.h"
#include "Core/Overlays/HealthBar.h"
#include "GameObject/LockHighlight.h"
#include "GameObject/RunningMission.h"
#include "PlayerShip/GravityBeamLook.h"
#include "PlayerShip/HullLayers.h"
#include "PlayerShip/ShipPilot.h"

#include "Graphics/Graphics.h"
#include "Graphics/Model.h"
#include "Graphics/RenderState.h"
#include "Physics/BeamConstraints.h"
#include "Physics/Body.h"

#include "platform/gpu/RenderState.h"
#include "platform/gpu/TextureStageState.h"

#include <cmath>

namespace
{
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;
// Pitch and roll ease toward their targets at this rate per second, with no limit.
constexpr float kSwayRate = 10.0f;
// Player sways when no mission says otherwise, radians per top speed.
constexpr float kDefaultPitchSway = 0.1308997f;
// This is 30 degrees, against 7.5 degrees for pitch.
constexpr float kDefaultRollSway = 0.5235988f;
// The hull's passes: colour 1, colour 2, white; the fourth is the lock-on highlight's.
// The hull's pass after its colour layers: its lock-on highlight.
constexpr int32_t kHighlightLayer = kHullLayers;

platform::gpu::Matrix ToDeviceMatrix(const Corvath::Matrix4& matrix)
{
    platform::gpu::Matrix device;
    device.elements = matrix;
    return device;
}

// Moves without turning or scaling, so the bars drawn with it do not lean with the ship.
platform::gpu::Matrix Translation(const float x, const float y, const float z)
{
    platform::gpu::Matrix place = platform::gpu::Matrix::Identity();
    place.At(3, 0) = x;
    place.At(3, 1) = y;
    place.At(3, 2) = z;
    return place;
}
} // namespace

void CPlayerShip::StepPlayerSway(const float angle, const float dt)
{
    const Corvath::Vector3 v = GetBody()->GetVelocity();
    const float top = m_TopSpeed != 0.0f ? m_TopSpeed : 1.0f;
    // Turns the world velocity into the ship's own axes, as shares of top speed. At angle 0 a ship
    // moving along x at top speed gives forward 1 and side 0, so without a mission its pitch heads
    // for about -0.13 radians.
    const float forward = (v.x * std::cos(angle) + v.y * std::sin(angle)) / top;
    const float side = (v.y * std::cos(angle) - v.x * std::sin(angle)) / top;
    const IRunningMission* const mission = GetRunningMission();
    const float pitchTarget = forward * (mission != nullptr ? mission->GetPlayerSwayY() : -kDefaultPitchSway);
    const float rollTarget = side * (mission != nullptr ? mission->GetPlayerSwayX() : kDefaultRollSway);
    // Each step closes part of the gap: at 0.02 seconds, 10 * 0.02 = 0.2, a fifth of what is left.
    m_PlayerSway.m_Pitch += (pitchTarget - m_PlayerSway.m_Pitch) * kSwayRate * dt;
    m_PlayerSway.m_Roll += (rollTarget - m_PlayerSway.m_Roll) * kSwayRate * dt;
}

void CPlayerShip::DrawShip(Corvath::IGraphics& graphics, const bool force)
{
    if ((!IsVisible() && !force) || GetBody() == nullptr)
    {
        return;
    }
    const bool local = m_Player == nullptr || m_Player->IsLocal();
    const Corvath::Vector3 position = local ? GetBody()->GetPosition() : m_RemotePosition;
    const float angle = local ? GetBody()->GetAngle() : m_SmoothedAngle;
    const IRunningMission* const mission = GetRunningMission();
    // Sway advances as part of drawing, by the mission's step. Without a mission the step is zero
    // and the lean stays as it is.
    StepPlayerSway(GetBody()->GetAngle(), mission != nullptr ? mission->GetStepLength() : 0.0f);
    graphics.SetWorldMatrix(ToDeviceMatrix(ShipWorldMatrix(m_PlayerSway, 1.0f, angle, position)));
    Corvath::CModel* const model = m_Hull != nullptr ? m_Hull->GetModel() : nullptr;
    if (model != nullptr)
    {
        DrawHullLayers(graphics, *model, m_Player != nullptr ? m_Player->GetColour1() : kOpaqueWhite,
                       m_Player != nullptr ? m_Player->GetColour2() : kOpaqueWhite);
        DrawLockHighlight(graphics, *model, GetLockColor(), kHighlightLayer);
    }
    // The lock colour lasts for one drawing of the ship, so it must be set again for the highlight
    // to stay.
    ClearLockColor();
    if (m_Ability != nullptr && m_ShieldAbility)
    {
        m_Ability->DrawShield(graphics, position);
    }
}

void CPlayerShip::DrawGravityBeam(Corvath::IGraphics& graphics)
{
    if (!IsVisible() || m_GravityTarget == nullptr || m_BeamConstraint == nullptr || GetBody() == nullptr)
    {
        return;
    }
    // Made when a beam is first drawn, because building it takes the graphics, and kept for later
    // beams.
    if (m_BeamLook == nullptr)
    {
        m_BeamLook = std::make_unique<CGravityBeamLook>(graphics);
    }
    const IRunningMission* const mission = GetRunningMission();
    const uint32_t colour = m_Player != nullptr ? m_Player->GetColour1() : kOpaqueWhite;
    m_BeamLook->Draw(graphics, GetBody()->GetPosition(), GetBody()->GetAngle(),
                     Corvath::GetGravityBeamHeldEnd(*m_BeamConstraint), colour,
                     mission != nullptr ? static_cast<float>(mission->GetCoreTime()) : 0.0f);
}

void CPlayerShip::DrawHealthBar(Corvath::IGraphics& graphics, const float, const bool hidden)
{
    if (!IsVisible() || hidden || GetBody() == nullptr)
    {
        return;
    }
    const IRunningMission* const mission = GetRunningMission();
    const float turn = mission != nullptr ? mission->GetCameraAngle() : 0.0f;
    const float step = mission != nullptr ? mission->GetStepLength() : 0.0f;
    const Corvath::Vector3 position = GetBody()->GetPosition();
    const float below = GetScale();
    CHealthBar* const shield = GetShieldBar();
    // Worked out before Update can change the visible time, so the battery bar's place agrees with
    // whether the shield bar was drawn.
    const bool shieldShows = shield != nullptr && shield->GetVisibleTime() > 0.0f;
    if (shieldShows)
    {
        // Shifts the bar along the camera's down direction rather than the world's. At camera
        // angle 0 the offset is (0, -below), at 90 degrees it is (below, 0).
        graphics.SetWorldMatrix(Translation(position.x + below * std::sin(turn),
                                            position.y - below * std::cos(turn), position.z));
        shield->Update(step);
        shield->Draw(graphics);
    }
    CHealthBar* const battery = GetBatteryBar();
    if (battery != nullptr && battery->GetVisibleTime() > 0.0f)
    {
        // Under the shield bar when both show.
        const float drop =
            shieldShows ? 2.0f * CHealthBar::kRowHeight * static_cast<float>(shield->GetRowCount()) : below;
        graphics.SetWorldMatrix(
            Translation(position.x + drop * std::sin(turn), position.y - drop * std::cos(turn), position.z));
        battery->Update(step);
        battery->Draw(graphics);
    }
}

// False, for a ship played here or without a player, leaves both outputs untouched.
bool CPlayerShip::GetRemotePlace(Corvath::Vector3& position, float& angle) const
{
    if (m_Player == nullptr || m_Player->IsLocal())
    {
        return false;
    }
    position = m_RemotePosition;
    angle = m_SmoothedAngle;
    return true;
}
