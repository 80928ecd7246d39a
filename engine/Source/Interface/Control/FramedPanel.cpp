/*
 * Draws a resizable panel from one centre and eight border pieces. Build makes four quads, which
 * the nine pieces share, and stores the sizes that DrawEdges uses to place them, so it must run
 * before drawing and again after a change of size. Textures and colours use one index: the control
 * states first, then the edge pieces.
 */
#include "FramedPanel.h"

#include "Graphics/Graphics.h"

namespace Corvath
{

void CFramedPanel::SetTextures(const StateTextures& states, const EdgeTextures& edges)
{
    for (size_t i = 0; i < kControlStateCount; ++i)
    {
        m_Textures[i] = CountedPtr<ITexture>::Share(states[i]);
    }
    // Edge textures go after the states, the same offset DrawEdges adds when it looks a piece up.
    for (size_t i = 0; i < kEdgePieceCount; ++i)
    {
        m_Textures[kControlStateCount + i] = CountedPtr<ITexture>::Share(edges[i]);
    }
}

void CFramedPanel::Build(const float width, const float height, const float edge)
{
    m_Width = width;
    m_Height = height;
    m_Edge = edge;
    // The edge is taken off twice, once for each side. A 10 x 6 panel with edge 1 gets a centre of
    // 8 x 4, sides of 1 x 4, a top and bottom of 8 x 1 and corners of 1 x 1.
    CTexturedPen::FillQuad(m_Centre, width - 2.0f * edge, height - 2.0f * edge);
    CTexturedPen::FillQuad(m_Side, edge, height - 2.0f * edge);
    CTexturedPen::FillQuad(m_TopBottom, width - 2.0f * edge, edge);
    CTexturedPen::FillQuad(m_Corner, edge, edge);
}

void CFramedPanel::DrawPiece(IGraphics& graphics, IVertexBuffer* quad, const size_t piece, const float x,
                             const float y)
{
    // A piece without a texture is skipped, so a panel can have only some of its edges.
    if (!m_Textures[piece])
    {
        return;
    }
    // The push and pop keep each piece's move from adding to the next one's.
    graphics.PushWorldMatrix();
    graphics.TranslateWorldMatrix(x, y, 0.0f);
    m_Pen.Draw(graphics, quad, m_Textures[piece].Get(), m_Colours[piece]);
    graphics.PopWorldMatrix();
}

void CFramedPanel::Draw(IGraphics& graphics, const uint32_t state)
{
    DrawCentre(graphics, state);
    DrawEdges(graphics);
}

void CFramedPanel::DrawCentre(IGraphics& graphics, const uint32_t state)
{
    // The state must be below kControlStateCount, as higher indices belong to the edge pieces. No
    // move is needed because the centre sits on the panel's origin.
    m_Pen.Draw(graphics, m_Centre.Get(), m_Textures[state].Get(), m_Colours[state]);
}

void CFramedPanel::DrawEdges(IGraphics& graphics)
{
    // These are the distances from the panel's middle to the middle of a border piece. For 10 x 6
    // with edge 1 they are 4.5 and 2.5, so the right side covers 4 to 5 and ends on the panel's
    // border.
    const float sideX = m_Width / 2.0f - m_Edge / 2.0f;
    const float sideY = m_Height / 2.0f - m_Edge / 2.0f;
    const auto piece = [](EEdgePiece edge) { return kControlStateCount + edge; };
    DrawPiece(graphics, m_Side.Get(), piece(EDGE_LEFT), -sideX, 0.0f);
    DrawPiece(graphics, m_Side.Get(), piece(EDGE_RIGHT), sideX, 0.0f);
    DrawPiece(graphics, m_TopBottom.Get(), piece(EDGE_TOP), 0.0f, sideY);
    DrawPiece(graphics, m_TopBottom.Get(), piece(EDGE_BOTTOM), 0.0f, -sideY);
    DrawPiece(graphics, m_Corner.Get(), piece(EDGE_TOP_LEFT), -sideX, sideY);
    DrawPiece(graphics, m_Corner.Get(), piece(EDGE_TOP_RIGHT), sideX, sideY);
    DrawPiece(graphics, m_Corner.Get(), piece(EDGE_BOTTOM_LEFT), -sideX, -sideY);
    DrawPiece(graphics, m_Corner.Get(), piece(EDGE_BOTTOM_RIGHT), sideX, -sideY);
}

} // namespace Corvath
