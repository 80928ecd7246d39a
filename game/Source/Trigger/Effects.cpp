#include "Trigger/Effects.h"

CEffectNothing::CEffectNothing()
{
    m_Format = "Nothing";
}

CEffectTransitionCameraPath::CEffectTransitionCameraPath()
    : TPendingEffect({kOptionCamera}, "Transition Current Camera to {}")
{
}

CEffectTeleportToCameraPath::CEffectTeleportToCameraPath()
    : TPendingEffect({kOptionCamera}, "Teleport Current Camera to {}")
{
}

CEffectPauseCameraPath::CEffectPauseCameraPath() : TPendingEffect({}, "Pause Current Camera")
{
}

CEffectResumeCameraPath::CEffectResumeCameraPath() : TPendingEffect({}, "Resume Current Camera")
{
}

CEffectSetCameraPath::CEffectSetCameraPath()
    : TPendingEffect({kOptionCamera, kOptionSwitch, kOptionSwitch},
                     "Set Camera Path to {}: Snap location {}, Snap orientation {}")
{
}

CEffectSetShieldObject::CEffectSetShieldObject()
    : TPendingEffect({kOptionObject, kOptionStyle, kOptionObject}, "Set {}'s Shield [{}] to {}")
{
}

CEffectSetShield::CEffectSetShield()
    : TPendingEffect({kOptionObject, kOptionStyle, kOptionConstantOrVariable}, "Set {}'s Shield [{}] to {}")
{
}

CEffectAddShield::CEffectAddShield()
    : TPendingEffect({kOptionConstantOrVariable, kOptionStyle, kOptionObject}, "Add {} [{}] to {}'s Shield")
{
}

CEffectSetBattery::CEffectSetBattery()
    : TPendingEffect({kOptionObject, kOptionStyle, kOptionConstantOrVariable}, "Set {}'s Battery [{}] to {}")
{
}

CEffectAddBattery::CEffectAddBattery()
    : TPendingEffect({kOptionConstantOrVariable, kOptionStyle, kOptionObject}, "Add {} [{}] to {}'s Battery")
{
}

CEffectSetMaxShield::CEffectSetMaxShield()
    : TPendingEffect({kOptionObject, kOptionConstantOrVariable}, "Set {}'s Max Shield to {}")
{
}

CEffectMultiplyMaxShield::CEffectMultiplyMaxShield()
    : TPendingEffect({kOptionObject, kOptionConstantOrVariable}, "Multiply {}'s Max Shield by {}")
{
}

CEffectSetInvincibility::CEffectSetInvincibility()
    : TPendingEffect({kOptionObject, kOptionSwitch}, "Set {} Infinite Shield: {}")
{
}

CEffectSetBatteryState::CEffectSetBatteryState()
    : TPendingEffect({kOptionObject, kOptionSwitch}, "Set {} Infinite Battery: {}")
{
}

CEffectSetVisibility::CEffectSetVisibility()
    : TPendingEffect({kOptionObject, kOptionSwitch}, "Set {} Visibility: {}")
{
}

CEffectSetEntityGravity::CEffectSetEntityGravity()
    : TPendingEffect({kOptionObject, kOptionSwitch}, "Set {} Gravity: {}")
{
}

CEffectRemoveUnit::CEffectRemoveUnit() : TPendingEffect({kOptionObject}, "Remove {}")
{
}

CEffectKillUnit::CEffectKillUnit() : TPendingEffect({kOptionObject}, "Kill {}")
{
}

CEffectSetEntityState::CEffectSetEntityState()
    : TPendingEffect({kOptionStateChange, kOptionObject}, "{} State of {}")
{
}

CEffectSetEntityDynamic::CEffectSetEntityDynamic()
    : TPendingEffect({kOptionObject, kOptionSwitch}, "Set {} Dynamic: {}")
{
}

CEffectSwapAI::CEffectSwapAI() : TPendingEffect({kOptionObject, kOptionAI}, "Change AI Function of {} to {}")
{
}

CEffectChangeEntityForce::CEffectChangeEntityForce()
    : TPendingEffect({kOptionObject, kOptionForces}, "Set {}'s Force to {}")
{
}

CEffectChangeEntityGhost::CEffectChangeEntityGhost()
    : TPendingEffect({kOptionObject, kOptionGhost}, "Set {}'s Ghost to {}")
{
}

CEffectAddEntityGhost::CEffectAddEntityGhost()
    : TPendingEffect({kOptionGhost, kOptionObject}, "Add {} to {}'s Ghost")
{
}

