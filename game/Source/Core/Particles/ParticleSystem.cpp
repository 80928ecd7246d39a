/*
 * Simulates particles and draws them in batches of textured triangles. Each live particle sits in
 * two lists, its type's and its group's, and stores its index in both, so that it can be removed
 * without a search. Death and stopping are only queued: Update begins by retiring what was queued
 * since the last one, then updates the groups, then runs the emitters, which create new particles.
 * Retired particles and emitters go to free lists, from which the create methods take them again.
 * Draw changes no particle; it turns each type's list into vertices in one shared buffer.
 */
#include "Core/Particles/ParticleSystem.h"

#include "Core/Particles/Particle.h"
#include "Core/Particles/ParticleCommand.h"
#include "Core/Particles/ParticleEmitter.h"
#include "Core/Particles/ParticleType.h"

#include "Graphics/Graphics.h"
#include "Graphics/OldMaterial.h"
#include "Graphics/StandardVertexLayouts.h"
#include "Graphics/VertexType.h"

#include "platform/gpu/PrimitiveType.h"

#include <algorithm>
#include <new>

namespace
{
// Direct3D's numbers, like the blend factors of a type.
constexpr int32_t kCullNone = 1;
constexpr int32_t kModulate = 4;
constexpr int32_t kAddressClamp = 3;

// Removes the entry at index by moving the last entry into its place.
template <typename T> void SwapRemove(std::vector<T*>& list, const size_t index)
{
    // Removing the last entry copies it onto itself and then drops it. The list must not be empty,
    // and a caller whose entries store their index has to renumber the one that moved.
    list[index] = list.back();
    list.pop_back();
}

} // namespace

CParticleSystem::CParticleSystem() : CParticleGroup(this)
{
    // One number drawn from the global generator seeds this system's own, so its later draws leave
    // the global sequence alone.
    m_Random.SetSeed(GlobalRandGen().Next());
    // Sized once, for 2000 * 3 = 6000 vertices. DrawType never grows it and relies on this room.
    m_Batch.resize(static_cast<size_t>(kBatchTriangles) * 3);
}

CParticleSystem::~CParticleSystem()
{
    // Draw fetches the vertex type on first use, so a system that was never drawn has none to
    // release.
    if (m_VertexType != nullptr)
    {
        m_VertexType->Release();
    }
}

void CParticleSystem::ReservePool()
{
    // Growing both lists once here spares the loop repeated reallocation.
    m_OwnedParticles.reserve(m_OwnedParticles.size() + kPoolReserve);
    m_Pool.reserve(m_Pool.size() + kPoolReserve);
    for (int32_t i = 0; i < kPoolReserve; ++i)
    {
        std::unique_ptr<SParticle> particle(new (std::nothrow) SParticle);
        if (particle == nullptr)
        {
            return;
        }
        // Whatever enters the pool is already reset, so CreateParticle can hand out a pooled
        // particle without doing it again.
        ResetParticle(*particle);
        // The raw pointer has to be taken before the move below, which leaves the local owner
        // null.
        m_Pool.push_back(particle.get());
        m_OwnedParticles.push_back(std::move(particle));
    }
}

CParticleType* CParticleSystem::CreateType()
{
    // The type remembers its system, which is how CreateParticle refuses a type from another one.
    // Held by pointer, it keeps its address when the list grows.
    return m_Types.emplace_back(std::make_unique<CParticleType>(this)).get();
}

CParticleType* CParticleSystem::GetType(const int32_t index) const
{
    if (index < 0 || index >= GetTypeCount())
    {
        return nullptr;
    }
    return m_Types[static_cast<size_t>(index)].get();
}

SParticleEmitter* CParticleSystem::CreateEmitter()
{
    SParticleEmitter* emitter = nullptr;
    if (m_FreeEmitters.empty())
    {
        emitter = m_Emitters.emplace_back(std::make_unique<SParticleEmitter>(this)).get();
    }
    else
    {
        // RetireEmitters reset this emitter before freeing it, so it needs no preparation here.
        // m_Emitters goes on owning it throughout.
        emitter = m_FreeEmitters.back();
        m_FreeEmitters.pop_back();
    }
    m_ActiveEmitters.push_back(emitter);
    return emitter;
}

