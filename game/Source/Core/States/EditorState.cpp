/*
 * Lets an editor run as a core state, with updating and drawing written once in a base class that
 * reaches the editor through GetEditor. Both concrete states free their editor in Leave; from then
 * on the base draws nothing and an update reports the state as done.
 */
#include "Core/States/EditorState.h"

#include "Core/Game.h"

#include <utility>

bool CEditorHostingState::Update()
{
    if (m_Done)
    {
        return true;
    }
    IHostedEditor* const editor = GetEditor();
    if (editor == nullptr || editor->Update())
    {
        // The flag has to be set as well as returned, because the state stack asks IsDone when it
        // decides whether to pop.
        m_Done = true;
    }
    return m_Done;
}

void CEditorHostingState::Draw(Corvath::IGraphics& graphics)
{
    if (IHostedEditor* const editor = GetEditor())
    {
        editor->Render(graphics);
    }
}

IHostedEditor* HostedEditorOf(const ICoreState* const state)
{
    // The cast gives null for a null state too, so callers may pass one.
    const auto* const host = dynamic_cast<const CEditorHostingState*>(state);
    return host != nullptr ? host->GetEditor() : nullptr;
}

CEditorState::CEditorState(CCore* core, std::unique_ptr<IHostedEditor> editor)
    : CEditorHostingState(core, CORE_STATE_EDITOR), m_Editor(std::move(editor))
{
}

CEditorState::~CEditorState() = default;

void CEditorState::Leave()
{
    m_Editor.reset();
}

CEditorWithGameState::CEditorWithGameState(CCore* core, CGame* const game,
                                           std::unique_ptr<IHostedEditor> editor,
                                           const bool deleteGameOnLeave)
    : CEditorHostingState(core, CORE_STATE_EDITOR_WITH_GAME), m_Game(game), m_Editor(std::move(editor)),
      m_DeleteGameOnLeave(deleteGameOnLeave)
{
}

CEditorWithGameState::~CEditorWithGameState()
{
    // Covers a state that is deleted without Leave. After Leave both pointers are null, so
    // releasing again does nothing.
    Release();
}

void CEditorWithGameState::Leave()
{
    Release();
}

// The editor first: it works on the game.
void CEditorWithGameState::Release()
{
    m_Editor.reset();
    if (m_DeleteGameOnLeave)
    {
        delete m_Game;
    }
    m_Game = nullptr;
}
