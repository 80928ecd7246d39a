#pragma once

#include "Physics/ContactInfo.h"

#include <cstdint>

namespace Corvath
{

class CBody;
struct ContactPair;

// What a body's collision handlers receive, once per other body per step while the two touch. The pair's
// contacts carry the points, normals and the step's impulses.
class CCollisionEvent
{
public:
    CCollisionEvent(CBody* body, CBody* other, ContactPair* pair) : m_Body(body), m_Other(other), m_Pair(pair)
    {
    }
    virtual ~CCollisionEvent() = default;

    // The contacts of the pair, with the impulses of the step that reported them.
    uint32_t GetContactCount() const;
    // The index must be below GetContactCount.
    SContactInfo GetContact(uint32_t index) const;

    CBody* m_Body;
    CBody* m_Other;
    ContactPair* m_Pair;
};

} // namespace Corvath
