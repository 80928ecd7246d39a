#pragma once

#include "Core/Particles/ParticleGroup.h"
#include "Core/Particles/ParticleVertex.h"

#include "Toolbox/RandGen.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Corvath
{
class IGraphics;
class IVertexType;
} // namespace Corvath

class CParticleType;
struct SParticle;
struct SParticleEmitter;

// A pool-based simulator and batch renderer of small textured particles. The system is the root group of
// its particle tree and owns the types, the emitters and every particle; emitters and particles are
// recycled through free lists, so that a running system does not allocate.
class CParticleSystem : public CParticleGroup
{
public:
    static constexpr int32_t kBatchTriangles = 2000;
    static constexpr int32_t kPoolReserve = 1000;

    CParticleSystem();
    ~CParticleSystem() override;

    // Puts kPoolReserve new particles in the free pool; stops quietly when memory runs out.
    void ReservePool();

    CParticleType* CreateType();
    int32_t GetTypeCount() const { return static_cast<int32_t>(m_Types.size()); }
    // Null outside 0 .. count - 1.
    CParticleType* GetType(int32_t index) const;

    // A recycled emitter or a new one, with the defaults, already active.
    SParticleEmitter* CreateEmitter();
    int32_t GetActiveEmitterCount() const { return static_cast<int32_t>(m_ActiveEmitters.size()); }

    // A live particle of the type in the root group, or null when a limit refuses it (the per-update limit
    // only when not exempt) or the type is null or another system's.
    SParticle* CreateParticle(CParticleType* type, int32_t geometry, bool exempt);

    void Update(float dt);
    void Draw(Corvath::IGraphics& graphics);

    int32_t GetLiveCount() const { return m_LiveCount; }
    int32_t GetPoolCount() const { return static_cast<int32_t>(m_Pool.size()); }
    RandGen& GetRandom() { return m_Random; }

    // 0: no limit.
    int32_t m_LiveLimit = 0;
    int32_t m_UpdateLimit = 0;

    // For the groups and emitters of this system.
    void MarkDying(SParticle& particle);
    void MoveToGroup(SParticle& particle, CParticleGroup& group);
    void QueueStopping(SParticleEmitter& emitter);
    // A group about to be deleted: its particles die in the root group, its emitters feed the root group.
    void ForgetGroup(CParticleGroup& group);

private:
    void RetireEmitters();
    void RetireParticles();
    void ResetParticle(SParticle& particle);
    void RunEmitter(SParticleEmitter& emitter, float dt);
    void RunBurst(SParticleEmitter& emitter);
    void RunRate(SParticleEmitter& emitter, float dt);
    bool LimitsStop(const SParticleEmitter& emitter) const;
    void EmitOne(SParticleEmitter& emitter);
    void DrawType(Corvath::IGraphics& graphics, const CParticleType& type);
    void DrawBatch(Corvath::IGraphics& graphics, int32_t triangles);

    RandGen m_Random;
    Corvath::IVertexType* m_VertexType = nullptr;
    std::vector<SParticleVertex> m_Batch;
    int32_t m_LiveCount = 0;
    int32_t m_CreatedThisUpdate = 0;
    std::vector<std::unique_ptr<CParticleType>> m_Types;
    std::vector<std::unique_ptr<SParticleEmitter>> m_Emitters;
    std::vector<SParticleEmitter*> m_ActiveEmitters;
    std::vector<SParticleEmitter*> m_StoppingEmitters;
    std::vector<SParticleEmitter*> m_FreeEmitters;
    std::vector<std::unique_ptr<SParticle>> m_OwnedParticles;
    std::vector<SParticle*> m_Dying;
    std::vector<SParticle*> m_Pool;
};
