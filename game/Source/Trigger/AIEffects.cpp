/*
 * Trigger effects that change an object's AI script, its automatic activation or its active state.
 * Each takes its object from option 0 or the target, its new value from option 1, and does nothing
 * when no object is found.
 */
#include "Trigger/AIEffects.h"

#include "Core/Game.h"
#include "GameObject/MatterObject.h"
#include "Trigger/EffectGames.h"

CEffectSwapAI::CEffectSwapAI()
    : TResolvingEffect({kOptionObject, kOptionAI}, "Change AI Function of {} to {}")
{
}

void CEffectSwapAI::Execute(IGameObject* const target)
{
    if (IMatterObject* const object = AsPhysical(ObjectOr(0, target)))
    {
        object->SetAIScript(m_Options[1].m_String);
    }
}

CEffectSetAIActivation::CEffectSetAIActivation()
    : TResolvingEffect({kOptionObject, kOptionSwitch}, "Set {} AI Auto Activation: {}")
{
}

void CEffectSetAIActivation::Execute(IGameObject* const target)
{
    if (IGameObject* const object = ObjectOr(0, target))
    {
        object->SetAutoActivation(SwitchOf(1));
    }
}

CEffectSetActivateManualAI::CEffectSetActivateManualAI()
    : TResolvingEffect({kOptionObject, kOptionSwitch}, "Activate {}: {}")
{
}

void CEffectSetActivateManualAI::Execute(IGameObject* const target)
{
    IGameObject* const object = ObjectOr(0, target);
    // Automatic activation must be off first, or this effect passes the object by.
    if (object == nullptr || object->GetAutoActivation() || !object->IsAlive())
    {
        return;
    }
    IMatterObject* const physical = AsPhysical(object);
    if (physical == nullptr)
    {
        object->SetActive(SwitchOf(1));
        return;
    }
    // Must stay a named local: a temporary would be gone before SetActive runs.
    const CBodyOutOfWorld outside(m_Game, *physical);
    physical->SetActive(SwitchOf(1));
}