CEffectSubtractEntityGhost::CEffectSubtractEntityGhost()
    : TPendingEffect({kOptionGhost, kOptionObject}, "Subtract {} from {}'s Ghost")
{
}

CEffectSetAIActivation::CEffectSetAIActivation()
    : TPendingEffect({kOptionObject, kOptionSwitch}, "Set {} AI Auto Activation: {}")
{
}

CEffectSetActivateManualAI::CEffectSetActivateManualAI()
    : TPendingEffect({kOptionObject, kOptionSwitch}, "Activate {}: {}")
{
}

CEffectSetAllowLockOn::CEffectSetAllowLockOn()
    : TPendingEffect({kOptionObject, kOptionSwitch}, "Allow Lock On for {}: {}")
{
}

CEffectApplyImpulseToEntity::CEffectApplyImpulseToEntity()
    : TPendingEffect({kOptionConstantOrVariable, kOptionConstantOrVariable, kOptionObject},
                     "Apply {}, {} Impulse to {}")
{
}

CEffectCreateDuplicateUnitAt::CEffectCreateDuplicateUnitAt()
    : TPendingEffect({kOptionObject, kOptionRegion}, "Duplicate {} at {}")
{
}

CEffectCreateDuplicateUnitsInRegion::CEffectCreateDuplicateUnitsInRegion()
    : TPendingEffect({kOptionRegion, kOptionRegion}, "Duplicate all Objects in {} at {}")
{
}

CEffectMoveObjectToRegion::CEffectMoveObjectToRegion()
    : TPendingEffect({kOptionObject, kOptionRegion}, "Move {} to {}")
{
}

CEffectMoveObjectByValue::CEffectMoveObjectByValue()
    : TPendingEffect({kOptionObject, kOptionConstantOrVariable, kOptionConstantOrVariable},
                     "Move {} by {}, {}")
{
}

CEffectMoveRegionToEntity::CEffectMoveRegionToEntity()
    : TPendingEffect({kOptionRegion, kOptionObject}, "Move {} to {}")
{
}

CEffectMoveRegionToRegion::CEffectMoveRegionToRegion()
    : TPendingEffect({kOptionRegion, kOptionRegion}, "Move {} to {}")
{
}

CEffectSwitchPlayerWeapon::CEffectSwitchPlayerWeapon()
    : TPendingEffect({kOptionConstantOrVariable, kOptionComponent, kOptionObject},
                     "Replace Weapon at Slot {} with {} for {}")
{
}

CEffectAllowPlayersToMove::CEffectAllowPlayersToMove()
    : TPendingEffect({kOptionSwitch}, "Allow Players to Move: {}")
{
}

CEffectAllowPlayersToTurn::CEffectAllowPlayersToTurn()
    : TPendingEffect({kOptionSwitch}, "Allow Players to Turn: {}")
{
}

CEffectAllowPlayersToGravity::CEffectAllowPlayersToGravity()
    : TPendingEffect({kOptionSwitch}, "Allow Players to use Gravity Beam: {}")
{
}

CEffectAllowPlayersToAbility::CEffectAllowPlayersToAbility()
    : TPendingEffect({kOptionSwitch}, "Allow Players to use Abilities: {}")
{
}

CEffectAllowPlayersToAttack::CEffectAllowPlayersToAttack()
    : TPendingEffect({kOptionSwitch}, "Allow Players to Attack: {}")
{
}

CEffectAllowPlayersToAxialUpdate::CEffectAllowPlayersToAxialUpdate()
    : TPendingEffect({kOptionSwitch}, "Allow Players to Axial Update: {}")
{
}

CEffectSetProjectileDamage::CEffectSetProjectileDamage()
    : TPendingEffect({kOptionConstantOrVariable}, "Set Projectile Damage Multiplier to {}")
{
}

CEffectRemoveProjectilesAt::CEffectRemoveProjectilesAt()
    : TPendingEffect({kOptionRegion}, "Remove all Projectiles at {}")
{
}

CEffectGiveMoneyTo::CEffectGiveMoneyTo()
    : TPendingEffect({kOptionConstantOrVariable, kOptionObject}, "Give {} Money to {}")
{
}

CEffectTakeMoneyFrom::CEffectTakeMoneyFrom()
    : TPendingEffect({kOptionConstantOrVariable, kOptionObject}, "Take {} Money from {}")
{
}

CEffectSetTimer::CEffectSetTimer() : TPendingEffect({kOptionTimer, kOptionConstantOrVariable}, "Set {} to {}")
{
}

