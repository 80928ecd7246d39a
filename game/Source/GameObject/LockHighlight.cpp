/*
 * Draws a model once more into the mission's glow target, after checking that there is a lock
 * colour, a mission with its clock running and a target that is ready. The target gets the
 * combined transform and the colour before the model is drawn.
 */
#include "GameObject/LockHighlight.h"

#include "Core/Overlays/GlowTarget.h"
#include "GameObject/RunningMission.h"

#include "Graphics/Camera.h"
#include "Graphics/Graphics.h"
#include "Graphics/Model.h"
#include "Math/Matrix4.h"

namespace
{
// a x b in the device's row-vector reading: a acts first.
platform::gpu::Matrix Product(const platform::gpu::Matrix& a, const platform::gpu::Matrix& b)
{
    platform::gpu::Matrix product;
    Corvath::Multiply(product.elements, b.elements, a.elements);
    return product;
}
} // namespace

void DrawLockHighlight(Corvath::IGraphics& graphics, Corvath::CModel& model, const uint32_t lockColour,
                       const int32_t pass)
{
    const IRunningMission* const mission = GetRunningMission();
    if (lockColour == 0 || mission == nullptr || !mission->IsGameClockRunning() ||
        !CGlowTarget::IsReady(mission->GetGlowTargets()))
    {
        return;
    }
    const Corvath::CCamera& camera = graphics.GetCamera();
    // World acts first, then view, then projection.
    const platform::gpu::Matrix wvp =
        Product(graphics.GetWorldMatrix(), Product(camera.View(), camera.Projection()));
    // Stays alive until the function returns, so it spans whichever draw follows.
    const CGlowTarget target(graphics, *mission->GetGlowTargets(), wvp, lockColour);
    if (pass < 0)
    {
        model.Draw(graphics, nullptr);
        return;
    }
    model.DrawPass(graphics, pass);
}
