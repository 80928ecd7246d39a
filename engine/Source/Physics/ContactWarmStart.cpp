#include "ContactWarmStart.h"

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

Contact* TakeContinuedContact(PtrArray<Contact>& previous, const Vector3& point, const Vector3& normal)
{
    uint32_t match = previous.Count();
    float nearest = kLargestSlide * kLargestSlide;
    for (uint32_t i = 0; i < previous.Count(); ++i)
    {
        // The world point, not the anchors: when the two faces are nearly parallel the narrow phase may
        // take its reference face from either shape, which swaps which anchor lies at the point.
        const float slide = LengthSquared(previous[i]->m_Point - point);
        if (slide < nearest && Dot(previous[i]->m_Normal, normal) > kSmallestNormalAgreement)
        {
            nearest = slide;
            match = i;
        }
    }
    if (match == previous.Count())
    {
        return nullptr;
    }
    Contact* const contact = previous[match];
    previous.RemoveKeepingOrderAt(match);
    return contact;
}

Contact* TakeContinuedSoleContact(PtrArray<Contact>& previous, const Vector3& normal)
{
    if (previous.Count() != 1 || !(Dot(previous[0]->m_Normal, normal) > kSmallestNormalAgreement))
    {
        return nullptr;
    }
    return previous.PopLast();
}

} // namespace Corvath