SParticle* CParticleSystem::CreateParticle(CParticleType* const type, const int32_t geometry,
                                           const bool exempt)
{
    // The live limit binds exempt callers too. Dying particles still count until the next Update
    // retires them.
    if (m_LiveLimit > 0 && m_LiveCount >= m_LiveLimit)
    {
        return nullptr;
    }
    if (!exempt && m_UpdateLimit > 0 && m_CreatedThisUpdate >= m_UpdateLimit)
    {
        return nullptr;
    }
    if (type == nullptr || type->GetSystem() != this)
    {
        return nullptr;
    }
    SParticle* particle = nullptr;
    if (m_Pool.empty())
    {
        // A particle new from the heap has not passed through the pool, so it gets its reset here.
        particle = m_OwnedParticles.emplace_back(std::make_unique<SParticle>()).get();
        ResetParticle(*particle);
    }
    else
    {
        particle = m_Pool.back();
        m_Pool.pop_back();
    }
    particle->type = type;
    particle->geometry = geometry;
    particle->group = this;
    // The size before the push is the index the particle is about to have; the same goes for the
    // group below.
    particle->typeIndex = type->m_Particles.size();
    type->m_Particles.push_back(particle);
    particle->groupIndex = m_Particles.size();
    m_Particles.push_back(particle);
    ++m_LiveCount;
    ++m_CreatedThisUpdate;
    return particle;
}

void CParticleSystem::MarkDying(SParticle& particle)
{
    // A second entry in the queue would make RetireParticles remove the particle again after its
    // type and group were cleared. Until then it stays in its lists and is still drawn.
    if (particle.dying)
    {
        return;
    }
    particle.dying = true;
    m_Dying.push_back(&particle);
}

void CParticleSystem::MoveToGroup(SParticle& particle, CParticleGroup& group)
{
    std::vector<SParticle*>& from = particle.group->m_Particles;
    SwapRemove(from, particle.groupIndex);
    // The list is already one shorter here. Taking index 2 out of 5 moves entry 4 to place 2, and
    // 2 < 4, so it is renumbered; taking out index 4 moves nothing, as 4 < 4 fails.
    if (particle.groupIndex < from.size())
    {
        from[particle.groupIndex]->groupIndex = particle.groupIndex;
    }
    particle.group = &group;
    particle.groupIndex = group.m_Particles.size();
    group.m_Particles.push_back(&particle);
}

void CParticleSystem::QueueStopping(SParticleEmitter& emitter)
{
    // The emitter stays in the active list until the next Update, so the loop running the emitters
    // never has entries swapped under it. Repeats are not filtered: queue an emitter once per
    // stop, since each entry adds it to the free list.
    m_StoppingEmitters.push_back(&emitter);
}

void CParticleSystem::ForgetGroup(CParticleGroup& group)
{
    // Each move shortens the group's list by one, which ends the loop. The group must therefore
    // not be the root itself, where a move only puts the particle back.
    while (!group.m_Particles.empty())
    {
        SParticle& particle = *group.m_Particles.back();
        MoveToGroup(particle, *this);
        MarkDying(particle);
    }
    for (SParticleEmitter* const emitter : m_ActiveEmitters)
    {
        if (emitter->group == &group)
        {
            emitter->group = this;
        }
    }
}

void CParticleSystem::ResetParticle(SParticle& particle)
{
    // The two stored indexes are left alone, since CreateParticle sets them with the lists. The
    // random number is drawn anew at each reset, so a recycled particle does not repeat its last
    // one.
    particle.type = nullptr;
    particle.geometry = 0;
    particle.group = nullptr;
    particle.dying = false;
    particle.age = 0.0f;
    particle.life = 1.0f;
    particle.random = m_Random.NextFloat();
    particle.current = SParticleData{};
    particle.start = SParticleData{};
    particle.end = SParticleData{};
}

void CParticleSystem::Update(const float dt)
{
    // Particles created between updates do not use up the emitters' share of the per-update limit.
    m_CreatedThisUpdate = 0;
    RetireEmitters();
    RetireParticles();
    // Groups go before emitters, so a particle emitted below first takes part in a group update
    // next time.
    CParticleGroup::Update(dt);
    for (const bool firstPass : {true, false})
    {
        // Emitters created by commands during the run join the list; an index survives that.
        for (size_t i = 0; i < m_ActiveEmitters.size(); ++i)
        {
            SParticleEmitter& emitter = *m_ActiveEmitters[i];
            if (emitter.firstPass == firstPass)
            {
                RunEmitter(emitter, dt);
            }
        }
    }
    // Cleared again so that direct calls to CreateParticle after the update start with the full
    // limit.
    m_CreatedThisUpdate = 0;
}

