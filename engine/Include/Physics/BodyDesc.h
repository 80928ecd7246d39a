#pragma once

#include "Math/Vector3.h"
#include "Physics/ShapeDesc.h"
#include "Toolbox/PtrArray.h"

namespace Corvath
{

// What the game fills from its object definitions to make a body.
struct SBodyDesc
{
    bool m_Dynamic = true;
    // Contacts with a body that is not solid are reported but not resolved.
    bool m_Solid = true;
    // Velocity damping per second.
    float m_Damping = 0.0f;
    Vector3 m_Position;
    Vector3 m_Velocity;
    float m_Angle = 0.0f;
    // z is the spin in radians per second.
    Vector3 m_AngularVelocity;
    // Not owned; null entries are skipped.
    PtrArray<SShapeDesc> m_Shapes;
    // The owner's value, usually its game object.
    void* m_UserValue = nullptr;
};

} // namespace Corvath
