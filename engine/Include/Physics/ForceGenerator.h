#pragma once

namespace Corvath
{

class CBody;

// Applied to every dynamic body at the start of each step (gravity, fields); the game defines them.
class IForceGenerator
{
public:
    virtual ~IForceGenerator() = default;
    virtual void Apply(CBody& body, float dt) = 0;
};

} // namespace Corvath
