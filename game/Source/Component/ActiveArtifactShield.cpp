/*
 * Draws the shield bubble by setting blend, depth and cull states around a single model pass.
 */
#include "Component/ActiveArtifactComponent.h"

#include "Graphics/Graphics.h"
#include "Graphics/Model.h"

namespace
{
constexpr int32_t kCullNone = 1;
constexpr int32_t kCullCounterClockwise = 3;
} // namespace

void CActiveArtifactComponent::DrawShield(Corvath::IGraphics& graphics, const Corvath::Vector3& centre) const
{
    Corvath::CModel* const model = GetModel();
    // Leaves before any graphics state is touched, so there is nothing to restore.
    if (m_Ability.m_Ability != kAbilityShield || model == nullptr)
    {
        return;
    }
    platform::gpu::Matrix world = platform::gpu::Matrix::Identity();
    // The radius scales all three axes, so the model should have unit radius; row 3 holds the
    // position.
    world.At(0, 0) = m_Ability.m_Radius;
    world.At(1, 1) = m_Ability.m_Radius;
    world.At(2, 2) = m_Ability.m_Radius;
    world.At(3, 0) = centre.x;
    world.At(3, 1) = centre.y;
    world.At(3, 2) = centre.z;
    graphics.SetWorldMatrix(world);
    graphics.SetAlphaBlendEnable(true);
    graphics.SetDepthWriteEnable(false);
    graphics.SetCullMode(kCullNone);
    // Its first pass, with that pass's own render options.
    model->DrawPass(graphics, 0);
    // Fixed values are set, not the previous ones, so callers must expect these afterwards.
    graphics.SetCullMode(kCullCounterClockwise);
    graphics.SetDepthWriteEnable(true);
    graphics.SetAlphaBlendEnable(false);
}
