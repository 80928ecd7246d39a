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
    // The radius of a circle side (Contact::m_FirstRim).
    float m_FirstRim = 0.0f;
    float m_SecondRim = 0.0f;
};

// Fills a contact and records it with the pair: the last step's contact that the point continues, with its
// impulses, or else a fresh one from the pool.
void AddContactPoint(ContactPair& pair, const ContactPoint& point);
// The same for the one point of a pair whose shapes touch at one point at most: it continues the last
// step's contact however far it slid, since a circle has no corners or faces to tell touches apart.
void AddSoleContactPoint(ContactPair& pair, const ContactPoint& point);

// Around a second run of the narrow phase on a pair: its contacts wait aside for the new points to continue
// them, and those that no point continued go back to the pool.
void SetContactsAside(ContactPair& pair);
void ReleaseDiscontinuedContacts(ContactPair& pair);

} // namespace Corvath
