/*
 * Draws a dialog as a filled panel in a random colour, with a white outline while it has focus.
 * The constructor calls MakeParts, then Layout places the title bar and client frame and fills
 * both vertex buffers. SetSize and Grow let CDialog change the size first, because Layout reads
 * m_Width and m_Height. Draw takes the buffers as the last Layout left them.
 */
#include "Interface/Control/Dialog.h"
#include "Interface/Control/FactoryAccess.h"
#include "Interface/TitleBarDesc.h"
#include "Toolbox/RandGen.h"
#include "WireframePen.h"

#include <new>

namespace Corvath
{

// ORing the random number with 0xFF000000 sets the alpha byte, so the panel is opaque whatever
// colour comes up.
CWireframeDialog::CWireframeDialog(CInterface* interface, const SFrameDesc* desc, const float x,
                                   const float y, const float width, const float height)
    : CDialog(interface, desc, x, y, width, height), m_Pen(std::make_unique<CWireframePen>()),
      m_PanelColour(GlobalRandGen().Next() | 0xFF000000u)
{
    const STitleBarDesc titleBar;
    MakeParts(&titleBar);
    Layout();
}

CWireframeDialog::~CWireframeDialog() = default;

void CWireframeDialog::SetSize(const float width, const float height)
{
    CDialog::SetSize(width, height);
    Layout();
}

void CWireframeDialog::Grow(const float dw, const float dh)
{
    CDialog::Grow(dw, dh);
    Layout();
}

void CWireframeDialog::Layout()
{
    const float titleHeight = m_TitleBar != nullptr ? m_TitleBar->GetHeight() : 0.0f;
    if (m_TitleBar != nullptr)
    {
        // Coordinates start at the dialog's centre. With centred parts, a height of 10 and a title
        // of 2, the title sits at y = 4 and covers 3 to 5.
        m_TitleBar->SetPosition(0.0f, (m_Height - titleHeight) / 2.0f);
    }
    if (m_ClientFrame != nullptr)
    {
        // The client frame takes the rest: in the same example it is 8 high, centred at -1, and
        // covers -5 to 3.
        m_ClientFrame->SetSize(m_Width, m_Height - titleHeight);
        m_ClientFrame->SetPosition(0.0f, -titleHeight / 2.0f);
    }
    // The outline runs clockwise from the top-left corner, as the panel's strip does.
    const float hw = m_Width / 2.0f;
    const float hh = m_Height / 2.0f;
    const std::array<SColourVertex, 5> outline{{{-hw, hh, 0.0f, kWireWhite},
                                                {hw, hh, 0.0f, kWireWhite},
                                                {hw, -hh, 0.0f, kWireWhite},
                                                {-hw, -hh, 0.0f, kWireWhite},
                                                {-hw, hh, 0.0f, kWireWhite}}};
    m_Pen->Fill(m_Outline, outline);
    m_Pen->Fill(m_Panel, RectFill(m_Width, m_Height, m_PanelColour));
}

void CWireframeDialog::Draw(IGraphics& graphics)
{
    m_Pen->Begin(graphics);
    // The pen turns depth testing off, so draw order decides what shows: the panel goes first or
    // it would cover the outline.
    CWireframePen::Draw(graphics, m_Panel.Get(), kTriangleStrip, 2);
    if (m_Focused)
    {
        CWireframePen::Draw(graphics, m_Outline.Get(), kLineStrip, 4);
    }
}

IFrame* CreateWireframeDialog(CInterface* interface, IFrame* parent, const float x, const float y,
                              const float width, const float height, const SFrameDesc* desc)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    return PlaceInClientFrame(new (std::nothrow) CWireframeDialog(interface, desc, x, y, width, height),
                              parent);
}

} // namespace Corvath
