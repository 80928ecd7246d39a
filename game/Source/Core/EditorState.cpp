/*
 * Runs a hosted editor as a core state: Update forwards to it until it closes, m_Done then keeps
 * that result, and Leave deletes it.
 */
#include "Core/EditorState.h"

#include <utility>

CEditorState::CEditorState(CCore* core, std::unique_ptr<IHostedEditor> editor)
    : ICoreState(core, CORE_STATE_EDITOR), m_Editor(std::move(editor))
{
}

CEditorState::~CEditorState() = default;

void CEditorState::Leave()
{
    m_Editor.reset();
}

bool CEditorState::Update()
{
    if (m_Done)
    {
        return true;
    }
    // A missing editor counts as closed, so an Update after Leave returns true.
    if (m_Editor == nullptr || m_Editor->Update())
    {
        m_Done = true;
    }
    return m_Done;
}

void CEditorState::Draw(Corvath::IGraphics& graphics)
{
    if (m_Editor != nullptr)
    {
        m_Editor->Render(graphics);
    }
}
