#pragma once

#include "Interface/ControlCodes.h"
#include "Interface/FrameDesc.h"

namespace Corvath
{

// The order of the eight edge pieces of a framed panel.
enum EEdgePiece : uint32_t
{
    EDGE_TOP_LEFT = 0,
    EDGE_TOP_RIGHT = 1,
    EDGE_BOTTOM_LEFT = 2,
    EDGE_BOTTOM_RIGHT = 3,
    EDGE_TOP = 4,
    EDGE_BOTTOM = 5,
    EDGE_LEFT = 6,
    EDGE_RIGHT = 7,
};
constexpr size_t kEdgePieceCount = 8;

using EdgeTextures = std::array<ITexture*, kEdgePieceCount>;
// The centre's five state colours, then one per edge piece.
using PanelColours = std::array<uint32_t, kControlStateCount + kEdgePieceCount>;

// A group box: the base textures are the centre's.
struct SGroupBoxDesc : SFrameDesc
{
    SGroupBoxDesc() { m_Kind = kGroupBoxCode; }

    EdgeTextures m_EdgeTextures{};
    PanelColours m_Colours = WhiteColours<kControlStateCount + kEdgePieceCount>();
    // The width of the frame around the content.
    float m_Edge = 1.0f;
};

} // namespace Corvath
