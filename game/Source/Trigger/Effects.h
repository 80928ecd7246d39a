#pragma once

#include "Trigger/AudioEffects.h"
#include "Trigger/BackdropEffects.h"
#include "Trigger/CameraEffects.h"
#include "Trigger/ElementEffects.h"
#include "Trigger/LightEffects.h"
#include "Trigger/MissionEndEffects.h"
#include "Trigger/MoneyEffects.h"
#include "Trigger/ObjectiveEffects.h"
#include "Trigger/PendingEffect.h"
#include "Trigger/PermissionEffects.h"
#include "Trigger/ProjectileEffects.h"
#include "Trigger/ShieldEffects.h"
#include "Trigger/TimerEffects.h"
#include "Trigger/VariableEffects.h"

// The effects of the catalogs. Nothing and the effects of the headers above are whole: the camera, the
// players' permissions, projectiles, money, timers, variables, objectives, messages, game elements, the
// mission's end, sounds, the backdrop and the lights. The classes below form one set that is not finished:
// each has its options and its format, resolves its objects and variables and answers the networking
// questions, but its action is not written yet, so executing it does nothing.

class CEffectNothing final : public IEffect
{
public:
    CEffectNothing();
    IEffect* Clone() const override { return new CEffectNothing(*this); }
    void Execute(IGameObject* /*target*/) override {}
};

class CEffectSetVisibility final : public TPendingEffect<CEffectSetVisibility, true>
{
public:
    CEffectSetVisibility();
};

class CEffectSetEntityGravity final : public TPendingEffect<CEffectSetEntityGravity, true>
{
public:
    CEffectSetEntityGravity();
};

class CEffectRemoveUnit final : public TPendingEffect<CEffectRemoveUnit>
{
public:
    CEffectRemoveUnit();
};

class CEffectKillUnit final : public TPendingEffect<CEffectKillUnit>
{
public:
    CEffectKillUnit();
};

class CEffectSetEntityState final : public TPendingEffect<CEffectSetEntityState>
{
public:
    CEffectSetEntityState();
};

class CEffectSetEntityDynamic final : public TPendingEffect<CEffectSetEntityDynamic, true>
{
public:
    CEffectSetEntityDynamic();
};

class CEffectSwapAI final : public TPendingEffect<CEffectSwapAI, true>
{
public:
    CEffectSwapAI();
};

class CEffectChangeEntityForce final : public TPendingEffect<CEffectChangeEntityForce>
{
public:
    CEffectChangeEntityForce();
};

class CEffectChangeEntityGhost final : public TPendingEffect<CEffectChangeEntityGhost, true>
{
public:
    CEffectChangeEntityGhost();
};

class CEffectAddEntityGhost final : public TPendingEffect<CEffectAddEntityGhost, true>
{
public:
    CEffectAddEntityGhost();
};

class CEffectSubtractEntityGhost final : public TPendingEffect<CEffectSubtractEntityGhost, true>
{
public:
    CEffectSubtractEntityGhost();
};

class CEffectSetAIActivation final : public TPendingEffect<CEffectSetAIActivation>
{
public:
    CEffectSetAIActivation();
};

class CEffectSetActivateManualAI final : public TPendingEffect<CEffectSetActivateManualAI>
{
public:
    CEffectSetActivateManualAI();
};

class CEffectSetAllowLockOn final : public TPendingEffect<CEffectSetAllowLockOn, true>
{
public:
    CEffectSetAllowLockOn();
};

class CEffectApplyImpulseToEntity final : public TPendingEffect<CEffectApplyImpulseToEntity>
{
public:
    CEffectApplyImpulseToEntity();
};

class CEffectCreateDuplicateUnitAt final : public TPendingEffect<CEffectCreateDuplicateUnitAt>
{
public:
    CEffectCreateDuplicateUnitAt();
};

class CEffectCreateDuplicateUnitsInRegion final : public TPendingEffect<CEffectCreateDuplicateUnitsInRegion>
{
public:
    CEffectCreateDuplicateUnitsInRegion();
};

class CEffectMoveObjectToRegion final : public TPendingEffect<CEffectMoveObjectToRegion>
{
public:
    CEffectMoveObjectToRegion();
};

class CEffectMoveObjectByValue final : public TPendingEffect<CEffectMoveObjectByValue>
{
public:
    CEffectMoveObjectByValue();
};

class CEffectMoveRegionToEntity final : public TPendingEffect<CEffectMoveRegionToEntity>
{
public:
    CEffectMoveRegionToEntity();
};

class CEffectMoveRegionToRegion final : public TPendingEffect<CEffectMoveRegionToRegion>
{
public:
    CEffectMoveRegionToRegion();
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
