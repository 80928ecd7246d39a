#pragma once

namespace Corvath
{

struct ContactPair;

// A pair made afresh this step starts its contacts from the impulses of the same touch in the last step:
// each contact takes the accumulated normal and tangent impulses of the last step's contact of the same
// two shapes whose point lies nearest to its own, within a small distance and with nearly the same normal.
void CarryImpulses(const ContactPair& lastStep, ContactPair& thisStep);

} // namespace Corvath
