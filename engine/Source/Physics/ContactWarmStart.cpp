#include "ContactWarmStart.h"

#include "Physics/Collision/ContactPair.h"
#include "Physics/Contact.h"
#include "Physics/VectorOperators.h"

namespace Corvath
{

namespace
{

// How far a contact point may have moved in one step and still be the same touch, and how far its normal
// may have turned (the cosine of the angle).
constexpr float kLargestSlide = 0.05f;
constexpr float kSmallestNormalAgreement = 0.95f;

} // namespace

void CarryImpulses(const ContactPair& lastStep, ContactPair& thisStep)
{
    for (Contact* const contact : thisStep.m_Contacts)
    {
        const Contact* match = nullptr;
        float nearest = kLargestSlide * kLargestSlide;
        for (const Contact* const old : lastStep.m_Contacts)
        {
            // The world point, not the anchors: when the two faces are nearly parallel the narrow phase may
            // take its reference face from either shape, which swaps which anchor lies at the point.
            const float slide = LengthSquared(old->m_Point - contact->m_Point);
            if (slide < nearest && Dot(old->m_Normal, contact->m_Normal) > kSmallestNormalAgreement)
            {
                nearest = slide;
                match = old;
            }
        }
        if (match != nullptr)
        {
            contact->m_Constraint.CarryImpulses(match->m_Constraint);
        }
    }
}

} // namespace Corvath
