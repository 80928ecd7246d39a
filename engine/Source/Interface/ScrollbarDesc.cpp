/*
 * Resets scrollbar descriptions piece by piece, with the buttons and thumb each going through
 * their own Reset.
 */
#include "Interface/ScrollbarDesc.h"

namespace Corvath
{

void STexturedScrollbarButtonDesc::Reset()
{
    SFrameDesc::Reset();
    ResetLabels();
}

void STexturedScrollbarDesc::ResetParts()
{
    m_ForwardButton.Reset();
    m_BackButton.Reset();
    m_Thumb.Reset();
}

void STexturedScrollbarDesc::Reset()
{
    ResetParts();
    SFrameDesc::Reset();
}

} // namespace Corvath
