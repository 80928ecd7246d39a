#pragma once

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

    CBody* m_Body;
    CBody* m_Other;
    ContactPair* m_Pair;
};

} // namespace Corvath
