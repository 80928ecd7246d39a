#pragma once

#include "platform/gpu/Material.h"

namespace Corvath
{

// The fixed-function material colours as one record, exactly what the device takes. A new one is a light grey
// diffuse 0.8 with ambient 0.2, black specular and emissive (alpha 1) and power 0.
class CMaterialColor
{
public:
    CMaterialColor();
    CMaterialColor(const CMaterialColor&) = default;
    CMaterialColor& operator=(const CMaterialColor&) = default;
    virtual ~CMaterialColor() = default;

    platform::gpu::Material m_Record;
};

} // namespace Corvath
