#pragma once

#include "Graphics/VertexBuffer.h"
#include "Interface/Window.h"
#include "Toolbox/CountedPtr.h"

#include <cstdint>
#include <memory>

namespace Corvath
{

class CWireframePen;

// The sub-code of 'dial': the dialog was opened.
constexpr uint32_t kDialogOpened = 0;

// A window with a title bar across its top and a client area below it. Dragging the title bar moves a
// movable dialog.
class CDialog : public IWindow
{
public:
    // Modal when a dialog description says so.
    CDialog(CInterface* interface, const SFrameDesc* desc, float x, float y, float width, float height);

    // The title bar takes the new size, the dialog grows or shrinks by the title bar's change and the
    // client stays directly below the title bar.
    void SetTitleBarSize(float width, float height) override;
    virtual void SetModal(bool modal);
    // Nothing here; textured dialogs have an edge.
    virtual void SetEdge(float edge);
    virtual float GetEdge() const;

    // Adds the dialog to the parent (a modal one is refused when the parent has a modal child already);
    // once it has a parent it is focused and raises 'dial' 0. Nothing without a parent.
    static void Open(IFrame* parent, CDialog* dialog);

protected:
    // Makes the title bar and the client through the factory and hooks the title drag.
    void MakeParts(const SFrameDesc* titleBarDesc);

    float m_Edge = 0.0f;
};

// Places a window's title bar and client after the title bar was resized: the window keeps its width and
// takes the client's height plus the title bar's, the client lies directly below the title bar.
void StackClientBelowTitleBar(IFrame& window, IFrame* titleBar, IFrame* client, float width, float height);

// A flat panel in a random opaque colour; a white outline while it is on the focus chain.
class CWireframeDialog : public CDialog
{
public:
    CWireframeDialog(CInterface* interface, const SFrameDesc* desc, float x, float y, float width,
                     float height);
    ~CWireframeDialog() override;

    void SetSize(float width, float height) override;
    void Grow(float dw, float dh) override;
    void Draw(IGraphics& graphics) override;

    uint32_t GetPanelColour() const { return m_PanelColour; }

private:
    void Layout();

    std::unique_ptr<CWireframePen> m_Pen;
    CountedPtr<IVertexBuffer> m_Outline;
    CountedPtr<IVertexBuffer> m_Panel;
    uint32_t m_PanelColour;
};

class CFramedPanel;

// A nine-piece textured frame whose centre follows the dialog's state; the client fills the inside of the
// edges. Without a description nothing is drawn.
class CTexturedDialog : public CDialog
{
public:
    static constexpr float kDefaultEdge = 0.25f;

    CTexturedDialog(CInterface* interface, const SFrameDesc* desc, float x, float y, float width,
                    float height);
    ~CTexturedDialog() override;

    void SetSize(float width, float height) override;
    void Grow(float dw, float dh) override;
    // Stores the width and rebuilds.
    void SetEdge(float edge) override;
    void Draw(IGraphics& graphics) override;
    virtual void Rebuild();
    // Every one of the thirteen colours.
    void SetColor(uint32_t colour);
    // All thirteen, then the normal, focused and hovered backgrounds back to white.
    void SetTint(uint32_t colour);

private:
    std::unique_ptr<CFramedPanel> m_Panel;
};

// The default creator of the dialog slot, and the textured one.
IFrame* CreateWireframeDialog(CInterface* interface, IFrame* parent, float x, float y, float width,
                              float height, const SFrameDesc* desc);
IFrame* CreateTexturedDialog(CInterface* interface, IFrame* parent, float x, float y, float width,
                             float height, const SFrameDesc* desc);

} // namespace Corvath
