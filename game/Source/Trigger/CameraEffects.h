#pragma once

#include "Trigger/ResolvingEffect.h"

// The effects on the game's own camera. The path effects reach the path their option named when play
// started, which only a mission has: in a campaign, or for a path added later, they do nothing. None uses
// the target.

// The camera follows the path and travels there under its own lag.
class CEffectTransitionCameraPath final : public TResolvingEffect<CEffectTransitionCameraPath, true>
{
public:
    CEffectTransitionCameraPath();
    void Execute(IGameObject* target) override;
};

// The camera follows the path and jumps onto it at once.
class CEffectTeleportToCameraPath final : public TResolvingEffect<CEffectTeleportToCameraPath, true>
{
public:
    CEffectTeleportToCameraPath();
    void Execute(IGameObject* target) override;
};

// The camera holds where it is; the hold is a flag, so one resume ends any number of pauses.
class CEffectPauseCameraPath final : public TResolvingEffect<CEffectPauseCameraPath, true>
{
public:
    CEffectPauseCameraPath();
    void Execute(IGameObject* target) override;
};

class CEffectResumeCameraPath final : public TResolvingEffect<CEffectResumeCameraPath, true>
{
public:
    CEffectResumeCameraPath();
    void Execute(IGameObject* target) override;
};

// The camera follows the path, snapping its position and its orientation as the two switches say.
class CEffectSetCameraPath final : public TResolvingEffect<CEffectSetCameraPath, true>
{
public:
    CEffectSetCameraPath();
    void Execute(IGameObject* target) override;
};
