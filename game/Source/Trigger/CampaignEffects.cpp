/*
 * Trigger effects that change the state of a campaign level or path, or whether a component is on
 * offer. The thing to change is resolved from option 0 and the new value comes from option 1.
 */
#include "Trigger/CampaignEffects.h"

#include "Campaign/Campaign.h"
#include "Campaign/CampaignLevel.h"
#include "Campaign/CampaignPath.h"
#include "Component/Component.h"

CEffectChangeLevelState::CEffectChangeLevelState()
    : TResolvingEffect({kOptionLevel, kOptionLevelState}, "Change State of {} to {}")
{
}

void CEffectChangeLevelState::Execute(IGameObject* /*target*/)
{
    if (SCampaignLevel* const level = GetResolved(0).level)
    {
        level->SetState(static_cast<uint32_t>(m_Options[1].m_Level));
    }
}

CEffectChangePathState::CEffectChangePathState()
    : TResolvingEffect({kOptionPath, kOptionPathState}, "Change State of {} to {}")
{
}

void CEffectChangePathState::Execute(IGameObject* /*target*/)
{
    if (SCampaignPath* const path = GetResolved(0).path)
    {
        path->SetState(static_cast<uint32_t>(m_Options[1].m_Path));
    }
}

CEffectSetCampaignComponentAvailable::CEffectSetCampaignComponentAvailable()
    : TResolvingEffect({kOptionComponent, kOptionSwitch}, "Set {} Available: {}")
{
}

void CEffectSetCampaignComponentAvailable::Execute(IGameObject* /*target*/)
{
    CComponent* const component = GetResolved(0).component;
    if (component == nullptr)
    {
        return;
    }
    // The flag is set on the definition even when no campaign is found. It has to be set before
    // the refresh, or the shop lists would be rebuilt from the old value.
    component->GetDesc().m_Available = SwitchOf(1);
    if (CCampaign* const campaign = FindCampaign(m_Game))
    {
        campaign->RefreshShopLists();
    }
}
