/*
 * Shows messages and switches game elements through the mission that AsMission finds, so a
 * campaign or a missing game changes nothing. Each constructor lists its option kinds in the order
 * of the placeholders, and Execute reads the options by those same positions.
 */
#include "Trigger/ElementEffects.h"

#include "Mission/Mission.h"
#include "Trigger/EffectGames.h"

CEffectDisplayMessage::CEffectDisplayMessage()
    : TResolvingEffect({kOptionText, kOptionConstantOrVariable}, "Display {} for {} seconds")
{
}

void CEffectDisplayMessage::Execute(IGameObject* /*target*/)
{
    if (CMission* const mission = AsMission(m_Game))
    {
        // Option 1 may name a variable, so its value is asked for when the effect runs.
        mission->ShowMessage(m_Options[0].m_String, ValueOfOption(1));
    }
}

CEffectSetElementVisible::CEffectSetElementVisible()
    : TResolvingEffect({kOptionGameElement, kOptionSwitch}, "Set {} Visible: {}")
{
}

void CEffectSetElementVisible::Execute(IGameObject* /*target*/)
{
    SGameElement* const element = GetResolved(0).element;
    CMission* const mission = AsMission(m_Game);
    if (element != nullptr && mission != nullptr)
    {
        mission->SetElementVisible(*element, SwitchOf(1));
    }
}

CEffectSetElementsVisible::CEffectSetElementsVisible()
    : TResolvingEffect({kOptionSwitch}, "Set all Game Elements Visible: {}")
{
}

void CEffectSetElementsVisible::Execute(IGameObject* /*target*/)
{
    CMission* const mission = AsMission(m_Game);
    if (mission == nullptr)
    {
        return;
    }
    // The count is read again on each pass, and places without an element are skipped.
    for (int32_t i = 0; i < mission->GetElementCount(); ++i)
    {
        if (SGameElement* const element = mission->GetElement(i))
        {
            mission->SetElementVisible(*element, SwitchOf(0));
        }
    }
}
