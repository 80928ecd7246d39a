#pragma once

namespace Corvath
{

struct ContactPair;

// Prepares the pair's contacts for the solver: resolved only between solid bodies, with the larger
// restitution of the two shapes and the geometric mean of their frictions.
void MixMaterial(ContactPair& pair);

} // namespace Corvath
