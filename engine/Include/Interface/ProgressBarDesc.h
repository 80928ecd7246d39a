#pragma once

#include "Interface/GroupBoxDesc.h"

namespace Corvath
{

// A progress bar: the base textures are the centre's; after the eight edge pieces comes the fill.
struct SProgressBarDesc : SFrameDesc
{
    SProgressBarDesc() { m_Kind = kProgressBarCode; }

    static constexpr size_t kFillPiece = kEdgePieceCount;

    std::array<ITexture*, kEdgePieceCount + 1> m_PieceTextures{};
    // The five state colours, then one per edge piece and the fill's.
    std::array<uint32_t, kControlStateCount + kEdgePieceCount + 1> m_Colours =
        WhiteColours<kControlStateCount + kEdgePieceCount + 1>();
};

} // namespace Corvath
