#pragma once

#include "Trigger/PendingEffect.h"

// The effects of the catalogs. Nothing is whole. The others form one set that is not finished: each has
// its options and its format, resolves its objects and variables and answers the networking questions,
// but its action is not written yet, so executing it does nothing.

class CEffectNothing final : public IEffect
{
public:
    CEffectNothing();
    IEffect* Clone() const override { return new CEffectNothing(*this); }
    void Execute(IGameObject* /*target*/) override {}
};

class CEffectTransitionCameraPath final : public TPendingEffect<CEffectTransitionCameraPath, true>
{
public:
    CEffectTransitionCameraPath();
};

class CEffectTeleportToCameraPath final : public TPendingEffect<CEffectTeleportToCameraPath, true>
{
public:
    CEffectTeleportToCameraPath();
};

class CEffectPauseCameraPath final : public TPendingEffect<CEffectPauseCameraPath, true>
{
public:
    CEffectPauseCameraPath();
};

class CEffectResumeCameraPath final : public TPendingEffect<CEffectResumeCameraPath, true>
{
public:
    CEffectResumeCameraPath();
};

class CEffectSetCameraPath final : public TPendingEffect<CEffectSetCameraPath, true>
{
public:
    CEffectSetCameraPath();
};

class CEffectSetShieldObject final : public TPendingEffect<CEffectSetShieldObject>
{
public:
    CEffectSetShieldObject();
};

class CEffectSetShield final : public TPendingEffect<CEffectSetShield>
{
public:
    CEffectSetShield();
};

class CEffectAddShield final : public TPendingEffect<CEffectAddShield>
{
public:
    CEffectAddShield();
};

class CEffectSetBattery final : public TPendingEffect<CEffectSetBattery>
{
public:
    CEffectSetBattery();
};

class CEffectAddBattery final : public TPendingEffect<CEffectAddBattery>
{
public:
    CEffectAddBattery();
};

class CEffectSetMaxShield final : public TPendingEffect<CEffectSetMaxShield>
{
public:
    CEffectSetMaxShield();
};

class CEffectMultiplyMaxShield final : public TPendingEffect<CEffectMultiplyMaxShield>
{
public:
    CEffectMultiplyMaxShield();
};

class CEffectSetInvincibility final : public TPendingEffect<CEffectSetInvincibility>
{
public:
    CEffectSetInvincibility();
};

