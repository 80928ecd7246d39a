/*
 * Returns a list element's description to value 0, empty text and unselected.
 */
#include "Interface/ListBoxDesc.h"

namespace Corvath
{

void SListElementDesc::Reset()
{
    SFrameDesc::Reset();
    m_Value = 0;
    m_ItemText.clear();
    m_Selected = 0;
}

} // namespace Corvath
