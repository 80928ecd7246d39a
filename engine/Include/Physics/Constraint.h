#pragma once

namespace Corvath
{

class IGraphics;

// What the island solver asks of a contact or a joint: set up, then impulses each velocity iteration, then
// position corrections each position iteration after the bodies moved. A correction answers whether the
// constraint was already held within its tolerance; the passes stop once every constraint of an island is.
class IConstraint
{
public:
    virtual ~IConstraint() = default;

    virtual void PreStep() = 0;
    virtual void ApplyImpulse(float dt) = 0;
    virtual bool CorrectPosition(float dt) = 0;
    virtual void Draw(IGraphics& graphics) = 0;
};

} // namespace Corvath
