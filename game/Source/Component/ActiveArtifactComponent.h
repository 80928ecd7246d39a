#pragma once

#include "Component/Component.h"

#include "Math/Vector3.h"

#include <cstdint>

namespace Corvath
{
class IGraphics;
} // namespace Corvath

// Abilities of active artifacts, 0 to 13.
enum EAbility : int32_t
{
    kAbilityNone = 0,
    kAbilityDash = 1,
    kAbilityRoll = 2,
    kAbilityShield = 3,
    kAbilityErase = 4,
    kAbilityPolarity = 5,
    kAbilityTeleport = 6,
    kAbilityRecharge = 7,
    kAbilityEnergize = 8,
    kAbilityStrafe = 9,
    kAbilityLoop = 10,
    kAbilityShrink = 11,
    kAbilityFeedback = 12,
    kAbilityOverdrive = 13,
};

// The special ability an active artifact gives: its strength, reach and costs. Duration and charges are
// kept and copied; no rule uses them.
struct SAbilityDesc
{
    int32_t m_Ability = kAbilityNone;
    float m_Strength = 0.5f;
    float m_Radius = 1.0f;
    float m_Duration = 0.0f;
    // Seconds between uses.
    float m_Cooldown = 0.0f;
    // -1 for unlimited.
    int32_t m_Charges = -1;
    float m_StartEnergy = 0.0f;
    // Battery per second while the ability is held.
    float m_ContinueEnergy = 0.0f;
};

// A running dash: where it goes from and to, and the seconds it has left.
struct SDashState
{
    bool m_Active = false;
    Corvath::Vector3 m_Start;
    Corvath::Vector3 m_Target;
    float m_TimeLeft = 0.0f;
};

// The component that gives its ship one ability, with the ability's cooldown and dash state.
class CActiveArtifactComponent : public CComponent
{
public:
    CActiveArtifactComponent() : CComponent(kComponentActiveArtifact) {}
    CActiveArtifactComponent(const SComponentDesc& desc, const SAbilityDesc& ability);
    // Copies the ability, then prepares the copy.
    CActiveArtifactComponent(const CActiveArtifactComponent& source);

    std::unique_ptr<CComponent> Clone() const override;
    // The ability was last used long ago and no dash runs.
    void Prepare() override;

    // "None" for 0 and any value outside 1 ... 13.
    static const char* AbilityName(int32_t ability);

    float GetStartEnergy() const { return m_Ability.m_StartEnergy; }
    float GetContinueEnergy(float dt) const { return m_Ability.m_ContinueEnergy * dt; }
    float GetCooldown() const { return m_Ability.m_Cooldown; }
    // Game time has reached the last use plus the cooldown.
    bool IsReady(double now) const;
    // Seconds until ready, at least 0.
    float GetCooldownLeft(double now) const;

    const SAbilityDesc& GetAbility() const { return m_Ability; }
    SAbilityDesc& GetAbility() { return m_Ability; }
    double GetLastUse() const { return m_LastUse; }
    // The ability was used now: its cooldown starts.
    void SetLastUse(double now) { m_LastUse = now; }
    // For the Shield ability: the component's own model around the point, as large as the ability's radius,
    // blended and without depth writes (its material may set its own). Nothing for other abilities or
    // without a model.
    void DrawShield(Corvath::IGraphics& graphics, const Corvath::Vector3& centre) const;
    bool IsDashActive() const { return m_Dash.m_Active; }
    const SDashState& GetDash() const { return m_Dash; }
    SDashState& GetDash() { return m_Dash; }

private:
    SAbilityDesc m_Ability;
    double m_LastUse = -1000000.0;
    SDashState m_Dash;
};
