/*
 * Changes an object's ghost mask from a trigger's options. Each effect finds its object through
 * ObjectOr and does nothing when that gives null.
 */
#include "Trigger/GhostEffects.h"

#include "GameObject/GameObject.h"

CEffectChangeEntityGhost::CEffectChangeEntityGhost()
    : TResolvingEffect({kOptionObject, kOptionGhost}, "Set {}'s Ghost to {}")
{
}

void CEffectChangeEntityGhost::Execute(IGameObject* const target)
{
    if (IGameObject* const object = ObjectOr(0, target))
    {
        object->SetGhost(m_Options[1].m_Id);
    }
}

CEffectAddEntityGhost::CEffectAddEntityGhost()
    : TResolvingEffect({kOptionGhost, kOptionObject}, "Add {} to {}'s Ghost")
{
}

void CEffectAddEntityGhost::Execute(IGameObject* const target)
{
    if (IGameObject* const object = ObjectOr(1, target))
    {
        // The constructor lists the ghost first and the object second, the reverse of the Change
        // effect, so the indices swap too. A value of 3 sets bit 2, which is 4 in the mask.
        object->AddGhost(static_cast<int32_t>(m_Options[0].m_Id));
    }
}

CEffectSubtractEntityGhost::CEffectSubtractEntityGhost()
    : TResolvingEffect({kOptionGhost, kOptionObject}, "Subtract {} from {}'s Ghost")
{
}

void CEffectSubtractEntityGhost::Execute(IGameObject* const target)
{
    if (IGameObject* const object = ObjectOr(1, target))
    {
        object->SubtractGhost(static_cast<int32_t>(m_Options[0].m_Id));
    }
}
