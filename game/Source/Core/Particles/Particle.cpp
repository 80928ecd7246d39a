/*
 * Changes a particle's geometry only to an index its type has; otherwise the old one stays.
 */
#include "Core/Particles/Particle.h"

#include "Core/Particles/ParticleType.h"

void SParticle::SetGeometry(const int32_t index)
{
    if (type != nullptr && index >= 0 && index < type->GetGeometryCount())
    {
        geometry = index;
    }
}
