#pragma once

#include <memory>
#include <vector>

// One undoable step of an editor action.
class IEditorSubAction
{
public:
    virtual ~IEditorSubAction() = default;

    virtual void Undo() = 0;
    virtual void Redo() = 0;
};

// What one command of the author changed, as steps undone last to first and redone first to last.
class CEditorAction
{
public:
    void AddSubAction(std::unique_ptr<IEditorSubAction> subAction)
    {
        m_SubActions.push_back(std::move(subAction));
    }
    size_t GetSubActionCount() const { return m_SubActions.size(); }

    void Undo()
    {
        for (auto step = m_SubActions.rbegin(); step != m_SubActions.rend(); ++step)
        {
            (*step)->Undo();
        }
    }

    void Redo()
    {
        for (const auto& step : m_SubActions)
        {
            step->Redo();
        }
    }

private:
    std::vector<std::unique_ptr<IEditorSubAction>> m_SubActions;
};
