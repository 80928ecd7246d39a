#pragma once

#include "Math/Vector3.h"
#include "Physics/Joint.h"

#include <memory>

namespace Corvath
{

class CBody;

// The two joints of a gravity beam: the beam drags the second body's anchor toward the first body's with
// at most the impulse per step, the leash keeps the two bodies within the length.
std::unique_ptr<IJoint> MakeGravityBeamConstraint(CBody* first, CBody* second, const Vector3& firstPoint,
                                                  const Vector3& secondPoint, float length,
                                                  float maximumImpulse, float gain);
std::unique_ptr<IJoint> MakeLeashConstraint(CBody* first, CBody* second, const Vector3& firstPoint,
                                            const Vector3& secondPoint, float length);
// The held end of a gravity beam in the world as of its last pre-step; the origin for any other joint.
Vector3 GetGravityBeamHeldEnd(const IJoint& joint);

} // namespace Corvath
