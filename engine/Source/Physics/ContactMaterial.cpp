#include "Physics/ContactMaterial.h"

#include "Physics/Body.h"
#include "Physics/Collision/ContactPair.h"
#include "Physics/Contact.h"

#include <algorithm>
#include <cmath>

namespace Corvath
{

void MixMaterial(ContactPair& pair)
{
    const IShape& first = *pair.m_FirstShape;
    const IShape& second = *pair.m_SecondShape;
    const bool enforced = first.GetBody()->IsSolid() && second.GetBody()->IsSolid();
    const float restitution = std::max(first.GetRestitution(), second.GetRestitution());
    // The product of two floats is exact in double, whose root then rounds to the same float as the exact
    // root would.
    const auto friction = static_cast<float>(
        std::sqrt(static_cast<double>(first.GetFriction()) * static_cast<double>(second.GetFriction())));
    for (Contact* const contact : pair.m_Contacts)
    {
        contact->m_Enforced = enforced;
        contact->m_Restitution = restitution;
        contact->m_Friction = friction;
    }
}

} // namespace Corvath
