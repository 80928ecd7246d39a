/*
 * Puts one of two stored copies of a trigger option's value back into the option for undo and
 * redo; building the step leaves the option as it is.
 */
#include "Trigger/TriggerOptionChange.h"

CEditorSubAction_ValueModifiable::CEditorSubAction_ValueModifiable(ITriggerPanel* panel,
                                                                   CTriggerOption& option,
                                                                   const CTriggerOption& before,
                                                                   const CTriggerOption& after)
    : m_Panel(panel), m_Option(option), m_Before(before), m_After(after)
{
}

void CEditorSubAction_ValueModifiable::Undo()
{
    Apply(m_Before);
}

void CEditorSubAction_ValueModifiable::Redo()
{
    Apply(m_After);
}

void CEditorSubAction_ValueModifiable::Apply(const CTriggerOption& value)
{
    m_Option = value;
    // The refresh comes after the assignment so that the panel rebuilds from the new value.
    if (m_Panel != nullptr)
    {
        m_Panel->RefreshPanel();
    }
}
