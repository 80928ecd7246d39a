/*
 * Keeps the power effects, timed or lasting, that act on a player ship. The ship owns a copy of
 * each effect, and adding or removing one runs ApplyBonuses, so the stats are up to date before
 * the player is told. Expiry and clearing both go through RemovePowerEffect, one effect at a time.
 */
#include "GameObject/RunningMission.h"
#include "PlayerShip/PlayerShip.h"
#include "PlayerShip/ShipPilot.h"

#include <algorithm>

void CPlayerShip::AddPowerEffect(const CPowerEffect& effect)
{
    const IRunningMission* const mission = GetRunningMission();
    const int32_t most = mission != nullptr ? mission->GetMaxPowerEffects() : 100;
    if (GetPowerEffectCount() >= most)
    {
        PlayShipSound(kSoundPowerEffect);
        return;
    }
    auto copy = std::make_unique<CPowerEffect>(effect);
    const double now = mission != nullptr ? mission->GetGameTime() : 0.0;
    // An effect of duration 30 added at time 100 expires at 130; -1 marks one without a duration,
    // which RemoveExpiredPowerEffects passes over.
    copy->SetExpiresAt(effect.GetDuration() > 0.0f ? now + effect.GetDuration() : -1.0);
    const CPowerEffect& held = *copy;
    m_PowerEffects.push_back(std::move(copy));
    ApplyBonuses();
    if (m_Player != nullptr)
    {
        m_Player->OnPowerEffectAdded(held);
    }
}

void CPlayerShip::RemovePowerEffect(const CPowerEffect& effect)
{
    // The ship's own copy, else the first copy of an equal effect (the item that gave it asks so).
    auto found = std::find_if(m_PowerEffects.begin(), m_PowerEffects.end(),
                              [&effect](const auto& held) { return held.get() == &effect; });
    if (found == m_PowerEffects.end())
    {
        found = std::find_if(m_PowerEffects.begin(), m_PowerEffects.end(),
                             [&effect](const auto& held) { return held->SameAs(effect); });
    }
    if (found == m_PowerEffects.end())
    {
        return;
    }
    // Deleted only once the player has let go of it.
    const std::unique_ptr<CPowerEffect> removed = std::move(*found);
    // The effect passed in may be this very copy, so it must outlive the erase.
    m_PowerEffects.erase(found);
    ApplyBonuses();
    if (m_Player != nullptr)
    {
        m_Player->OnPowerEffectRemoved(*removed);
    }
    PlayShipSound(kSoundPowerEffect);
}

void CPlayerShip::RemoveExpiredPowerEffects(const double now)
{
    // Goes from the back, so that a removal shifts only entries already looked at.
    for (size_t i = m_PowerEffects.size(); i-- > 0;)
    {
        const CPowerEffect& effect = *m_PowerEffects[i];
        if (effect.GetExpiresAt() >= 0.0 && now >= effect.GetExpiresAt())
        {
            RemovePowerEffect(effect);
        }
    }
}

void CPlayerShip::ClearPowerEffects()
{
    while (!m_PowerEffects.empty())
    {
        // The reference names the held copy itself, so each pass finds and removes it and the list
        // shrinks until empty.
        RemovePowerEffect(*m_PowerEffects.back());
    }
}

const CPowerEffect* CPlayerShip::GetPowerEffect(const int32_t index) const
{
    return index >= 0 && index < GetPowerEffectCount() ? m_PowerEffects[static_cast<size_t>(index)].get()
                                                       : nullptr;
}
