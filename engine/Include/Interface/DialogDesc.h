#pragma once

#include "Interface/GroupBoxDesc.h"
#include "Interface/TitleBarDesc.h"

namespace Corvath
{

// A dialog: the base textures are the centre's, the title-bar record goes to a textured dialog's title bar.
struct SDialogDesc : SFrameDesc
{
    SDialogDesc() { m_Kind = kDialogCode; }

    uint8_t m_Modal = 0;
    STexturedTitleBarDesc m_TitleBar;
    EdgeTextures m_EdgeTextures{};
    PanelColours m_Colours = WhiteColours<kControlStateCount + kEdgePieceCount>();
};

} // namespace Corvath
