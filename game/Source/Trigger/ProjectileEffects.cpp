/*
 * Changes the damage factor in the mission's settings, or ends the projectiles touching a region.
 * Both effects act at once on what Prepare resolved and keep no state of their own.
 */
#include "Trigger/ProjectileEffects.h"

#include "GameObject/MatterObject.h"
#include "GameRegion/GameRegion.h"
#include "Mission/Mission.h"
#include "Trigger/EffectGames.h"

#include "Physics/Body.h"

CEffectSetProjectileDamage::CEffectSetProjectileDamage()
    : TResolvingEffect({kOptionConstantOrVariable}, "Set Projectile Damage Multiplier to {}")
{
}

void CEffectSetProjectileDamage::Execute(IGameObject* /*target*/)
{
    if (CMission* const mission = AsMission(m_Game))
    {
        // The value replaces the factor and does not multiply it: 2 followed by 3 leaves 3.
        mission->GetSettings().m_ProjectileDamageFactor = ValueOfOption(0);
    }
}

CEffectRemoveProjectilesAt::CEffectRemoveProjectilesAt()
    : TResolvingEffect({kOptionRegion}, "Remove all Projectiles at {}")
{
}

void CEffectRemoveProjectilesAt::Execute(IGameObject* /*target*/)
{
    const CGameRegion* const region = GetResolved(0).region;
    if (region == nullptr || !region->HasContacts())
    {
        return;
    }
    // The list is read in place, without a copy, because projectiles are only told to end at their
    // next update and do not leave during the loop.
    for (const Corvath::CBody* const body : region->GetContacts())
    {
        // A body's value is the matter object it belongs to; other bodies have none.
        auto* const object = static_cast<IMatterObject*>(body->GetUserValue());
        if (object == nullptr || object->GetTypeTag() != kTagProjectile)
        {
            continue;
        }
        if (auto* const projectile = dynamic_cast<IMissionProjectile*>(object))
        {
            projectile->EndAtNextUpdate();
        }
    }
}
