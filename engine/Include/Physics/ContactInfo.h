#pragma once

#include "Math/Vector3.h"

namespace Corvath
{

class CBody;

// One contact as the game reads it: the two bodies, the world point, and the impulse the step's solve put
// on the second body there, its normal and friction parts together in the plane (the first body takes
// the opposite).
struct SContactInfo
{
    CBody* m_FirstBody = nullptr;
    CBody* m_SecondBody = nullptr;
    Vector3 m_Point;
    Vector3 m_Impulse;
};

} // namespace Corvath
