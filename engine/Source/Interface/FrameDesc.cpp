/*
 * Returns a description to its defaults but keeps its m_Kind.
 */
#include "Interface/FrameDesc.h"

namespace Corvath
{

void SFrameDesc::Reset()
{
    const uint32_t kind = m_Kind;
    *this = SFrameDesc();
    m_Kind = kind;
}

} // namespace Corvath
