#pragma once

#include "SceneResult.h"

#include <memory>

namespace PhysicsBench
{

// A scene built on one engine, stepped one step at a time by whoever times it.
class IScene
{
public:
    virtual ~IScene() = default;
    // Advances the scene by kStep.
    virtual void Step() = 0;
    // Looks at the scene after a step; not part of the step's time.
    virtual void Observe() {}
    virtual SceneChecks Checks() const = 0;
};

} // namespace PhysicsBench

// The same four scenes on each engine: a pyramid of unit boxes on a static floor, circles dropped into an
// open box, and a chain of hinged links hanging from a static post.
namespace PhysicsBench::Ours
{
std::unique_ptr<IScene> MakePyramid(int base);
std::unique_ptr<IScene> MakeFallingCircles();
std::unique_ptr<IScene> MakeHingeChain();
} // namespace PhysicsBench::Ours

namespace PhysicsBench::Peer
{
std::unique_ptr<IScene> MakePyramid(int base);
std::unique_ptr<IScene> MakeFallingCircles();
std::unique_ptr<IScene> MakeHingeChain();
} // namespace PhysicsBench::Peer
