#pragma once

#include "Interface/FrameDesc.h"
#include "Interface/GuiCodes.h"

namespace Corvath
{

// A container's description: where its children's origin lies and how far their content is moved.
struct SContainerDesc : SFrameDesc
{
    SContainerDesc() { m_Kind = kContainerCode; }

    uint32_t m_ChildOrigin = 0; // an anchor code, see EAnchor
    float m_ChildOffsetX = 0.0f;
    float m_ChildOffsetY = 0.0f;
};

} // namespace Corvath
