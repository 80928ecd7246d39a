#pragma once

#include "Core/ColouredVertex.h"

#include "Graphics/OldMaterial.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Corvath
{
class IGraphics;
class IVertexType;
} // namespace Corvath

// The editor's grid over a segment: a line every eighth of a tile along both axes. Tile lines show in
// yellow and the lines between them in white, each fading out as the camera zooms out past what its
// place in the grid is worth; the segment's outer edges are opaque red.
class CMapGrid
{
public:
    static constexpr uint32_t kEdgeColour = 0xFFFF0000u;
    static constexpr int32_t kLinesPerTile = 8;

    CMapGrid();
    CMapGrid(const CMapGrid&) = delete;
    CMapGrid& operator=(const CMapGrid&) = delete;
    ~CMapGrid();

    // Lines for a segment of that size with its top-left tile at (x, y), in the segment's own frame.
    void Rebuild(int32_t x, int32_t y, uint32_t width, uint32_t height);
    // Colours the lines for the zoom (the camera's distance); nothing when that zoom is coloured already.
    void Colour(float zoom);
    void Draw(Corvath::IGraphics& graphics);

    // The lines parallel to the y axis first, left to right, then those parallel to x, top to bottom.
    const std::vector<SColouredVertex>& GetVertices() const { return m_Vertices; }
    // How often the lines were coloured since the last rebuild.
    int32_t GetColourings() const { return m_Colourings; }

    // The fade of a line worth that weight seen from that zoom: 1 near, 0 far.
    static float LineFade(float weight, float zoom);

private:
    struct SLine
    {
        float m_Weight = 0.0f;
        bool m_OnTile = false;
        bool m_Edge = false;
    };

    // Line i of the count along an axis whose first tile is at the tile coordinate.
    static SLine DescribeLine(int64_t i, int64_t count, int32_t firstTile);

    std::vector<SColouredVertex> m_Vertices;
    std::vector<SLine> m_Lines; // one per pair of vertices
    std::optional<float> m_ColouredZoom;
    int32_t m_Colourings = 0;
    Corvath::COldMaterial m_Material;
    Corvath::IVertexType* m_VertexType = nullptr;
};