CEffectPauseTimer::CEffectPauseTimer() : TPendingEffect({kOptionTimer}, "Pause {}")
{
}

CEffectStopTimer::CEffectStopTimer() : TPendingEffect({kOptionTimer}, "Stop {}")
{
}

CEffectStartTimer::CEffectStartTimer() : TPendingEffect({kOptionTimer}, "Start {}")
{
}

CEffectResetTimer::CEffectResetTimer() : TPendingEffect({kOptionTimer}, "Reset {}")
{
}

CEffectSetVariableToMoney::CEffectSetVariableToMoney()
    : TVariableWriterEffect({kOptionVariable, kOptionObject}, "Set {} to {}'s Money")
{
}

CEffectSetVariableToValue::CEffectSetVariableToValue()
    : TVariableWriterEffect({kOptionVariable, kOptionConstantOrVariable}, "Set {} to {}")
{
}

CEffectAddValueToVariable::CEffectAddValueToVariable()
    : TVariableWriterEffect({kOptionConstantOrVariable, kOptionVariable}, "Add {} to {}")
{
}

CEffectSubtractValueFromVariable::CEffectSubtractValueFromVariable()
    : TVariableWriterEffect({kOptionConstantOrVariable, kOptionVariable}, "Subtract {} from {}")
{
}

CEffectRandomizeVariableValue::CEffectRandomizeVariableValue()
    : TPendingEffect({kOptionVariable, kOptionConstantOrVariable, kOptionConstantOrVariable},
                     "Randomize {} between {} and {}")
{
}

CEffectChangeObjectiveCompleteState::CEffectChangeObjectiveCompleteState()
    : TPendingEffect({kOptionObjective, kOptionSwitch}, "Set {} Complete: {}")
{
}

CEffectChangeObjectiveActiveState::CEffectChangeObjectiveActiveState()
    : TPendingEffect({kOptionObjective, kOptionSwitch}, "Set {} Active: {}")
{
}

CEffectChangeObjectiveSecretState::CEffectChangeObjectiveSecretState()
    : TPendingEffect({kOptionObjective, kOptionSwitch}, "Set {} Secret: {}")
{
}

CEffectDisplayMessage::CEffectDisplayMessage()
    : TPendingEffect({kOptionText, kOptionConstantOrVariable}, "Display {} for {} seconds")
{
}

CEffectSetElementVisible::CEffectSetElementVisible()
    : TPendingEffect({kOptionGameElement, kOptionSwitch}, "Set {} Visible: {}")
{
}

CEffectSetElementsVisible::CEffectSetElementsVisible()
    : TPendingEffect({kOptionSwitch}, "Set all Game Elements Visible: {}")
{
}

CEffectMissionVictory::CEffectMissionVictory() : TPendingEffect({}, "Mission Success")
{
}

CEffectMissionDefeat::CEffectMissionDefeat() : TPendingEffect({}, "Mission Failure")
{
}

CEffectPlayEffect::CEffectPlayEffect() : TPendingEffect({kOptionSoundEffect}, "Play Effect {}")
{
}

CEffectStopMusic::CEffectStopMusic() : TPendingEffect({}, "Stop Music")
{
}

CEffectSetBackdrop::CEffectSetBackdrop() : TPendingEffect({kOptionBackdrop}, "Set Backdrop to {}")
{
}

CEffectFadeBackdrop::CEffectFadeBackdrop() : TPendingEffect({kOptionBackdrop}, "Fade Backdrop to {}")
{
}

CEffectAmbientLightColor::CEffectAmbientLightColor()
    : TPendingEffect({kOptionConstantOrVariable, kOptionConstantOrVariable, kOptionConstantOrVariable},
                     "Set Ambient Light to {}[RED], {}[GREEN], {}[BLUE]")
{
}

CEffectDirectionalLightColor::CEffectDirectionalLightColor()
    : TPendingEffect({kOptionConstantOrVariable, kOptionConstantOrVariable, kOptionConstantOrVariable},
                     "Set Directional Light to {}[RED], {}[GREEN], {}[BLUE]")
{
}

CEffectChangeLevelState::CEffectChangeLevelState()
    : TPendingEffect({kOptionLevel, kOptionLevelState}, "Change State of {} to {}")
{
}

CEffectChangePathState::CEffectChangePathState()
    : TPendingEffect({kOptionPath, kOptionPathState}, "Change State of {} to {}")
{
}

CEffectSetCampaignComponentAvailable::CEffectSetCampaignComponentAvailable()
    : TPendingEffect({kOptionComponent, kOptionSwitch}, "Set {} Available: {}")
{
}
