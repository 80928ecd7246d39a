/*
 * Shapes a new particle by random draws, mostly by writing its start and end records. Each Apply
 * reads its ranges from the command and its random numbers from the emitter's system, and keeps no
 * state of its own, so one command can serve many emitters. Some steps add to what earlier
 * commands wrote and others replace it, so the order in the emitter's list matters. All of them
 * share one generator, so adding, removing or reordering a draw changes every value drawn
 * afterwards.
 */
#include "Core/Particles/ParticleEmitterCommands.h"

#include "Core/Particles/Particle.h"
#include "Core/Particles/ParticleEmitter.h"
#include "Core/Particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace
{
float Draw(SParticleEmitter& emitter)
{
    return emitter.system->GetRandom().NextFloat();
}

// Scales one draw into the range: 0.25 between 2 and 6 gives 3. The draw is spent even when both
// ends are equal, so the generator advances the same way whatever the range.
float Between(SParticleEmitter& emitter, const float minimum, const float maximum)
{
    return minimum + Draw(emitter) * (maximum - minimum);
}

// Each component r - 0.5, normalised; (1, 0, 0) when all three are 0.
void RandomDirection(SParticleEmitter& emitter, float (&direction)[3])
{
    for (float& component : direction)
    {
        component = Draw(emitter) - 0.5f;
    }
    const float length =
        std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] + direction[2] * direction[2]);
    // Dividing by a zero length would fill the direction with NaN.
    if (length == 0.0f)
    {
        direction[0] = 1.0f;
        direction[1] = 0.0f;
        direction[2] = 0.0f;
        return;
    }
    for (float& component : direction)
    {
        component /= length;
    }
}

// The quaternion of a turn by angle about the axis (0, ay, az). An axis without length (the turn is about
// nothing, as when the particle already faces along x or straight against it) turns about z.
void AxisAngle(float ay, float az, const float angle, float (&quaternion)[4])
{
    const float length = std::sqrt(ay * ay + az * az);
    if (length < 1e-6f)
    {
        ay = 0.0f;
        az = 1.0f;
    }
    else
    {
        ay /= length;
        az /= length;
    }
    // A quaternion holds the sine and cosine of half the angle. For a target along y the callers'
    // axis is z and the angle a quarter turn, which gives about (0, 0, 0.707, 0.707) and carries x
    // onto y.
    const float half = angle / 2.0f;
    quaternion[0] = 0.0f;
    quaternion[1] = ay * std::sin(half);
    quaternion[2] = az * std::sin(half);
    quaternion[3] = std::cos(half);
}

// The angle between the x axis and a unit vector with this x component, from 0 to pi. Rounding can
// leave x just above 1, where acos would return NaN, hence the clamp.
float AngleFromX(const float x)
{
    return std::acos(std::clamp(x, -1.0f, 1.0f));
}

void DrawColour(SParticleEmitter& emitter, const float (&minimum)[4], const float (&maximum)[4],
                float (&drawn)[4])
{
    for (int i = 0; i < 4; ++i)
    {
        drawn[i] = Between(emitter, minimum[i], maximum[i]);
    }
}

// Draws all four components before converting, so the random order is the same as for a plain
// colour. Alpha passes through unconverted.
void DrawHsvColour(SParticleEmitter& emitter, const float (&minimum)[4], const float (&maximum)[4],
                   float (&colour)[4])
{
    float hsva[4];
    DrawColour(emitter, minimum, maximum, hsva);
    float rgb[3];
    HsvToRgb(hsva[0], hsva[1], hsva[2], rgb);
    colour[0] = rgb[0];
    colour[1] = rgb[1];
    colour[2] = rgb[2];
    colour[3] = hsva[3];
}
} // namespace

void HsvToRgb(const float hue, const float saturation, const float value, float (&rgb)[3])
{
    float wrapped = hue - std::floor(hue);
    // For a tiny negative hue, adding 1 rounds to exactly 1, which must count as 0 to stay in the
    // half-open range.
    if (wrapped >= 1.0f)
    {
        wrapped = 0.0f;
    }
    const float sector = wrapped * 6.0f;
    const int index = std::min(5, static_cast<int>(sector));
    const float f = sector - static_cast<float>(index);
    const float p = value * (1.0f - saturation);
    const float q = value * (1.0f - saturation * f);
    const float t = value * (1.0f - saturation * (1.0f - f));
    const float table[6][3] = {{value, t, p}, {q, value, p}, {p, value, t},
                               {p, q, value}, {t, p, value}, {value, p, q}};
    for (int i = 0; i < 3; ++i)
    {
        rgb[i] = table[index][i];
    }
}

void CParticleEmitterCommand_ColorRangeHSV::Apply(SParticleEmitter& emitter, SParticle& particle)
{
    if (m_StartEnabled)
    {
        DrawHsvColour(emitter, m_StartMinimum, m_StartMaximum, particle.start.colour);
    }
    if (m_EndEnabled)
    {
        DrawHsvColour(emitter, m_EndMinimum, m_EndMaximum, particle.end.colour);
    }
}

