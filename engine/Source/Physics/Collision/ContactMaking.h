#pragma once

#include "Math/Vector3.h"

namespace Corvath
{

class CBody;
struct ContactPair;

// A world offset from a body's position, turned into the body's frame: R(-angle) offset.
Vector3 OffsetInBody(CBody& body, const Vector3& worldOffset);

struct ContactPoint
{
    Vector3 m_Point;
    Vector3 m_Normal;
    float m_Depth;
    Vector3 m_FirstAnchor;
    Vector3 m_SecondAnchor;
    bool m_Touching = true;
};

// Takes a contact from the pool, fills it and records it with the pair.
void AddContactPoint(ContactPair& pair, const ContactPoint& point);

} // namespace Corvath
