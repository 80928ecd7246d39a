/*
 * Draws a ship and its health bar, and answers the model's bounds. Draw runs in a fixed order:
 * choose the idle animation, advance the tracks, ease the sway, set the world matrix, then draw
 * the model and its lock highlight. The sway kept in m_Sway carries over from one drawn frame to
 * the next, so the tilt moves on only while the ship is drawn.
 */
#include "Ship/Ship.h"

#include "Component/TurretComponent.h"
#include "Core/Overlays/HealthBar.h"
#include "GameObject/LockHighlight.h"
#include "GameObject/RunningMission.h"

#include "Graphics/Graphics.h"
#include "Graphics/Mesh.h"
#include "Graphics/Model.h"
#include "Physics/Body.h"

#include <cmath>

namespace
{
platform::gpu::Matrix ToDeviceMatrix(const Corvath::Matrix4& matrix)
{
    platform::gpu::Matrix device;
    device.elements = matrix;
    return device;
}
} // namespace

// The mesh's box as stored, in model space: the ship's scale, turn and position are not applied.
// Empty without a model or mesh.
std::optional<std::pair<Corvath::Vector3, Corvath::Vector3>> CShip::GetBounds() const
{
    const Corvath::CMesh* const mesh = m_Model ? m_Model->GetMesh() : nullptr;
    if (mesh == nullptr)
    {
        return std::nullopt;
    }
    const Corvath::SBoundingBox& box = mesh->GetBoundingBox();
    return std::make_pair(box.m_Min, box.m_Max);
}

void CShip::Draw(Corvath::IGraphics& graphics, const float dt, const bool force)
{
    // Force overrides only the visibility test; a model and a body are still needed.
    if ((!IsVisible() && !force) || !m_Model || GetBody() == nullptr)
    {
        return;
    }
    bool firing = false;
    for (const uint32_t state : m_TurretStates)
    {
        firing = firing || state == 1;
    }
    // Idle fills in when no track is left and no turret is held; while one is held,
    // PlayFiringAnimations picks the track.
    if (m_Model->GetAnimationTrackCount() == 0 && !firing)
    {
        m_Model->PlayAnimation("Idle", 0.0f, 1.0f, 1.0f, false);
    }
    m_Model->Animate(dt);
    const SObjectStats& stats = GetStats();
    const float top = stats.m_Weight != 0.0f ? stats.m_Engine / stats.m_Weight : 0.0f;
    const float angle = GetBody()->GetAngle();
    StepShipSway(m_Sway, GetMaxSway(), top, GetBody()->GetVelocity(), angle, dt);
    graphics.SetWorldMatrix(
        ToDeviceMatrix(ShipWorldMatrix(m_Sway, GetScale(), angle, GetBody()->GetPosition())));
    // With its material: the first pass sets its textures and render options.
    m_Model->DrawPass(graphics, 0);
    DrawLockHighlight(graphics, *m_Model, GetLockColor(), kWholeModel);
    ClearLockColor();
}

void CShip::DrawHealthBar(Corvath::IGraphics& graphics, const float dt, const bool hidden)
{
    CHealthBar* const bar = GetShieldBar();
    if (!IsVisible() || hidden || !GetHealthBarVisible() || bar == nullptr || bar->GetVisibleTime() <= 0.0f ||
        GetBody() == nullptr)
    {
        return;
    }
    const Corvath::SBoundingSphere* const sphere = m_Model ? m_Model->GetBoundingSphere() : nullptr;
    const float drop = (sphere != nullptr ? sphere->m_Radius : 0.0f) * GetScale();
    IRunningMission* const mission = GetRunningMission();
    const float turn = mission != nullptr ? mission->GetCameraAngle() : 0.0f;
    const Corvath::Vector3 position = GetBody()->GetPosition();
    platform::gpu::Matrix place = platform::gpu::Matrix::Identity();
    place.At(3, 0) = position.x + drop * std::sin(turn);
    // The bar sits one scaled radius below the ship as the camera sees it: a camera angle of 0
    // shifts it by (0, -drop), a quarter turn by (drop, 0).
    place.At(3, 1) = position.y - drop * std::cos(turn);
    place.At(3, 2) = position.z;
    graphics.SetWorldMatrix(place);
    bar->Update(dt);
    bar->Draw(graphics);
}
