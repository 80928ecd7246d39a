/*
 * Puts both labels of a description back to their reset state.
 */
#include "Interface/LabelledDesc.h"

namespace Corvath
{

void SLabelledDesc::ResetLabels()
{
    m_Label.Reset();
    m_HighlightLabel.Reset();
}

} // namespace Corvath
