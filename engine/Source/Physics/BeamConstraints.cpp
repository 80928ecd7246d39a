/*
 * Creates gravity beam and leash joints behind the IJoint interface, so that callers need neither
 * concrete class, and reads the held end of a beam back through the same interface.
 */
#include "Physics/BeamConstraints.h"

#include "Physics/GravityBeamConstraint.h"
#include "Physics/LeashConstraint.h"

namespace Corvath
{

std::unique_ptr<IJoint> MakeGravityBeamConstraint(CBody* first, CBody* second, const Vector3& firstPoint,
                                                  const Vector3& secondPoint, float length,
                                                  float maximumImpulse, float gain)
{
    return std::make_unique<CGravityBeamConstraint>(first, second, firstPoint, secondPoint, length,
                                                    maximumImpulse, gain);
}

std::unique_ptr<IJoint> MakeLeashConstraint(CBody* first, CBody* second, const Vector3& firstPoint,
                                            const Vector3& secondPoint, float length)
{
    return std::make_unique<CLeashConstraint>(first, second, firstPoint, secondPoint, length);
}

Vector3 GetGravityBeamHeldEnd(const IJoint& joint)
{
    // Any other kind of joint gives a default vector instead of an error, so callers that must
    // tell the cases apart have to know what joint they pass.
    const auto* const beam = dynamic_cast<const CGravityBeamConstraint*>(&joint);
    return beam != nullptr ? beam->GetSecondWorldAnchor() : Vector3{};
}

} // namespace Corvath
