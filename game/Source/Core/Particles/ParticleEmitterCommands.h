#pragma once

#include "Core/Particles/ParticleCommand.h"

#include <cstdint>
#include <vector>

// The steps an emitter may apply to each new particle. Every random draw comes from the particle system's
// generator, one per mention in the order written here.

// Colours drawn as hue, saturation, value and alpha, each uniformly between its minimum and maximum.
class CParticleEmitterCommand_ColorRangeHSV : public CParticleEmitterCommand
{
public:
    using CParticleEmitterCommand::CParticleEmitterCommand;
    void Apply(SParticleEmitter& emitter, SParticle& particle) override;

    bool m_StartEnabled = true;
    float m_StartMinimum[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float m_StartMaximum[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    bool m_EndEnabled = true;
    float m_EndMinimum[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float m_EndMaximum[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};

// The same with red, green, blue and alpha drawn directly.
class CParticleEmitterCommand_ColorRange : public CParticleEmitterCommand_ColorRangeHSV
{
public:
    using CParticleEmitterCommand_ColorRangeHSV::CParticleEmitterCommand_ColorRangeHSV;
    void Apply(SParticleEmitter& emitter, SParticle& particle) override;
};

// Launches along a direction with a random spread; with orientation, the particle's x axis turns to its
// start velocity.
class CParticleEmitterCommand_Jet : public CParticleEmitterCommand
{
public:
    using CParticleEmitterCommand::CParticleEmitterCommand;
    void Apply(SParticleEmitter& emitter, SParticle& particle) override;

    float m_Direction[3] = {1.0f, 0.0f, 0.0f};
    float m_SpeedMinimum = 0.0f;
    float m_SpeedMaximum = 0.0f;
    float m_SpreadMinimum = 0.0f;
    float m_SpreadMaximum = 0.0f;
    bool m_Orient = true;
};

// Flies off in a random direction at a random speed, start and end velocity alike.
class CParticleEmitterCommand_Explosion : public CParticleEmitterCommand
{
public:
    using CParticleEmitterCommand::CParticleEmitterCommand;
    void Apply(SParticleEmitter& emitter, SParticle& particle) override;

    float m_SpeedMinimum = 0.0f;
    float m_SpeedMaximum = 0.0f;
    bool m_Orient = false;
};

// Starts at a random distance in a random direction and, with a time, flies to the centre in that time.
class CParticleEmitterCommand_Implosion : public CParticleEmitterCommand
{
public:
    using CParticleEmitterCommand::CParticleEmitterCommand;
    void Apply(SParticleEmitter& emitter, SParticle& particle) override;

    float m_DistanceMinimum = 0.0f;
    float m_DistanceMaximum = 0.0f;
    float m_Time = 0.5f;
};

// Moves the start and end position to a random point at a random distance.
class CParticleEmitterCommand_LocationSphere : public CParticleEmitterCommand
{
public:
    using CParticleEmitterCommand::CParticleEmitterCommand;
    void Apply(SParticleEmitter& emitter, SParticle& particle) override;

    float m_DistanceMinimum = 0.0f;
    float m_DistanceMaximum = 0.0f;
};

class CParticleEmitterCommand_RandomSize : public CParticleEmitterCommand
{
public:
    using CParticleEmitterCommand::CParticleEmitterCommand;
    void Apply(SParticleEmitter& emitter, SParticle& particle) override;

    bool m_StartEnabled = true;
    float m_StartMinimum = 1.0f;
    float m_StartMaximum = 1.0f;
    bool m_EndEnabled = true;
    float m_EndMinimum = 1.0f;
    float m_EndMaximum = 1.0f;
};

// One of the listed geometries, taken when the particle's type has it.
class CParticleEmitterCommand_RandomGeometry : public CParticleEmitterCommand
{
public:
    using CParticleEmitterCommand::CParticleEmitterCommand;
    void Apply(SParticleEmitter& emitter, SParticle& particle) override;

    std::vector<int32_t> m_Geometries;
};

// Moves the current position by a random amount per axis. The emitter copies the start record over the
// current one after its commands, so this has no lasting effect.
class CParticleEmitterCommand_RandomOffset : public CParticleEmitterCommand
{
public:
    using CParticleEmitterCommand::CParticleEmitterCommand;
    void Apply(SParticleEmitter& emitter, SParticle& particle) override;

    float m_Minimum[3] = {0.0f, 0.0f, 0.0f};
    float m_Maximum[3] = {0.0f, 0.0f, 0.0f};
};

// Converts hue (wrapped into [0, 1)), saturation and value to red, green and blue.
void HsvToRgb(float hue, float saturation, float value, float (&rgb)[3]);
