#pragma once

#include "Core/States/CoreState.h"

#include <memory>

namespace Corvath
{
class CGameClock;
} // namespace Corvath

class CGame;

// What the editor states ask of the editor they host.
class IHostedEditor
{
public:
    virtual ~IHostedEditor() = default;
    // True when the editor is closed.
    virtual bool Update() = 0;
    virtual void Render(Corvath::IGraphics& graphics) = 0;
    // The game being edited, whose camera the core uses, and its clock.
    virtual CGame* GetGame() const = 0;
    virtual Corvath::CGameClock* GetGameClock() const = 0;
};

// A core state that hosts an editor: left when it is finished or the editor closes, drawn by the editor.
// The core's camera and clock queries find the edited game through its editor.
class CEditorHostingState : public ICoreState
{
public:
    bool Update() override;
    void Draw(Corvath::IGraphics& graphics) override;

    // Null after Leave.
    virtual IHostedEditor* GetEditor() const = 0;

protected:
    using ICoreState::ICoreState;
};

// The editor of a state the current state hosts, or null when it hosts none.
IHostedEditor* HostedEditorOf(const ICoreState* state);

// An editor alone as a core state.
class CEditorState : public CEditorHostingState
{
public:
    CEditorState(CCore* core, std::unique_ptr<IHostedEditor> editor);
    ~CEditorState() override;

    // Deletes the editor.
    void Leave() override;

    IHostedEditor* GetEditor() const override { return m_Editor.get(); }

private:
    std::unique_ptr<IHostedEditor> m_Editor;
};

// An editor as a core state beside a game it works on. The game is the state's to delete when it was
// handed over with the flag set, else it stays its giver's.
class CEditorWithGameState : public CEditorHostingState
{
public:
    CEditorWithGameState(CCore* core, CGame* game, std::unique_ptr<IHostedEditor> editor,
                         bool deleteGameOnLeave);
    ~CEditorWithGameState() override;

    // Deletes the editor, then the game when it is the state's.
    void Leave() override;

    IHostedEditor* GetEditor() const override { return m_Editor.get(); }
    // Null after Leave.
    CGame* GetGame() const { return m_Game; }
    bool DeletesGameOnLeave() const { return m_DeleteGameOnLeave; }

private:
    void Release();

    CGame* m_Game;
    std::unique_ptr<IHostedEditor> m_Editor;
    const bool m_DeleteGameOnLeave;
};
