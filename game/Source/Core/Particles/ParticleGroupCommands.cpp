/*
 * Changes the current records of a group's particles, once per update and before the group ages
 * and moves them. CParticleGroup calls Apply separately for each group of a subtree, so a command
 * handles only the list it is given. Apply never alters the command, which lets many groups share
 * it. Commands run in the order they were added, so when two set the same value the later one
 * wins, while the accumulating ones build on what they find.
 */
#include "Core/Particles/ParticleGroupCommands.h"

#include "Core/Particles/Particle.h"
#include "Core/Particles/ParticleGroup.h"

#include <cmath>
#include <numbers>

namespace
{
// The share of the life used up, not clamped: age 3 of life 2 gives 1.5. A life of 0 counts as
// fully aged, which avoids the division.
float AgeFraction(const SParticle& particle)
{
    return particle.life > 0.0f ? particle.age / particle.life : 1.0f;
}

// Extrapolates when a lies outside 0 to 1.
float Lerp(const float from, const float to, const float a)
{
    return from + (to - from) * a;
}

template <typename Change> void ForEachParticle(CParticleGroup& group, const Change& change)
{
    // The change must not add or remove particles of this group, as that would invalidate the
    // loop.
    for (SParticle* const particle : group.m_Particles)
    {
        change(*particle);
    }
}
} // namespace

void CParticleGroupCommand_SharpFade::Apply(CParticleGroup& group, float)
{
    ForEachParticle(group,
                    [](SParticle& particle) {
                        // A quarter of the way through the life alpha is already down to 0.5. The
                        // fmax keeps a negative age from turning the root into NaN.
                        particle.current.colour[3] = 1.0f - std::sqrt(std::fmax(0.0f, AgeFraction(particle)));
                    });
}

// Holds alpha up early and drops it late: 0.9375 at a quarter of the life, 0.4375 at three
// quarters. Like the other fades it sets alpha outright, so the start record's alpha has no
// influence.
void CParticleGroupCommand_Fade::Apply(CParticleGroup& group, float)
{
    ForEachParticle(group,
                    [](SParticle& particle)
                    {
                        const float a = AgeFraction(particle);
                        particle.current.colour[3] = 1.0f - a * a;
                    });
}

void CParticleGroupCommand_LinearFade::Apply(CParticleGroup& group, float)
{
    ForEachParticle(group,
                    [](SParticle& particle) { particle.current.colour[3] = 1.0f - AgeFraction(particle); });
}

// Computes each chosen part afresh from the two fixed records, so sizes 2 and 6 give 3 at a
// quarter of the life. Whatever earlier commands or motion did to a chosen part is discarded.
// Orientation is not interpolated.
void CParticleGroupCommand_LerpData::Apply(CParticleGroup& group, float)
{
    ForEachParticle(group,
                    [this](SParticle& particle)
                    {
                        const float a = AgeFraction(particle);
                        SParticleData& current = particle.current;
                        const SParticleData& start = particle.start;
                        const SParticleData& end = particle.end;
                        if (m_Size)
                        {
                            current.size = Lerp(start.size, end.size, a);
                        }
                        if (m_SecondSize)
                        {
                            current.secondSize = Lerp(start.secondSize, end.secondSize, a);
                        }
                        for (int axis = 0; axis < 3; ++axis)
                        {
                            if (m_Position)
                            {
                                // With this on, movement by velocity lasts only until the next
                                // update, when the position is set again.
                                current.position[axis] = Lerp(start.position[axis], end.position[axis], a);
                            }
                            if (m_Velocity)
                            {
                                current.velocity[axis] = Lerp(start.velocity[axis], end.velocity[axis], a);
                            }
                        }
                        if (m_Colour)
                        {
                            for (int channel = 0; channel < 4; ++channel)
                            {
                                current.colour[channel] = Lerp(start.colour[channel], end.colour[channel], a);
                            }
                        }
                    });
}

void CParticleGroupCommand_Move::Apply(CParticleGroup& group, float)
{
    ForEachParticle(group,
                    [this](SParticle& particle)
                    {
                        for (int axis = 0; axis < 3; ++axis)
                        {
                            // Builds up from update to update, on top of the movement by velocity.
                            particle.current.position[axis] += m_Offset[axis];
                        }
                    });
}

