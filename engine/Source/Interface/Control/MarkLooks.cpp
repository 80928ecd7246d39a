/*
 * Draws the mark of a check box or radio button at the left end of the control, in wireframe or
 * with textures. Rebuild fills vertex buffers centred on the origin, and Draw shifts the world
 * matrix to put the square part at the left. Rebuild therefore has to run before the first Draw
 * and after each size change. The wireframe look also fixes the mark's colour in Rebuild, whereas
 * the textured look picks texture and colour by value in Draw.
 */
#include "MarkLooks.h"

#include "Graphics/Graphics.h"
#include "Interface/Frame.h"
#include "Interface/FrameDesc.h"

#include <algorithm>

namespace Corvath
{
namespace
{

float SideOf(const IFrame& control)
{
    return std::min(control.GetWidth(), control.GetHeight());
}

// The bottom point is repeated to close the line strip, giving four segments.
std::array<SColourVertex, 5> Diamond(float halfDiagonal, platform::gpu::Color colour)
{
    return {{{0.0f, -halfDiagonal, 0.0f, colour},
             {-halfDiagonal, 0.0f, 0.0f, colour},
             {0.0f, halfDiagonal, 0.0f, colour},
             {halfDiagonal, 0.0f, 0.0f, colour},
             {0.0f, -halfDiagonal, 0.0f, colour}}};
}

// The diamond as a triangle strip: bottom, left, right, top.
std::array<SColourVertex, 4> FilledDiamond(float halfDiagonal, platform::gpu::Color colour)
{
    return {{{0.0f, -halfDiagonal, 0.0f, colour},
             {-halfDiagonal, 0.0f, 0.0f, colour},
             {halfDiagonal, 0.0f, 0.0f, colour},
             {0.0f, halfDiagonal, 0.0f, colour}}};
}

// The mark textures and colours by value; none for a value other than 0, 1 and -1.
int MarkIndexOf(int32_t value)
{
    switch (value)
    {
    case 0:
        return 0;
    case 1:
        return 1;
    case -1:
        return 2;
    default:
        return -1;
    }
}

} // namespace

CWireframeMarkLook::CWireframeMarkLook(EMarkShape shape) : m_Shape(shape)
{
}

void CWireframeMarkLook::Rebuild(float width, float height, int32_t value)
{
    const float side = std::min(width, height);
    // The colour goes into the vertices, so a change between 1 and -1 shows after another Rebuild;
    // Draw tests only whether the value is zero.
    const platform::gpu::Color markColour = value == -1 ? kWireDimGreen : kWireGreen;
    m_Pen.Fill(m_FrameOutline, RectOutline(width, height, kWireWhite));
    if (m_Shape == EMarkShape::Square)
    {
        m_Pen.Fill(m_ShapeOutline, RectOutline(side, side, kWireWhite));
        // For a 100 by 20 control the side is 20 and the mark 16, leaving a margin of 2 all round.
        m_Pen.Fill(m_Mark, RectFill(0.8f * side, 0.8f * side, markColour));
    }
    else
    {
        m_Pen.Fill(m_ShapeOutline, Diamond(side / 2.0f, kWireWhite));
        m_Pen.Fill(m_Mark, FilledDiamond(0.8f * side / 2.0f, markColour));
    }
}

void CWireframeMarkLook::Draw(IGraphics& graphics, const IFrame& control, int32_t value) const
{
    const float width = control.GetWidth();
    // Moves the centred shape to the left end: at 100 by 20 the shift is 10 - 50 = -40, so the
    // shape covers -50 to -30.
    const float shift = SideOf(control) / 2.0f - width / 2.0f;
    graphics.PushWorldMatrix();
    graphics.TranslateWorldMatrix(shift, 0.0f, 0.0f);
    m_Pen.Begin(graphics);
    CWireframePen::Draw(graphics, m_ShapeOutline.Get(), kLineStrip, 4);
    if (value != 0)
    {
        CWireframePen::Draw(graphics, m_Mark.Get(), kTriangleStrip, 2);
    }
    graphics.PopWorldMatrix();
    if (control.IsFocused())
    {
        // The outline spans the whole control, so it is drawn after the shift has been popped.
        m_Pen.Begin(graphics);
        CWireframePen::Draw(graphics, m_FrameOutline.Get(), kLineStrip, 4);
    }
}

void CTexturedMarkLook::Rebuild(float width, float height)
{
    const float side = std::min(width, height);
    CTexturedPen::FillQuad(m_Background, width, height);
    CTexturedPen::FillQuad(m_MarkQuad, side, side);
}

uint32_t CTexturedMarkLook::StateOf(const IFrame& control, bool armed)
{
    return LookState(control.IsEnabled(), armed, control.IsHovered(), control.IsFocused());
}

void CTexturedMarkLook::Draw(IGraphics& graphics, const IFrame& control, bool armed, int32_t value)
{
    const uint32_t state = StateOf(control, armed);
    m_Pen.Draw(graphics, m_Background.Get(), m_Textures[state].Get(), m_Colours[state]);
    const int mark = MarkIndexOf(value);
    // A value such as 2 has no mark and leaves just the background.
    if (mark < 0)
    {
        return;
    }
    const auto index = static_cast<size_t>(mark);
    graphics.PushWorldMatrix();
    graphics.TranslateWorldMatrix(SideOf(control) / 2.0f - control.GetWidth() / 2.0f, 0.0f, 0.0f);
    // Colours 0 to 4 belong to the states and 5 to 7 to the marks, so value -1 has mark 2 and
    // colour 7. The 5 must match the size of m_Textures, which SetMarkColour uses.
    m_Pen.Draw(graphics, m_MarkQuad.Get(), m_MarkTextures[index].Get(), m_Colours[5 + index]);
    graphics.PopWorldMatrix();
}

void CTexturedMarkLook::SetColor(uint32_t colour)
{
    m_Colours.fill(colour);
}

void CTexturedMarkLook::SetMarkColour(const size_t mark, const uint32_t colour)
{
    if (mark < m_MarkTextures.size())
    {
        m_Colours[m_Textures.size() + mark] = colour;
    }
}

} // namespace Corvath