// Uses the inherited ranges as red, green, blue and alpha. A disabled half spends no draws, here
// as in the HSV form.
void CParticleEmitterCommand_ColorRange::Apply(SParticleEmitter& emitter, SParticle& particle)
{
    if (m_StartEnabled)
    {
        DrawColour(emitter, m_StartMinimum, m_StartMaximum, particle.start.colour);
    }
    if (m_EndEnabled)
    {
        DrawColour(emitter, m_EndMinimum, m_EndMaximum, particle.end.colour);
    }
}

// Adds to the start velocity already present and leaves the end velocity alone. It spends five
// draws: the speed, three for the spread direction, then the spread speed.
void CParticleEmitterCommand_Jet::Apply(SParticleEmitter& emitter, SParticle& particle)
{
    float* const velocity = particle.start.velocity;
    const float speed = Between(emitter, m_SpeedMinimum, m_SpeedMaximum);
    for (int axis = 0; axis < 3; ++axis)
    {
        velocity[axis] += m_Direction[axis] * speed;
    }
    float spread[3];
    RandomDirection(emitter, spread);
    const float spreadSpeed = Between(emitter, m_SpreadMinimum, m_SpreadMaximum);
    for (int axis = 0; axis < 3; ++axis)
    {
        velocity[axis] += spread[axis] * spreadSpeed;
    }
    if (!m_Orient)
    {
        return;
    }
    const float length =
        std::sqrt(velocity[0] * velocity[0] + velocity[1] * velocity[1] + velocity[2] * velocity[2]);
    // A particle at rest counts as facing along x, so the angle is 0 and the orientation becomes
    // the identity.
    const float x = length > 0.0f ? velocity[0] / length : 1.0f;
    AxisAngle(-m_Direction[2], m_Direction[1], AngleFromX(x), particle.start.orientation);
}

void CParticleEmitterCommand_Explosion::Apply(SParticleEmitter& emitter, SParticle& particle)
{
    float direction[3];
    RandomDirection(emitter, direction);
    const float speed = Between(emitter, m_SpeedMinimum, m_SpeedMaximum);
    for (int axis = 0; axis < 3; ++axis)
    {
        // Start and end get the same addition, so interpolating the velocity over the life keeps
        // the burst at full strength.
        particle.start.velocity[axis] += direction[axis] * speed;
        particle.end.velocity[axis] += direction[axis] * speed;
    }
    if (!m_Orient)
    {
        return;
    }
    const float planar = std::sqrt(direction[0] * direction[0] + direction[1] * direction[1]);
    const float x = planar > 0.0f ? direction[0] / planar : 1.0f;
    AxisAngle(-direction[2] * speed, direction[1] * speed, AngleFromX(x), particle.start.orientation);
}

void CParticleEmitterCommand_Implosion::Apply(SParticleEmitter& emitter, SParticle& particle)
{
    float direction[3];
    RandomDirection(emitter, direction);
    const float distance = Between(emitter, m_DistanceMinimum, m_DistanceMaximum);
    for (int axis = 0; axis < 3; ++axis)
    {
        particle.start.position[axis] += direction[axis] * distance;
        // The velocity is replaced, not added to, so a launch by an earlier command is lost. A
        // distance of 2 with a time of 0.5 gives a speed of 4 back towards the centre. Without a
        // positive time there is nothing to divide by and the velocity stays as it was.
        if (m_Time > 0.0f)
        {
            particle.start.velocity[axis] = -direction[axis] * distance / m_Time;
        }
    }
}

void CParticleEmitterCommand_LocationSphere::Apply(SParticleEmitter& emitter, SParticle& particle)
{
    float direction[3];
    RandomDirection(emitter, direction);
    // The distance is drawn evenly, not the volume, so with a minimum of 0 the points crowd
    // towards the centre.
    const float distance = Between(emitter, m_DistanceMinimum, m_DistanceMaximum);
    for (int axis = 0; axis < 3; ++axis)
    {
        // Both ends shift by the same offset, so a path interpolated between them moves as a whole
        // and keeps its shape.
        particle.start.position[axis] += direction[axis] * distance;
        particle.end.position[axis] += direction[axis] * distance;
    }
}

// The two sizes are drawn independently, so with overlapping ranges some particles grow while
// others shrink.
void CParticleEmitterCommand_RandomSize::Apply(SParticleEmitter& emitter, SParticle& particle)
{
    if (m_StartEnabled)
    {
        particle.start.size = Between(emitter, m_StartMinimum, m_StartMaximum);
    }
    if (m_EndEnabled)
    {
        particle.end.size = Between(emitter, m_EndMinimum, m_EndMaximum);
    }
}

void CParticleEmitterCommand_RandomGeometry::Apply(SParticleEmitter& emitter, SParticle& particle)
{
    // An empty list would make the remainder below divide by zero; no number is drawn in that
    // case.
    if (m_Geometries.empty())
    {
        return;
    }
    const uint32_t pick = emitter.system->GetRandom().Next() % static_cast<uint32_t>(m_Geometries.size());
    particle.SetGeometry(m_Geometries[pick]);
}

void CParticleEmitterCommand_RandomOffset::Apply(SParticleEmitter& emitter, SParticle& particle)
{
    for (int axis = 0; axis < 3; ++axis)
    {
        // These three draws still advance the shared generator, so dropping the command would
        // alter the particles that follow.
        particle.current.position[axis] += Between(emitter, m_Minimum[axis], m_Maximum[axis]);
    }
}
