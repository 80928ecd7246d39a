/*
 * Gives a new light its defaults: a white point light of range 1 at the origin, with +Z as its
 * direction.
 */
#include "Graphics/Light.h"

namespace Corvath
{

CLight::CLight()
{
    m_Record.type = platform::gpu::LightPoint;
    m_Record.diffuse = platform::gpu::ColorValue{1.0f, 1.0f, 1.0f, 1.0f};
    m_Record.specular = platform::gpu::ColorValue{};
    m_Record.ambient = platform::gpu::ColorValue{};
    m_Record.position = platform::gpu::Vector3{0.0f, 0.0f, 0.0f};
    m_Record.direction = platform::gpu::Vector3{0.0f, 0.0f, 1.0f};
    m_Record.range = 1.0f;
    m_Record.falloff = 1.0f;
    m_Record.attenuation0 = 0.0f;
    m_Record.attenuation1 = 1.0f;
    m_Record.attenuation2 = 0.0f;
    // These are pi/4 and pi/2 in radians, 45 and 90 degrees.
    m_Record.theta = 0.7853982f;
    m_Record.phi = 1.5707964f;
}

} // namespace Corvath
