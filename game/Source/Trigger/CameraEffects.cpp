/*
 * Trigger effects that steer the game's camera. Three put it on the path resolved from option 0
 * and differ in how it gets there; the other two set and release a hold. An unresolved path leaves
 * the camera as it was.
 */
#include "Trigger/CameraEffects.h"

#include "Core/Game.h"

CEffectTransitionCameraPath::CEffectTransitionCameraPath()
    : TResolvingEffect({kOptionCamera}, "Transition Current Camera to {}")
{
}

void CEffectTransitionCameraPath::Execute(IGameObject* /*target*/)
{
    if (const SCameraPath* const path = GetResolved(0).cameraPath)
    {
        m_Game->GetCamera().FollowPath(path, false, false);
    }
}

CEffectTeleportToCameraPath::CEffectTeleportToCameraPath()
    : TResolvingEffect({kOptionCamera}, "Teleport Current Camera to {}")
{
}

void CEffectTeleportToCameraPath::Execute(IGameObject* /*target*/)
{
    if (const SCameraPath* const path = GetResolved(0).cameraPath)
    {
        CAdventureCamera& camera = m_Game->GetCamera();
        camera.FollowPath(path, false, false);
        // Snap comes after FollowPath so that it acts on the new path, not on the one followed
        // before.
        camera.Snap();
    }
}

CEffectPauseCameraPath::CEffectPauseCameraPath() : TResolvingEffect({}, "Pause Current Camera")
{
}

void CEffectPauseCameraPath::Execute(IGameObject* /*target*/)
{
    // There is no option to resolve here, so the game is the only condition.
    if (m_Game != nullptr)
    {
        m_Game->GetCamera().HoldPosition();
    }
}

CEffectResumeCameraPath::CEffectResumeCameraPath() : TResolvingEffect({}, "Resume Current Camera")
{
}

void CEffectResumeCameraPath::Execute(IGameObject* /*target*/)
{
    if (m_Game != nullptr)
    {
        m_Game->GetCamera().ReleaseHold();
    }
}

CEffectSetCameraPath::CEffectSetCameraPath()
    : TResolvingEffect({kOptionCamera, kOptionSwitch, kOptionSwitch},
                       "Set Camera Path to {}: Snap location {}, Snap orientation {}")
{
}

void CEffectSetCameraPath::Execute(IGameObject* /*target*/)
{
    if (const SCameraPath* const path = GetResolved(0).cameraPath)
    {
        // The indexes follow the constructor's option list: 1 snaps the location, 2 the
        // orientation.
        m_Game->GetCamera().FollowPath(path, SwitchOf(1), SwitchOf(2));
    }
}
