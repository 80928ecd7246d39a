/*
 * Draws a progress bar in three layers: the panel's centre, a fill piece sized by the value, and
 * the panel's edges on top. Changes to value, size, edge or fill direction rebuild the geometry at
 * once, since the fill quad's size depends on all of them. The quad holds just the size of the
 * fill; its position is worked out again in Draw from the same rectangle.
 */
#include "FramedPanel.h"
#include "Graphics/Graphics.h"
#include "Interface/Control/FactoryAccess.h"
#include "Interface/Control/ProgressBar.h"
#include "Interface/Control/TexturedPen.h"
#include "Interface/ControlCodes.h"
#include "Interface/ProgressBarDesc.h"

#include <algorithm>
#include <new>

namespace Corvath
{

CTexturedProgressBar::CTexturedProgressBar(CInterface* interface, const SFrameDesc* desc, const float x,
                                           const float y, const float width, const float height)
    : CProgressBar(interface, desc, x, y, width, height), m_Panel(std::make_unique<CFramedPanel>()),
      m_Pen(std::make_unique<CTexturedPen>())
{
    m_Panel->GetPen().ClampTextures();
    m_Pen->ClampTextures();
    if (desc != nullptr && desc->m_Kind == kProgressBarCode)
    {
        const auto* const barDesc = static_cast<const SProgressBarDesc*>(desc);
        EdgeTextures edges{};
        // The edge textures come first among the description's piece textures, so the leading ones
        // go to the panel and the fill piece is fetched by its own index.
        std::copy_n(barDesc->m_PieceTextures.begin(), kEdgePieceCount, edges.begin());
        m_Panel->SetTextures(barDesc->m_Textures, edges);
        PanelColours colours{};
        std::copy_n(barDesc->m_Colours.begin(), colours.size(), colours.begin());
        m_Panel->SetColours(colours);
        m_FillTexture = CountedPtr<ITexture>::Share(barDesc->m_PieceTextures[SProgressBarDesc::kFillPiece]);
        // The colour array holds the state colours first and the piece colours after them, hence
        // the offset by the state count.
        m_FillColour = barDesc->m_Colours[kControlStateCount + SProgressBarDesc::kFillPiece];
    }
    Rebuild();
}

CTexturedProgressBar::~CTexturedProgressBar() = default;

void CTexturedProgressBar::SetValue(const float value)
{
    CProgressBar::SetValue(value);
    Rebuild();
}

void CTexturedProgressBar::SetEdge(const float edge)
{
    m_Edge = edge;
    Rebuild();
}

void CTexturedProgressBar::SetFillFromStart(const bool fromStart)
{
    m_FillFromStart = fromStart;
    Rebuild();
}

void CTexturedProgressBar::SetAlongX(const bool alongX)
{
    m_AlongX = alongX;
    Rebuild();
}

void CTexturedProgressBar::SetSize(const float width, const float height)
{
    CProgressBar::SetSize(width, height);
    Rebuild();
}

void CTexturedProgressBar::Grow(const float dw, const float dh)
{
    CProgressBar::Grow(dw, dh);
    Rebuild();
}

void CTexturedProgressBar::ClearColors()
{
    // Zero clears the alpha as well, and the pen multiplies the texture's alpha by it.
    m_Panel->SetAllColours(0);
    m_FillColour = 0;
}

void CTexturedProgressBar::SetPartColor(const size_t part, const uint32_t colour)
{
    m_Panel->SetColour(part, colour);
}

uint32_t CTexturedProgressBar::GetPartColor(const size_t part) const
{
    const PanelColours& colours = m_Panel->GetColours();
    // An index past the end gives 0, which cannot be told apart from a part whose colour is 0.
    return part < colours.size() ? colours[part] : 0u;
}

// Starts from the whole area inside the edges and moves one side according to the value. With
// width 200, edge 10 and value 0.25, the inside runs from -90 to 90; filling from the start gives
// -90 to -45, and from the other end 45 to 90. Along y the start is the top, so with height 40 the
// fill covers 5 to 10, or -10 to -5 from the other end.
SFrameRect CTexturedProgressBar::GetFillRect() const
{
    const float right = m_Width / 2.0f - m_Edge;
    const float top = m_Height / 2.0f - m_Edge;
    SFrameRect fill{-right, -top, right, top};
    if (m_AlongX && m_FillFromStart)
    {
        fill.m_Right = 2.0f * right * m_Value - right;
    }
    else if (m_AlongX)
    {
        fill.m_Left = right - 2.0f * right * m_Value;
    }
    else if (m_FillFromStart)
    {
        fill.m_Bottom = top - 2.0f * top * m_Value;
    }
    else
    {
        fill.m_Top = 2.0f * top * m_Value - top;
    }
    return fill;
}

void CTexturedProgressBar::Rebuild()
{
    m_Panel->Build(m_Width, m_Height, m_Edge);
    const SFrameRect fill = GetFillRect();
    // FillQuad centres the quad on the origin, so just the width and height of the rectangle
    // matter here.
    CTexturedPen::FillQuad(m_Fill, fill.m_Right - fill.m_Left, fill.m_Top - fill.m_Bottom);
}

void CTexturedProgressBar::Draw(IGraphics& graphics)
{
    const uint32_t state = LookState(m_Enabled, false, m_Hovered, m_Focused);
    // The background first, then the fill over it, then the frame around both.
    m_Panel->DrawCentre(graphics, state);
    if (m_FillTexture)
    {
        const SFrameRect fill = GetFillRect();
        graphics.PushWorldMatrix();
        // Moves the centred quad to the middle of the fill rectangle. A fill from -90 to -45 is
        // shifted by -67.5 in x.
        graphics.TranslateWorldMatrix((fill.m_Left + fill.m_Right) / 2.0f,
                                      (fill.m_Bottom + fill.m_Top) / 2.0f, 0.0f);
        m_Pen->Draw(graphics, m_Fill.Get(), m_FillTexture.Get(), m_FillColour);
        graphics.PopWorldMatrix();
    }
    m_Panel->DrawEdges(graphics);
}

IFrame* CreateTexturedProgressBar(CInterface* interface, IFrame* parent, const float x, const float y,
                                  const float width, const float height, const SFrameDesc* desc)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    return PlaceInClientFrame(new (std::nothrow) CTexturedProgressBar(interface, desc, x, y, width, height),
                              parent);
}

} // namespace Corvath
