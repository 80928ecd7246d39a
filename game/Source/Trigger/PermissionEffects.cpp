/*
 * Writes an effect's switch into the one mission flag that its class passes as a template
 * argument. All six classes share the single Execute and differ only in that flag and their text.
 */
#include "Trigger/PermissionEffects.h"

#include "Mission/Mission.h"
#include "Trigger/EffectGames.h"

template <typename Self, bool SMissionSettings::*Flag>
void TPermissionEffect<Self, Flag>::Execute(IGameObject* /*target*/)
{
    // The constructors below belong in this file: they instantiate Execute, whose body other files
    // do not see.
    if (CMission* const mission = AsMission(this->m_Game))
    {
        mission->GetSettings().*Flag = this->SwitchOf(0);
    }
}

CEffectAllowPlayersToMove::CEffectAllowPlayersToMove() : TPermissionEffect("Allow Players to Move: {}")
{
}

CEffectAllowPlayersToTurn::CEffectAllowPlayersToTurn() : TPermissionEffect("Allow Players to Turn: {}")
{
}

CEffectAllowPlayersToGravity::CEffectAllowPlayersToGravity()
    : TPermissionEffect("Allow Players to use Gravity Beam: {}")
{
}

CEffectAllowPlayersToAbility::CEffectAllowPlayersToAbility()
    : TPermissionEffect("Allow Players to use Abilities: {}")
{
}

CEffectAllowPlayersToAttack::CEffectAllowPlayersToAttack() : TPermissionEffect("Allow Players to Attack: {}")
{
}

CEffectAllowPlayersToAxialUpdate::CEffectAllowPlayersToAxialUpdate()
    : TPermissionEffect("Allow Players to Axial Update: {}")
{
}