void CParticleSystem::RetireEmitters()
{
    for (SParticleEmitter* const emitter : m_StoppingEmitters)
    {
        // Emitters store no index of their place, unlike particles, so this takes a search.
        const auto place = std::find(m_ActiveEmitters.begin(), m_ActiveEmitters.end(), emitter);
        if (place != m_ActiveEmitters.end())
        {
            SwapRemove(m_ActiveEmitters, static_cast<size_t>(place - m_ActiveEmitters.begin()));
        }
        emitter->Reset(this);
        m_FreeEmitters.push_back(emitter);
    }
    m_StoppingEmitters.clear();
}

void CParticleSystem::RetireParticles()
{
    for (SParticle* const particle : m_Dying)
    {
        std::vector<SParticle*>& ofType = particle->type->m_Particles;
        SwapRemove(ofType, particle->typeIndex);
        if (particle->typeIndex < ofType.size())
        {
            // The particle moved into the gap may be waiting in m_Dying as well; its own turn then
            // depends on this corrected index.
            ofType[particle->typeIndex]->typeIndex = particle->typeIndex;
        }
        std::vector<SParticle*>& ofGroup = particle->group->m_Particles;
        SwapRemove(ofGroup, particle->groupIndex);
        if (particle->groupIndex < ofGroup.size())
        {
            ofGroup[particle->groupIndex]->groupIndex = particle->groupIndex;
        }
        // The reset clears type and group, so it can only follow the removal from both lists.
        ResetParticle(*particle);
        m_Pool.push_back(particle);
    }
    m_LiveCount -= static_cast<int32_t>(m_Dying.size());
    m_Dying.clear();
}

void CParticleSystem::RunEmitter(SParticleEmitter& emitter, const float dt)
{
    emitter.age += dt;
    // A lifetime of zero or less never runs out. Age and position advance even while the emitter
    // is inactive.
    if (emitter.lifetime > 0.0f && emitter.age >= emitter.lifetime)
    {
        emitter.Stop();
        return;
    }
    for (int axis = 0; axis < 3; ++axis)
    {
        emitter.position[axis] += emitter.velocity[axis] * dt;
    }
    // A stopped emitter waits for retirement without emitting.
    if (!emitter.active || emitter.stopping)
    {
        return;
    }
    if (emitter.burst)
    {
        RunBurst(emitter);
    }
    else
    {
        RunRate(emitter, dt);
    }
}

bool CParticleSystem::LimitsStop(const SParticleEmitter& emitter) const
{
    const bool liveFull = m_LiveLimit > 0 && m_LiveCount >= m_LiveLimit;
    const bool updateFull = m_UpdateLimit > 0 && m_CreatedThisUpdate >= m_UpdateLimit;
    // Class 2 waits at either limit, class 1 only at the per-update one, and class 0 at neither.
    // An emitter that does not wait keeps calling EmitOne, and each refused particle still counts
    // as emitted, so it is lost rather than postponed.
    return (liveFull && emitter.budgetClass == 2) || (updateFull && emitter.budgetClass >= 1);
}

void CParticleSystem::RunBurst(SParticleEmitter& emitter)
{
    while (emitter.emittedCount < emitter.maximumCount)
    {
        if (LimitsStop(emitter))
        {
            // The burst is not over: emittedCount is kept, and the next Update goes on from there.
            return;
        }
        EmitOne(emitter);
    }
    // Reached at once when maximumCount is 0, so such a burst emits nothing.
    emitter.Stop();
}

void CParticleSystem::RunRate(SParticleEmitter& emitter, const float dt)
{
    const float rate =
        emitter.rateMinimum + m_Random.NextFloat() * (emitter.rateMaximum - emitter.rateMinimum);
    // Fractions carry over between updates. A rate of 30 with a dt of 0.05 adds 1.5: one particle
    // now and 0.5 left; the next update reaches 2.0 and emits two.
    emitter.rateAccumulator += rate * dt;
    while (emitter.rateAccumulator >= 1.0f)
    {
        if (LimitsStop(emitter))
        {
            // What has accumulated is kept, so the held-back particles come out once the limit
            // allows.
            return;
        }
        EmitOne(emitter);
        emitter.rateAccumulator -= 1.0f;
        // Here a maximum of zero or less means no end, unlike in a burst.
        if (emitter.maximumCount > 0 && emitter.emittedCount >= emitter.maximumCount)
        {
            emitter.Stop();
            return;
        }
    }
}

