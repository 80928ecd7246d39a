#pragma once

class CParticleGroup;
struct SParticle;
struct SParticleEmitter;

// A step applied to each new particle of an emitter. One command may serve many emitters; an emitter
// deletes only the commands whose owned flag is set, when it is recycled.
class CParticleEmitterCommand
{
public:
    explicit CParticleEmitterCommand(bool owned = false) : m_Owned(owned) {}
    virtual ~CParticleEmitterCommand() = default;
    virtual void Apply(SParticleEmitter& emitter, SParticle& particle) = 0;

    bool m_Owned;
};

// A change applied every update to the particles of a group. One command may serve many groups; a group
// deletes only the commands whose owned flag is set.
class CParticleGroupCommand
{
public:
    explicit CParticleGroupCommand(bool owned = false) : m_Owned(owned) {}
    virtual ~CParticleGroupCommand() = default;
    virtual void Apply(CParticleGroup& group, float dt) = 0;

    bool m_Owned;
};
