#pragma once

#include "Math/Vector3.h"
#include "Physics/ContactConstraint.h"

#include <cstdint>

namespace Corvath
{

class CBody;
struct ContactPair;
struct Island;

// One touching point between two shapes, made by the narrow phase and kept while its pair lives. Contacts
// come from a pool (ContactPool.h).
struct Contact
{
    Contact() : m_Constraint(*this) {}
    Contact(const Contact&) = delete;
    Contact& operator=(const Contact&) = delete;

    // In the world, fixed when the contact is made.
    Vector3 m_Point;
    // From the pair's first shape toward its second.
    Vector3 m_Normal;
    // The overlap as the narrow phase measured it; the solver does not use it.
    float m_Depth = 0.0f;
    // The contact point in each body's frame.
    Vector3 m_FirstAnchor;
    Vector3 m_SecondAnchor;
    // The radius of a side that is a circle, else 0. Its anchor lies on its rim, where the normal leaves
    // it, and stays there however the circle turns: the circle has no corner to carry it along.
    float m_FirstRim = 0.0f;
    float m_SecondRim = 0.0f;
    // The shapes overlap here. A contact that does not touch yet (two faces within a small margin, its
    // depth then the gap) only keeps the bodies from closing the gap faster than within the step; it is
    // reported like any other, as the two bodies are as good as touching.
    bool m_Touching = true;
    // Both bodies are solid: only then is the contact resolved.
    bool m_Enforced = false;
    float m_Restitution = 0.0f;
    float m_Friction = 0.0f;
    CContactConstraint m_Constraint;
    CBody* m_FirstBody = nullptr;
    CBody* m_SecondBody = nullptr;
    Island* m_Island = nullptr;
    ContactPair* m_Pair = nullptr;
    // Where each dynamic body stands in its island's body list, noted as the island grows, so that the
    // solver need not ask the bodies; kNotNoted for a static body.
    static constexpr uint32_t kNotNoted = UINT32_MAX;
    uint32_t m_FirstPlace = kNotNoted;
    uint32_t m_SecondPlace = kNotNoted;
};

// Asks for every cache line of a pooled contact, which lies anywhere in memory and spans more than one:
// its links to bodies, island and pair come last.
[[gnu::always_inline]] inline void PrefetchContact(const Contact* contact)
{
    const char* const bytes = reinterpret_cast<const char*>(contact);
    __builtin_prefetch(bytes);
    __builtin_prefetch(bytes + 64);
    __builtin_prefetch(bytes + sizeof(Contact) - 1);
}

} // namespace Corvath
