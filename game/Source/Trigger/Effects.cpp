#include "Trigger/Effects.h"

CEffectNothing::CEffectNothing()
{
    m_Format = "Nothing";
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
