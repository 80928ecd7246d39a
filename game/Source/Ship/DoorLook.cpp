/*
 * Draws a door with its animation. Each draw first makes sure that some animation runs, then moves
 * it on by the game step and draws the model with its lock highlight, so the drawing itself drives
 * the animation and an extra draw in a step would speed it up.
 */
#include "Ship/Door.h"

#include "GameObject/LockHighlight.h"
#include "GameObject/RunningMission.h"

#include "Graphics/AnimationTrack.h"
#include "Graphics/Graphics.h"
#include "Graphics/Model.h"
#include "Physics/Body.h"

namespace
{
// A finished track waits in the model until its next step drops it; it no longer runs.
bool IsAnimationRunning(Corvath::CModel& model)
{
    for (int32_t index = 0; index < model.GetAnimationTrackCount(); ++index)
    {
        if (!model.GetAnimationTrack(index)->m_Finished)
        {
            return true;
        }
    }
    return false;
}
} // namespace

void CDoor::DrawDoor(Corvath::IGraphics& graphics, const bool force)
{
    Corvath::CModel* const model = GetModel();
    if ((!IsVisible() && !force) || model == nullptr || GetBody() == nullptr)
    {
        return;
    }
    // A door with no tracks, or only finished ones, falls back to its idle; a running open or
    // close is left to end first.
    if (!IsAnimationRunning(*model))
    {
        model->PlayAnimation(m_Open ? "open_idle" : "close_idle", 0.0f, 1.0f, 1.0f, false);
    }
    const IRunningMission* const mission = GetRunningMission();
    // Without a mission the step is 0 and the pose stands still.
    model->Animate(mission != nullptr ? mission->GetStepLength() : 0.0f);
    // A door stands still: it never sways.
    platform::gpu::Matrix world;
    world.elements =
        ShipWorldMatrix(SShipSway{}, GetScale(), GetBody()->GetAngle(), GetBody()->GetPosition());
    graphics.SetWorldMatrix(world);
    model->DrawPass(graphics, 0);
    DrawLockHighlight(graphics, *model, GetLockColor(), kWholeModel);
    // The colour lasts for one draw; it has to be set again for the next highlight.
    ClearLockColor();
}
