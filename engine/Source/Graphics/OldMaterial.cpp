/*
 * Sets the colour operation of stage 0 to 4 on construction.
 */
#include "Graphics/OldMaterial.h"

namespace Corvath
{

COldMaterial::COldMaterial()
{
    m_Stages[0].m_ColorOperation = 4;
}

} // namespace Corvath
