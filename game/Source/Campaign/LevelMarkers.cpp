/*
 * Creates the two emitters that mark a level and changes them in place as the level's position,
 * visibility and colour change. The constructor puts both into a child group of their own, and the
 * destructor moves them out of it and stops them before it removes the group. Creating an emitter
 * or the group can fail, so the pointers may stay null for the object's whole life and the methods
 * check them before use.
 */
#include "Campaign/LevelMarkers.h"

#include "Core/Particles/GameParticleSet.h"
#include "Core/Particles/ParticleEmitter.h"
#include "Core/Particles/ParticleGroup.h"

namespace
{

constexpr int32_t kOuterGeometry = 21;
constexpr int32_t kInnerGeometry = 0;

// Particles grow from size 0 to 1.75 over their life of 1.25 while their alpha falls to 0, and the
// explosion command gives them a speed between 0.25 and 0.75. Returns null when the system yields
// no emitter.
SParticleEmitter* MakeOuterEmitter(CGameParticleSet& particles, CParticleGroup* group)
{
    SParticleEmitter* const emitter = particles.m_System.CreateEmitter();
    if (emitter == nullptr)
    {
        return nullptr;
    }
    emitter->type = particles.m_Additive;
    emitter->group = group;
    emitter->geometry = kOuterGeometry;
    emitter->rateMinimum = 1.0f;
    emitter->rateMaximum = 2.0f;
    emitter->particleLife = 1.25f;
    emitter->startTemplate.size = 0.0f;
    emitter->endTemplate.size = 1.75f;
    emitter->endTemplate.colour[3] = 0.0f;
    auto* const explosion = new CParticleEmitterCommand_Explosion(true);
    explosion->m_SpeedMinimum = 0.25f;
    explosion->m_SpeedMaximum = 0.75f;
    explosion->m_Orient = false;
    emitter->AddCommand(explosion);
    return emitter;
}

// Leaves the colours unset: the constructor calls SetInnerColour right after this, which fills
// both templates.
SParticleEmitter* MakeInnerEmitter(CGameParticleSet& particles, CParticleGroup* group)
{
    SParticleEmitter* const emitter = particles.m_System.CreateEmitter();
    if (emitter == nullptr)
    {
        return nullptr;
    }
    emitter->type = particles.m_Additive;
    emitter->group = group;
    emitter->geometry = kInnerGeometry;
    emitter->rateMinimum = 2.0f;
    emitter->rateMaximum = 2.0f;
    emitter->particleLife = 2.0f;
    emitter->startTemplate.size = 0.0f;
    emitter->endTemplate.size = 3.5f;
    return emitter;
}

void Retire(SParticleEmitter* const emitter, CParticleGroup* const parent)
{
    if (emitter != nullptr)
    {
        emitter->active = false;
        // The emitter must leave the child group before the destructor removes that group, or it
        // would keep pointing at it.
        emitter->group = parent;
        emitter->Stop();
    }
}

} // namespace

CLevelMarkers::CLevelMarkers(CGameParticleSet& particles) : m_Parent(particles.m_SizeAndColourGroup)
{
    if (m_Parent != nullptr)
    {
        m_Group = m_Parent->CreateChild();
    }
    if (m_Group != nullptr)
    {
        m_Group->AddCommand(new CParticleGroupCommand_Move(true));
    }
    // Without a child group the emitters go straight into the parent, which can itself be null.
    CParticleGroup* const group = m_Group != nullptr ? m_Group : m_Parent;
    m_Outer = MakeOuterEmitter(particles, group);
    m_Inner = MakeInnerEmitter(particles, group);
    SetInnerColour(kNoneCompleteColour);
}

CLevelMarkers::~CLevelMarkers()
{
    // The system recycles stopped emitters at its next update; until then they point at the parent.
    Retire(m_Outer, m_Parent);
    Retire(m_Inner, m_Parent);
    // When the emitters were put into the parent itself there is no group to remove, and the
    // parent belongs to the particle set.
    if (m_Parent == nullptr || m_Group == nullptr)
    {
        return;
    }
    // RemoveChild takes an index, so the group is looked up by its pointer now; an index saved at
    // construction could be stale once other children have gone.
    for (int32_t index = 0; index < m_Parent->GetChildCount(); ++index)
    {
        if (m_Parent->GetChild(index) == m_Group)
        {
            m_Parent->RemoveChild(index);
            return;
        }
    }
}

void CLevelMarkers::SetPosition(const float x, const float y, const float z)
{
    for (SParticleEmitter* const emitter : {m_Outer, m_Inner})
    {
        if (emitter != nullptr)
        {
            emitter->position[0] = x;
            emitter->position[1] = y;
            emitter->position[2] = z;
        }
    }
}

void CLevelMarkers::SetOn(const bool on)
{
    for (SParticleEmitter* const emitter : {m_Outer, m_Inner})
    {
        if (emitter != nullptr)
        {
            emitter->active = on;
        }
    }
}

bool CLevelMarkers::IsOn() const
{
    // Asks the inner emitter only, as SetOn switches both alike. Without an inner emitter the
    // answer is false, even if the outer one is active.
    return m_Inner != nullptr && m_Inner->active;
}

void CLevelMarkers::SetInnerColour(const uint32_t argb)
{
    if (m_Inner == nullptr)
    {
        return;
    }
    // The templates hold red, green, blue, alpha, while the argument has alpha in its top byte:
    // 0xFFFFFF00 becomes 1, 1, 0, 1.
    const float channels[4] = {
        static_cast<float>((argb >> 16) & 0xFF) / 255.0f,
        static_cast<float>((argb >> 8) & 0xFF) / 255.0f,
        static_cast<float>(argb & 0xFF) / 255.0f,
        static_cast<float>((argb >> 24) & 0xFF) / 255.0f,
    };
    for (int32_t channel = 0; channel < 4; ++channel)
    {
        m_Inner->startTemplate.colour[channel] = channels[channel];
        m_Inner->endTemplate.colour[channel] = channels[channel];
    }
    // Must follow the loop, which has just written the argument's alpha here; otherwise the
    // particles would not fade out.
    m_Inner->endTemplate.colour[3] = 0.0f;
}
