/*
 * Keeps the cooldown clock of a ship's ability and resets its running state. Copies take the
 * ability's values but not its timing, and readiness is worked out on demand from the last use and
 * the current game time, so nothing has to be ticked.
 */
#include "Component/ActiveArtifactComponent.h"

#include <algorithm>
#include <array>

namespace
{
// Indexed by EAbility, so the order must match the enum.
constexpr std::array<const char*, 14> kAbilityNames{"None",     "Dash",     "Roll",     "Shield",   "Erase",
                                                    "Polarity", "Teleport", "Recharge", "Energize", "Strafe",
                                                    "Loop",     "Shrink",   "Feedback", "Overdrive"};
} // namespace

CActiveArtifactComponent::CActiveArtifactComponent(const SComponentDesc& desc, const SAbilityDesc& ability)
    : CComponent(desc, kComponentActiveArtifact), m_Ability(ability)
{
}

CActiveArtifactComponent::CActiveArtifactComponent(const CActiveArtifactComponent& source)
    : CComponent(source), m_Ability(source.m_Ability)
{
    Prepare();
}

std::unique_ptr<CComponent> CActiveArtifactComponent::Clone() const
{
    return std::make_unique<CActiveArtifactComponent>(*this);
}

void CActiveArtifactComponent::Prepare()
{
    // Far enough in the past that an ability with any ordinary cooldown is ready at game time 0.
    m_LastUse = -1000000.0;
    m_Dash = SDashState{};
}

const char* CActiveArtifactComponent::AbilityName(const int32_t ability)
{
    return ability >= 0 && static_cast<size_t>(ability) < kAbilityNames.size()
               ? kAbilityNames[static_cast<size_t>(ability)]
               : kAbilityNames[0];
}

bool CActiveArtifactComponent::IsReady(const double now) const
{
    return now >= m_LastUse + m_Ability.m_Cooldown;
}

float CActiveArtifactComponent::GetCooldownLeft(const double now) const
{
    // Last used at 10 with a cooldown of 2.5, it gives 1.5 at time 11 and 0 from 12.5 on, when
    // IsReady turns true.
    return std::max(0.0f, static_cast<float>(m_LastUse + m_Ability.m_Cooldown - now));
}