void CParticleGroupCommand_SetVelocity::Apply(CParticleGroup& group, float)
{
    ForEachParticle(group,
                    [this](SParticle& particle)
                    {
                        for (int axis = 0; axis < 3; ++axis)
                        {
                            // Overwrites the velocity every update, so an acceleration listed
                            // before this has no effect, and one listed after it never adds up
                            // beyond a single step.
                            particle.current.velocity[axis] = m_Velocity[axis];
                        }
                    });
}

void CParticleGroupCommand_Accelerate::Apply(CParticleGroup& group, const float dt)
{
    ForEachParticle(group,
                    [this, dt](SParticle& particle)
                    {
                        for (int axis = 0; axis < 3; ++axis)
                        {
                            // The group moves its particles after the commands, so the new
                            // velocity already counts in this update. An acceleration of 10 with a
                            // step of 0.1 adds 1.
                            particle.current.velocity[axis] += m_Acceleration[axis] * dt;
                        }
                    });
}

void CParticleGroupCommand_AccelerateBySize::Apply(CParticleGroup& group, const float dt)
{
    ForEachParticle(group,
                    [this, dt](SParticle& particle)
                    {
                        const float size = particle.current.secondSize;
                        // The second size acts like a mass: with a step of 0.1, a size of 2 halves
                        // the scale to 0.05. It is read from the current record, so interpolating
                        // it changes the response over the life.
                        const float scale = size != 0.0f ? dt / size : dt;
                        for (int axis = 0; axis < 3; ++axis)
                        {
                            particle.current.velocity[axis] += m_Acceleration[axis] * scale;
                        }
                    });
}

void CParticleGroupCommand_Spin::Apply(CParticleGroup& group, float)
{
    // The angle is in radians and the same for all particles, so one sine and cosine serve the
    // whole group. The time step plays no part, so the turning speed follows the update rate.
    const float c = std::cos(m_Angle);
    const float s = std::sin(m_Angle);
    ForEachParticle(group,
                    [this, c, s](SParticle& particle)
                    {
                        float* const position = particle.current.position;
                        // Both offsets are taken before either coordinate is written, because each
                        // result needs the old x and y. A quarter turn carries the offset (1, 0)
                        // to (0, 1).
                        const float x = position[0] - m_Centre[0];
                        const float y = position[1] - m_Centre[1];
                        position[0] = m_Centre[0] + x * c - y * s;
                        position[1] = m_Centre[1] + y * c + x * s;
                    });
}

void CParticleGroupCommand_Vortex::Apply(CParticleGroup& group, float)
{
    // The pull is divided by the radius further down.
    if (m_Radius == 0.0f)
    {
        return;
    }
    ForEachParticle(
        group,
        [this](SParticle& particle)
        {
            float* const velocity = particle.current.velocity;
            const float* const position = particle.current.position;
            const float toCentre[3] = {m_Centre[0] - position[0], m_Centre[1] - position[1],
                                       m_Centre[2] - position[2]};
            const float distance =
                std::sqrt(toCentre[0] * toCentre[0] + toCentre[1] * toCentre[1] + toCentre[2] * toCentre[2]);
            // At the centre there is no direction to swirl about or pull along.
            if (distance > m_Radius || distance == 0.0f)
            {
                return;
            }
            const float u[3] = {toCentre[0] / distance, toCentre[1] / distance, toCentre[2] / distance};
            // Turns the particle's random value into an angle, so particles at the same spot swirl
            // in different planes.
            const float phi = 2.0f * std::numbers::pi_v<float> * particle.random;
            const float a[3] = {-std::cos(phi), -std::sin(phi), 0.0f};
            // The cross product of a and u is at right angles to the line to the centre, so it
            // pushes sideways, and it fades to nothing as the two line up. With a = (-1, 0, 0) and
            // u = (0, 1, 0) it is (0, 0, -1).
            const float swirl[3] = {a[1] * u[2] - a[2] * u[1], a[2] * u[0] - a[0] * u[2],
                                    a[0] * u[1] - a[1] * u[0]};
            // Grows evenly from 0 at the centre to m_Pull at the radius: a pull of 4 with radius 2
            // gives 2 at distance 1.
            const float pull = m_Pull / m_Radius * distance;
            for (int axis = 0; axis < 3; ++axis)
            {
                // Added once per update without the time step, so the strength depends on the
                // update rate.
                velocity[axis] += m_Swirl * swirl[axis] + u[axis] * pull;
            }
        });
}
