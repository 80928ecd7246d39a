/*
 * Sets the text of the effect whose Execute is empty.
 */
#include "Trigger/Effects.h"

CEffectNothing::CEffectNothing()
{
    m_Format = "Nothing";
}
