#include "Trigger/Effects.h"

CEffectNothing::CEffectNothing()
{
    m_Format = "Nothing";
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