class CEffectSetBatteryState final : public TPendingEffect<CEffectSetBatteryState>
{
public:
    CEffectSetBatteryState();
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

class CEffectAllowPlayersToMove final : public TPendingEffect<CEffectAllowPlayersToMove, true>
{
public:
    CEffectAllowPlayersToMove();
};

class CEffectAllowPlayersToTurn final : public TPendingEffect<CEffectAllowPlayersToTurn, true>
{
public:
    CEffectAllowPlayersToTurn();
};

class CEffectAllowPlayersToGravity final : public TPendingEffect<CEffectAllowPlayersToGravity, true>
{
public:
    CEffectAllowPlayersToGravity();
};

class CEffectAllowPlayersToAbility final : public TPendingEffect<CEffectAllowPlayersToAbility, true>
{
public:
    CEffectAllowPlayersToAbility();
};

class CEffectAllowPlayersToAttack final : public TPendingEffect<CEffectAllowPlayersToAttack, true>
{
public:
    CEffectAllowPlayersToAttack();
};

class CEffectAllowPlayersToAxialUpdate final : public TPendingEffect<CEffectAllowPlayersToAxialUpdate, true>
{
public:
    CEffectAllowPlayersToAxialUpdate();
};

class CEffectSetProjectileDamage final : public TPendingEffect<CEffectSetProjectileDamage>
{
public:
    CEffectSetProjectileDamage();
};

class CEffectRemoveProjectilesAt final : public TPendingEffect<CEffectRemoveProjectilesAt>
{
public:
    CEffectRemoveProjectilesAt();
};

class CEffectGiveMoneyTo final : public TPendingEffect<CEffectGiveMoneyTo>
{
public:
    CEffectGiveMoneyTo();
};

class CEffectTakeMoneyFrom final : public TPendingEffect<CEffectTakeMoneyFrom>
{
public:
    CEffectTakeMoneyFrom();
};

class CEffectSetTimer final : public TPendingEffect<CEffectSetTimer>
{
public:
    CEffectSetTimer();
};

class CEffectPauseTimer final : public TPendingEffect<CEffectPauseTimer>
{
public:
    CEffectPauseTimer();
};

class CEffectStopTimer final : public TPendingEffect<CEffectStopTimer>
{
public:
    CEffectStopTimer();
};

class CEffectStartTimer final : public TPendingEffect<CEffectStartTimer>
{
public:
    CEffectStartTimer();
};

class CEffectResetTimer final : public TPendingEffect<CEffectResetTimer>
{
public:
    CEffectResetTimer();
};

class CEffectSetVariableToMoney final : public TVariableWriterEffect<CEffectSetVariableToMoney, 0>
{
public:
    CEffectSetVariableToMoney();
};

class CEffectSetVariableToValue final : public TVariableWriterEffect<CEffectSetVariableToValue, 0>
{
public:
    CEffectSetVariableToValue();
};

class CEffectAddValueToVariable final : public TVariableWriterEffect<CEffectAddValueToVariable, 1>
{
public:
    CEffectAddValueToVariable();
};

class CEffectSubtractValueFromVariable final
    : public TVariableWriterEffect<CEffectSubtractValueFromVariable, 1>
{
public:
    CEffectSubtractValueFromVariable();
};

class CEffectRandomizeVariableValue final : public TPendingEffect<CEffectRandomizeVariableValue, true>
{
public:
    CEffectRandomizeVariableValue();
};

class CEffectChangeObjectiveCompleteState final : public TPendingEffect<CEffectChangeObjectiveCompleteState>
{
public:
    CEffectChangeObjectiveCompleteState();
};

class CEffectChangeObjectiveActiveState final : public TPendingEffect<CEffectChangeObjectiveActiveState>
{
public:
    CEffectChangeObjectiveActiveState();
};

class CEffectChangeObjectiveSecretState final : public TPendingEffect<CEffectChangeObjectiveSecretState>
{
public:
    CEffectChangeObjectiveSecretState();
};

class CEffectDisplayMessage final : public TPendingEffect<CEffectDisplayMessage>
{
public:
    CEffectDisplayMessage();
};

class CEffectSetElementVisible final : public TPendingEffect<CEffectSetElementVisible, true>
{
public:
    CEffectSetElementVisible();
};

class CEffectSetElementsVisible final : public TPendingEffect<CEffectSetElementsVisible, true>
{
public:
    CEffectSetElementsVisible();
};

class CEffectMissionVictory final : public TPendingEffect<CEffectMissionVictory>
{
public:
    CEffectMissionVictory();
};

class CEffectMissionDefeat final : public TPendingEffect<CEffectMissionDefeat>
{
public:
    CEffectMissionDefeat();
};

class CEffectPlayEffect final : public TPendingEffect<CEffectPlayEffect>
{
public:
    CEffectPlayEffect();
};

class CEffectStopMusic final : public TPendingEffect<CEffectStopMusic>
{
public:
    CEffectStopMusic();
};

class CEffectSetBackdrop final : public TPendingEffect<CEffectSetBackdrop>
{
public:
    CEffectSetBackdrop();
};

class CEffectFadeBackdrop final : public TPendingEffect<CEffectFadeBackdrop>
{
public:
    CEffectFadeBackdrop();
};

class CEffectAmbientLightColor final : public TPendingEffect<CEffectAmbientLightColor>
{
public:
    CEffectAmbientLightColor();
};

class CEffectDirectionalLightColor final : public TPendingEffect<CEffectDirectionalLightColor>
{
public:
    CEffectDirectionalLightColor();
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