void CParticleSystem::EmitOne(SParticleEmitter& emitter)
{
    SParticle* const particle = CreateParticle(emitter.type, emitter.geometry, emitter.budgetExempt);
    // Counted even when creation was refused, so that the loops calling this come to an end at a
    // full limit.
    ++emitter.emittedCount;
    if (particle == nullptr)
    {
        return;
    }
    // CreateParticle has put the particle in the root group, so only another group calls for a
    // move.
    CParticleGroup* const group = emitter.group != nullptr ? emitter.group : this;
    if (group != this)
    {
        MoveToGroup(*particle, *group);
    }
    particle->life = emitter.particleLife;
    particle->start = emitter.startTemplate;
    particle->end = emitter.endTemplate;
    for (int axis = 0; axis < 3; ++axis)
    {
        // Shifting both ends by the same amount keeps the path from start to end as the templates
        // give it.
        particle->start.position[axis] += emitter.position[axis];
        particle->end.position[axis] += emitter.position[axis];
    }
    // Commands run in list order after the templates are in place, so they can alter both ends and
    // the life.
    for (CParticleEmitterCommand* const command : emitter.commands)
    {
        command->Apply(emitter, *particle);
    }
    // Copied last, so that changes the commands made to the start show at once; anything they
    // wrote to current is overwritten.
    particle->current = particle->start;
}

void CParticleSystem::Draw(Corvath::IGraphics& graphics)
{
    if (m_VertexType == nullptr)
    {
        m_VertexType = graphics.GetVertexType(Corvath::PositionColorTexCoordLayout());
        if (m_VertexType == nullptr)
        {
            // Nothing is drawn this time, and the next Draw asks again.
            return;
        }
    }
    for (const std::unique_ptr<CParticleType>& type : m_Types)
    {
        if (!type->m_Particles.empty())
        {
            DrawType(graphics, *type);
        }
    }
}

void CParticleSystem::DrawType(Corvath::IGraphics& graphics, const CParticleType& type)
{
    // Vertex colour times the texture, blended as the type says, tested against depth but not written to it.
    Corvath::COldMaterial material;
    material.m_AlphaBlending = type.m_BlendEnable;
    material.m_Lighting = false;
    material.m_DepthTest = true;
    material.m_DepthWrite = false;
    material.m_CullMode = kCullNone;
    material.m_Stages[0] = {type.GetTexture(), kAddressClamp, kModulate};
    graphics.SetOldMaterial(&material, false);
    graphics.SetSrcBlend(type.m_SourceBlend);
    graphics.SetDestBlend(type.m_DestinationBlend);
    graphics.SetVertexShader(nullptr);
    graphics.SetPixelShader(nullptr);
    graphics.SetVertexType(m_VertexType);

    // Triangles written to the batch but not yet drawn.
    int32_t triangles = 0;
    for (const SParticle* const particle : type.m_Particles)
    {
        // A geometry index set by an emitter is not checked against the type; such a particle has no shape.
        const SParticleGeometry* const geometry = type.GetGeometry(particle->geometry);
        // A shape larger than the whole batch could not fit even after a flush.
        if (geometry == nullptr || geometry->GetTriangleCount() > kBatchTriangles)
        {
            continue;
        }
        // With 1999 triangles waiting, a shape of 2 would make 2001, so the batch is drawn first
        // and the shape starts at 0. A total of exactly 2000 still fits.
        if (triangles + geometry->GetTriangleCount() > kBatchTriangles)
        {
            DrawBatch(graphics, triangles);
            triangles = 0;
        }
        // After 10 triangles the next shape starts at vertex 30. The room was checked in triangles
        // but the writer goes by vertices, so a geometry must hold three for each triangle it
        // reports.
        WriteParticleVertices(particle->current, *geometry, &m_Batch[static_cast<size_t>(triangles) * 3]);
        triangles += geometry->GetTriangleCount();
    }
    if (triangles > 0)
    {
        DrawBatch(graphics, triangles);
    }
}

void CParticleSystem::DrawBatch(Corvath::IGraphics& graphics, const int32_t triangles)
{
    // Stride is in bytes and the count in triangles, not vertices. DrawType refills the buffer
    // right afterwards, so the vertices must be consumed before this call returns.
    graphics.DrawUserPrimitives(m_Batch.data(),
                                static_cast<int32_t>(platform::gpu::PrimitiveType::TriangleList),
                                static_cast<int32_t>(sizeof(SParticleVertex)), triangles);
}
