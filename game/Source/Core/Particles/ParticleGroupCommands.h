#pragma once

#include "Core/Particles/ParticleCommand.h"

// The changes a group may apply to its particles every update. In the fades, a is the particle's age over
// its life.

// Alpha 1 - sqrt(a): bright briefly, then a long tail.
class CParticleGroupCommand_SharpFade : public CParticleGroupCommand
{
public:
    using CParticleGroupCommand::CParticleGroupCommand;
    void Apply(CParticleGroup& group, float dt) override;
};

// Alpha 1 - a^2.
class CParticleGroupCommand_Fade : public CParticleGroupCommand
{
public:
    using CParticleGroupCommand::CParticleGroupCommand;
    void Apply(CParticleGroup& group, float dt) override;
};

// Alpha 1 - a.
class CParticleGroupCommand_LinearFade : public CParticleGroupCommand
{
public:
    using CParticleGroupCommand::CParticleGroupCommand;
    void Apply(CParticleGroup& group, float dt) override;
};

// Each chosen part of the current record moves from the start record to the end record over the life.
class CParticleGroupCommand_LerpData : public CParticleGroupCommand
{
public:
    explicit CParticleGroupCommand_LerpData(bool colour, bool owned = false)
        : CParticleGroupCommand(owned), m_Colour(colour)
    {
    }
    void Apply(CParticleGroup& group, float dt) override;

    bool m_Size = true;
    bool m_SecondSize = false;
    bool m_Position = false;
    bool m_Velocity = false;
    bool m_Colour;
};

// Moves every particle by the offset each update, whatever the time step.
class CParticleGroupCommand_Move : public CParticleGroupCommand
{
public:
    using CParticleGroupCommand::CParticleGroupCommand;
    void Apply(CParticleGroup& group, float dt) override;

    float m_Offset[3] = {0.0f, 0.0f, 0.0f};
};

class CParticleGroupCommand_SetVelocity : public CParticleGroupCommand
{
public:
    using CParticleGroupCommand::CParticleGroupCommand;
    void Apply(CParticleGroup& group, float dt) override;

    float m_Velocity[3] = {0.0f, 0.0f, 0.0f};
};

class CParticleGroupCommand_Accelerate : public CParticleGroupCommand
{
public:
    using CParticleGroupCommand::CParticleGroupCommand;
    void Apply(CParticleGroup& group, float dt) override;

    float m_Acceleration[3] = {0.0f, 0.0f, 0.0f};
};

// The acceleration divided by the particle's second size (undivided when that is 0).
class CParticleGroupCommand_AccelerateBySize : public CParticleGroupCommand
{
public:
    using CParticleGroupCommand::CParticleGroupCommand;
    void Apply(CParticleGroup& group, float dt) override;

    float m_Acceleration[3] = {0.0f, 0.0f, 0.0f};
};

// Turns each particle's x-y offset from the centre by the angle every update.
class CParticleGroupCommand_Spin : public CParticleGroupCommand
{
public:
    using CParticleGroupCommand::CParticleGroupCommand;
    void Apply(CParticleGroup& group, float dt) override;

    float m_Centre[3] = {0.0f, 0.0f, 0.0f};
    float m_Angle = 0.0f;
};

// Swirls the particles within the radius of the centre and pulls them in, harder the farther out they are.
// Each particle swirls about its own axis, chosen by its random value.
class CParticleGroupCommand_Vortex : public CParticleGroupCommand
{
public:
    using CParticleGroupCommand::CParticleGroupCommand;
    void Apply(CParticleGroup& group, float dt) override;

    float m_Centre[3] = {0.0f, 0.0f, 0.0f};
    float m_Radius = 0.0f;
    float m_Swirl = 0.0f;
    float m_Pull = 0.0f;
};
