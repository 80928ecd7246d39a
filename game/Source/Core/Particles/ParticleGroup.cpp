/*
 * Runs a tree of groups, passing each group's commands down to everything below it and then ageing
 * and moving the particles. A particle thus meets the commands of its outermost group first and
 * its own group's last, and moves only after them. Groups own their children, but particles belong
 * to the system, which is told before a group goes away.
 */
#include "Core/Particles/ParticleGroup.h"

#include "Core/Particles/Particle.h"
#include "Core/Particles/ParticleCommand.h"
#include "Core/Particles/ParticleSystem.h"

CParticleGroup::~CParticleGroup()
{
    for (CParticleGroupCommand* const command : m_Commands)
    {
        // Shared commands must outlive the group, since their flag is read here.
        if (command->m_Owned)
        {
            delete command;
        }
    }
}

CParticleGroup* CParticleGroup::CreateChild()
{
    // The child lives on the heap, so the returned pointer stays valid as the list grows, until
    // the child is removed.
    return m_Children.emplace_back(std::make_unique<CParticleGroup>(m_System)).get();
}

CParticleGroup* CParticleGroup::GetChild(const int32_t index) const
{
    if (index < 0 || index >= GetChildCount())
    {
        return nullptr;
    }
    return m_Children[static_cast<size_t>(index)].get();
}

void CParticleGroup::RemoveChild(const int32_t index)
{
    CParticleGroup* const child = GetChild(index);
    if (child == nullptr)
    {
        return;
    }
    // Must come before the erase, which destroys the whole subtree while particles and emitters
    // still refer to it. Later children then move down one index.
    child->ReleaseParticlesToRoot();
    m_Children.erase(m_Children.begin() + index);
}

void CParticleGroup::ReleaseParticlesToRoot()
{
    for (const std::unique_ptr<CParticleGroup>& child : m_Children)
    {
        child->ReleaseParticlesToRoot();
    }
    m_System->ForgetGroup(*this);
}

void CParticleGroup::AddCommand(CParticleGroupCommand* const command)
{
    if (command != nullptr)
    {
        m_Commands.push_back(command);
    }
}

SParticle* CParticleGroup::GetParticle(const int32_t index) const
{
    if (index < 0 || index >= GetParticleCount())
    {
        return nullptr;
    }
    return m_Particles[static_cast<size_t>(index)];
}

void CParticleGroup::ApplyToSubtree(CParticleGroupCommand& command, const float dt)
{
    command.Apply(*this, dt);
    for (const std::unique_ptr<CParticleGroup>& child : m_Children)
    {
        child->ApplyToSubtree(command, dt);
    }
}

void CParticleGroup::Update(const float dt)
{
    for (CParticleGroupCommand* const command : m_Commands)
    {
        ApplyToSubtree(*command, dt);
    }
    for (SParticle* const particle : m_Particles)
    {
        particle->age += dt;
        // A particle whose age equals its life still lives. The marked one moves on in this pass,
        // and the list being walked must not change under the loop.
        if (particle->life < particle->age)
        {
            m_System->MarkDying(*particle);
        }
        for (int axis = 0; axis < 3; ++axis)
        {
            particle->current.position[axis] += particle->current.velocity[axis] * dt;
        }
    }
    for (const std::unique_ptr<CParticleGroup>& child : m_Children)
    {
        child->Update(dt);
    }
}
