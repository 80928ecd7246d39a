#pragma once

#include "Graphics/Texture.h"
#include "Graphics/VertexBuffer.h"
#include "Interface/Control/TexturedPen.h"
#include "Interface/FrameDesc.h"
#include "Interface/GroupBoxDesc.h"
#include "Toolbox/CountedPtr.h"

#include <array>
#include <cstdint>

namespace Corvath
{

class IGraphics;

// A textured panel in nine pieces: a centre by state, four edges e wide and four e x e corners. The
// textures are the five state textures, then the eight edge pieces; one colour for each.
class CFramedPanel
{
public:
    static constexpr size_t kPieceCount = kControlStateCount + kEdgePieceCount;

    // Takes a reference to each texture; all colours white without a description.
    void SetTextures(const StateTextures& states, const EdgeTextures& edges);
    void SetColours(const PanelColours& colours) { m_Colours = colours; }
    void SetAllColours(uint32_t colour) { m_Colours.fill(colour); }
    // An index past the pieces is ignored.
    void SetColour(size_t piece, uint32_t colour)
    {
        if (piece < m_Colours.size())
        {
            m_Colours[piece] = colour;
        }
    }
    const PanelColours& GetColours() const { return m_Colours; }
    // What the pieces are drawn with; owners add their sampling options to it.
    CTexturedPen& GetPen() { return m_Pen; }

    // The quads for a w x h panel with edges e wide.
    void Build(float width, float height, float edge);
    // The centre, then the edges and corners.
    void Draw(IGraphics& graphics, uint32_t state);
    void DrawCentre(IGraphics& graphics, uint32_t state);
    void DrawEdges(IGraphics& graphics);

private:
    // Draws a quad moved to (x, y).
    void DrawPiece(IGraphics& graphics, IVertexBuffer* quad, size_t piece, float x, float y);

    CTexturedPen m_Pen;
    std::array<CountedPtr<ITexture>, kPieceCount> m_Textures;
    PanelColours m_Colours = WhiteColours<kPieceCount>();
    CountedPtr<IVertexBuffer> m_Centre;
    CountedPtr<IVertexBuffer> m_Side;
    CountedPtr<IVertexBuffer> m_TopBottom;
    CountedPtr<IVertexBuffer> m_Corner;
    float m_Width = 0.0f;
    float m_Height = 0.0f;
    float m_Edge = 0.0f;
};

} // namespace Corvath
