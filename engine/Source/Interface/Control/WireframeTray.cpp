/*
 * Draws a tray as a panel in a random colour, outlined while it has focus, with a title bar and a
 * container for its content. The constructor builds both parts and routes clicks and drags on the
 * bar to the CTray handlers. Update refills the buffers after the base class has run, so a changed
 * size shows without resize overrides.
 */
#include "Interface/Control/FactoryAccess.h"
#include "Interface/Control/TitleBar.h"
#include "Interface/Control/Tray.h"
#include "Interface/GuiCodes.h"
#include "Interface/TitleBarDesc.h"
#include "Toolbox/RandGen.h"
#include "WireframePen.h"

#include <new>

namespace Corvath
{

CWireframeTray::CWireframeTray(CInterface* interface, const SFrameDesc* desc, const float x, const float y,
                               const float width, const float height)
    : CTray(interface, desc, x, y, width, height), m_Pen(std::make_unique<CWireframePen>()),
      m_PanelColour(GlobalRandGen().Next() | 0xFF000000u)
{
    STitleBarDesc titleBar;
    // The tray's side travels in the description; CreateWireframeTitleBar applies it after adding
    // the bar to this tray.
    titleBar.m_Side = GetSide();
    m_TitleBar = CreateWireframeTitleBar(interface, this, 0.0f, 0.0f, 0.0f, 0.0f, &titleBar);
    if (m_TitleBar != nullptr)
    {
        // The tray is passed as the user pointer, since the event itself starts at the title bar.
        m_TitleBar->AddHandler(kPointerCode, POINTER_CLICKED, &CTray::OnHandleClick, this);
        m_TitleBar->AddHandler(kPointerCode, POINTER_DRAGGING, &CTray::OnHandleDrag, this);
    }
    // One unit is left free at the top: a tray 6 high gets a container 5 high, centred at -0.5,
    // which covers -3 to 2.
    m_ClientFrame = CreateInSlot(interface, SLOT_CONTAINER, this, 0.0f, -0.5f, width, height - 1.0f, nullptr);
    if (m_ClientFrame != nullptr)
    {
        // Focus searches look through the container at its children and do not stop at the
        // container itself.
        m_ClientFrame->SetFocusMode(FOCUS_CHILDREN);
    }
    Rebuild();
}

CWireframeTray::~CWireframeTray() = default;

void CWireframeTray::Update()
{
    CTray::Update();
    Rebuild();
}

void CWireframeTray::Rebuild()
{
    m_Pen->Fill(m_Outline, RectOutline(m_Width, m_Height, kWireWhite));
    m_Pen->Fill(m_Panel, RectFill(m_Width, m_Height, m_PanelColour));
}

void CWireframeTray::Draw(IGraphics& graphics)
{
    m_Pen->Begin(graphics);
    CWireframePen::Draw(graphics, m_Panel.Get(), kTriangleStrip, 2);
    if (m_Focused)
    {
        CWireframePen::Draw(graphics, m_Outline.Get(), kLineStrip, 4);
    }
}

IFrame* CreateWireframeTray(CInterface* interface, IFrame* parent, const float x, const float y,
                            const float width, const float height, const SFrameDesc* desc)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    auto* const tray = new (std::nothrow) CWireframeTray(interface, desc, x, y, width, height);
    if (tray != nullptr && parent != nullptr)
    {
        parent->AddChild(tray);
    }
    return tray;
}

} // namespace Corvath
