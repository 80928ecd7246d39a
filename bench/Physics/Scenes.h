#pragma once

#include "SceneResult.h"

// The same four scenes on each engine: a pyramid of unit boxes on a static floor, circles dropped into an
// open box, and a chain of hinged links hanging from a static post, each stepped kSteps times.
namespace PhysicsBench::Ours
{
SceneResult RunPyramid(int base);
SceneResult RunFallingCircles();
SceneResult RunHingeChain();
} // namespace PhysicsBench::Ours

namespace PhysicsBench::Peer
{
SceneResult RunPyramid(int base);
SceneResult RunFallingCircles();
SceneResult RunHingeChain();
} // namespace PhysicsBench::Peer
