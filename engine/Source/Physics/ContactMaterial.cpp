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
    const auto friction = static_cast<float>(std::sqrt(static_cast<long double>(first.GetFriction()) *
                                                       static_cast<long double>(second.GetFriction())));
    for (Contact* const contact : pair.m_Contacts)
    {
        contact->m_Enforced = enforced;
        contact->m_Restitution = restitution;
        contact->m_Friction = friction;
    }
}

} // namespace Corvath
