#pragma once

#include "Core/CoreState.h"

#include <memory>

namespace Corvath
{
class CGameClock;
} // namespace Corvath

class CGame;

// What the editor state asks of the editor it hosts.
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

// An editor as a core state: left when it is finished or the editor closes.
class CEditorState : public ICoreState
{
public:
    CEditorState(CCore* core, std::unique_ptr<IHostedEditor> editor);
    ~CEditorState() override;

    // Deletes the editor.
    void Leave() override;
    bool Update() override;
    void Draw(Corvath::IGraphics& graphics) override;

    // Null after Leave.
    IHostedEditor* GetEditor() const { return m_Editor.get(); }

private:
    std::unique_ptr<IHostedEditor> m_Editor;
};
