#pragma once

#include "Trigger/AIEffects.h"
#include "Trigger/AudioEffects.h"
#include "Trigger/BackdropEffects.h"
#include "Trigger/CameraEffects.h"
#include "Trigger/ElementEffects.h"
#include "Trigger/GhostEffects.h"
#include "Trigger/LightEffects.h"
#include "Trigger/MissionEndEffects.h"
#include "Trigger/MoneyEffects.h"
#include "Trigger/ObjectFlagEffects.h"
#include "Trigger/ObjectLifeEffects.h"
#include "Trigger/ObjectiveEffects.h"
#include "Trigger/PendingEffect.h"
#include "Trigger/PermissionEffects.h"
#include "Trigger/PlacementEffects.h"
#include "Trigger/ProjectileEffects.h"
#include "Trigger/RegionMoveEffects.h"
#include "Trigger/ShieldEffects.h"
#include "Trigger/TimerEffects.h"
#include "Trigger/VariableEffects.h"

// The effects of the catalogs. Nothing and the effects of the headers above are whole: the camera, the
// players' permissions, projectiles, money, timers, variables, objectives, messages, game elements, the
// mission's end, sounds, the backdrop, the lights, objects' shields and batteries, flags, life, ghosts and
// AI, and the placement of objects and regions. The classes below form one set that is not finished:
// each has its options and its format, resolves its objects and variables and answers the networking
// questions, but its action is not written yet, so executing it does nothing.

class CEffectNothing final : public IEffect
{
public:
    CEffectNothing();
    IEffect* Clone() const override { return new CEffectNothing(*this); }
    void Execute(IGameObject* /*target*/) override {}
};

class CEffectSwitchPlayerWeapon final : public TPendingEffect<CEffectSwitchPlayerWeapon>
{
public:
    CEffectSwitchPlayerWeapon();
};

class CEffectChangeLevelState final : public TPendingEffect<CEffectChangeLevelState>
{
public:
    CEffectChangeLevelState();
};

class CEffectChangePathState final : public TPendingEffect<CEffectChangePathState>
{
public:
    CEffectChangePathState();
};

class CEffectSetCampaignComponentAvailable final : public TPendingEffect<CEffectSetCampaignComponentAvailable>
{
public:
    CEffectSetCampaignComponentAvailable();
};
