#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CParticleGroupCommand;
class CParticleSystem;
struct SParticle;

// A node of the particle tree. Its commands act on its own particles and on those of every group below it.
class CParticleGroup
{
public:
    explicit CParticleGroup(CParticleSystem* system) : m_System(system) {}
    CParticleGroup(const CParticleGroup&) = delete;
    CParticleGroup& operator=(const CParticleGroup&) = delete;
    virtual ~CParticleGroup();

    CParticleSystem* GetSystem() const { return m_System; }

    CParticleGroup* CreateChild();
    // Null outside 0 .. count - 1.
    CParticleGroup* GetChild(int32_t index) const;
    // Deletes the child and its subtree: their particles are marked dying and wait in the root group for
    // retirement, and emitters that fed them feed the root group instead.
    void RemoveChild(int32_t index);
    int32_t GetChildCount() const { return static_cast<int32_t>(m_Children.size()); }

    // Ignores null.
    void AddCommand(CParticleGroupCommand* command);

    int32_t GetParticleCount() const { return static_cast<int32_t>(m_Particles.size()); }
    // Null outside 0 .. count - 1.
    SParticle* GetParticle(int32_t index) const;

    // The commands, then this group's particles (age and motion), then the children.
    void Update(float dt);

    // The live particles of this group; the system keeps the list.
    std::vector<SParticle*> m_Particles;

private:
    void ApplyToSubtree(CParticleGroupCommand& command, float dt);
    void ReleaseParticlesToRoot();

    CParticleSystem* m_System;
    std::vector<std::unique_ptr<CParticleGroup>> m_Children;
    std::vector<CParticleGroupCommand*> m_Commands;
};
