#pragma once

#include "Editor/EditorAction.h"
#include "Trigger/TriggerOption.h"

// The triggers view of an editor, rebuilt after a change to a trigger.
class ITriggerPanel
{
public:
    virtual ~ITriggerPanel() = default;

    virtual void RefreshPanel() = 0;
};

// An undoable change of one trigger option: undo puts the value before back, redo the value after, and
// either refreshes the editor's triggers view.
class CEditorSubAction_ValueModifiable : public IEditorSubAction
{
public:
    // The option must outlive the step; the panel may be null.
    CEditorSubAction_ValueModifiable(ITriggerPanel* panel, CTriggerOption& option,
                                     const CTriggerOption& before, const CTriggerOption& after);

    void Undo() override;
    void Redo() override;

private:
    void Apply(const CTriggerOption& value);

    ITriggerPanel* const m_Panel;
    CTriggerOption& m_Option;
    const CTriggerOption m_Before;
    const CTriggerOption m_After;
};
