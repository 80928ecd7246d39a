#include "Trigger/Effects.h"

CEffectNothing::CEffectNothing()
{
    m_Format = "Nothing";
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
