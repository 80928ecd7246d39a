#pragma once

#include "platform/gpu/Light.h"

namespace Corvath
{

// One fixed-function light. Its record is exactly what the device takes; a new light is a white point light
// at the origin with range 1, attenuation (0, 1, 0) and spot cone angles pi/4 and pi/2.
class CLight
{
public:
    CLight();
    CLight(const CLight&) = default;
    CLight& operator=(const CLight&) = default;
    virtual ~CLight() = default;

    void CopyFrom(const CLight& other) { m_Record = other.m_Record; }

    platform::gpu::Light m_Record;
};

} // namespace Corvath
