/*
 * Starts a material colour with light grey diffuse, dark grey ambient, black specular and
 * emissive, and zero power.
 */
#include "Graphics/MaterialColor.h"

namespace Corvath
{

CMaterialColor::CMaterialColor()
{
    m_Record.diffuse = {0.8f, 0.8f, 0.8f, 1.0f};
    m_Record.ambient = {0.2f, 0.2f, 0.2f, 1.0f};
    m_Record.specular = {0.0f, 0.0f, 0.0f, 1.0f};
    m_Record.emissive = {0.0f, 0.0f, 0.0f, 1.0f};
    m_Record.power = 0.0f;
}

} // namespace Corvath
