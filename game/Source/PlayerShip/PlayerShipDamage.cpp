/*
 * Changes the ship's shield and battery and shows the changes as numbers. The values change only
 * while hosting or without a mission, and the pilot is told of each change made; the numbers do
 * not depend on hosting. Single hits throw off a number that flies away, while continuous effects
 * and hits in quick succession feed a running total held at the ship. UpdatePlayerNumbers has to
 * run regularly to move those running numbers along and to drop them with their totals.
 */
#include "Core/Overlays/DamageText.h"
#include "GameObject/RunningMission.h"
#include "PlayerShip/PlayerShip.h"
#include "PlayerShip/ShipPilot.h"

#include "Toolbox/RandGen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr float kRunningSize = 1.2f;
constexpr float kHitSize = 0.8f;
constexpr float kHitSpeed = 4.0f;
// 15 degrees to either side.
constexpr float kHitSpread = std::numbers::pi_v<float> / 12.0f;
// Running numbers of a player ship end this long after their last change.
constexpr double kRunningHold = 1.0;
// Without a running number the damage total is forgotten after this long.
constexpr double kTotalHold = 1.5;

// Called again on each update, this holds a number at the middle of its life. Once the calls stop,
// the second half runs out normally.
void StartAtHalfLife(CDamageText* const text)
{
    if (text != nullptr)
    {
        text->SetAge(text->GetLifetime() * 0.5f);
    }
}

// A velocity of kHitSpeed that leads from one point past the other, rotated by turn in radians.
// From (0, 0) to (0, 2) without a turn it is (0, 4); for equal points it is zero.
Corvath::Vector3 TurnedAway(const Corvath::Vector3& from, const Corvath::Vector3& to, const float turn)
{
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    const float ux = length > 0.0f ? dx / length : 0.0f;
    const float uy = length > 0.0f ? dy / length : 0.0f;
    return {(ux * std::cos(turn) - uy * std::sin(turn)) * kHitSpeed,
            (ux * std::sin(turn) + uy * std::cos(turn)) * kHitSpeed, 0.0f};
}
} // namespace

// Only losses are ignored, so an invincible ship can still be healed.
bool CPlayerShip::IgnoresLoss(const float amount) const
{
    return amount < 0.0f && (GetInfiniteShield() || GetBonus(kBonusInvincibility) > 0.0f);
}

// Applies a hit or heal that has a source point. Unlike AddShield, it passes the amount on without
// limiting it to the shield left.
void CPlayerShip::ChangeShield(const float amount, const Corvath::Vector3& source, const bool runningTotal,
                               const bool show)
{
    if (amount == 0.0f || IgnoresLoss(amount))
    {
        return;
    }
    IRunningMission* const mission = GetRunningMission();
    if (mission == nullptr || mission->IsHosting())
    {
        IMatterObject::AddShield(amount, show);
        if (m_Player != nullptr)
        {
            m_Player->OnShieldChange(amount);
        }
    }
    if (mission != nullptr && mission->EnablesDamageText())
    {
        ShowShieldChange(*mission, amount, source, runningTotal, mission->GetGameTime());
    }
}

void CPlayerShip::ShowShieldChange(IRunningMission& mission, const float amount,
                                   const Corvath::Vector3& source, const bool runningTotal, const double now)
{
    if (runningTotal)
    {
        if (amount < 0.0f && mission.ShowsPlayerDamage())
        {
            m_PlayerLastDamage = now;
            m_PlayerDamageTotal += amount;
            ShowRunningPlayerDamage(mission, now);
        }
        else if (amount > 0.0f && mission.ShowsPlayerHealing())
        {
            ShowRunningPlayerHeal(mission, now, amount);
        }
        return;
    }
    // Losses round away from zero and small gains are raised to 1, so neither shows as 0: -2.3
    // shows -3, 0.4 shows 1 and 2.7 shows 2.
    const int32_t shown = amount < 0.0f || amount >= 1.0f ? static_cast<int32_t>(std::floor(amount)) : 1;
    const bool damage = shown < 0 && mission.ShowsPlayerDamage();
    if (damage || (shown > 0 && mission.ShowsPlayerHealing()))
    {
        // Maps 0 to 1 onto -kHitSpread to kHitSpread, so that numbers of repeated hits fan out.
        const float turn = (GlobalRandGen().NextFloat() * 2.0f - 1.0f) * kHitSpread;
        mission.SpawnDamageText(shown, kHitSize, damage ? kRed : kGreen, GetPosition(),
                                TurnedAway(source, GetPosition(), turn));
    }
    m_PlayerDamageTotal += static_cast<float>(shown);
    // The stamp still belongs to the previous change here and may only be renewed below; otherwise
    // the first hit would already bring up the total. A hit of 3 followed by one of 4 within
    // kTotalHold shows -7.
    if (damage && now - m_PlayerLastDamage <= kTotalHold)
    {
        ShowRunningPlayerDamage(mission, now);
    }
    m_PlayerLastDamage = now;
}

void CPlayerShip::ShowRunningPlayerDamage(IRunningMission& mission, const double)
{
    const auto total = static_cast<int32_t>(std::floor(m_PlayerDamageTotal));
    if (m_DamageNumber != nullptr)
    {
        m_DamageNumber->SetNumber(total, kRed);
        return;
    }
    m_DamageNumber = mission.SpawnDamageText(total, kRunningSize, kRed, GetPosition(), {});
    StartAtHalfLife(m_DamageNumber.get());
}

void CPlayerShip::ShowRunningPlayerHeal(IRunningMission& mission, const double now, const float amount)
{
    m_PlayerLastHeal = now;
    m_PlayerHealTotal += amount;
    const auto total = static_cast<int32_t>(std::floor(m_PlayerHealTotal));
    if (m_HealNumber == nullptr)
    {
        m_HealNumber = mission.SpawnDamageText(total, kRunningSize, kGreen, GetPosition(), {});
        StartAtHalfLife(m_HealNumber.get());
    }
    // The spawn may have given no number; the total is kept, and the next heal tries again.
    if (m_HealNumber == nullptr)
    {
        return;
    }
    // A full shield shows a word instead of the sum, while the total goes on counting.
    if (GetShield() >= GetStats().m_Shield)
    {
        m_HealNumber->SetText("MAX", kGreen);
    }
    else
    {
        m_HealNumber->SetNumber(total, kGreen);
    }
}

void CPlayerShip::UpdatePlayerNumbers(const double now)
{
    // Keeps one running number alive at the ship, or drops it. Number and total are cleared
    // together, so the next number starts from zero.
    const auto hold = [this, now](std::shared_ptr<CDamageText>& number, float& total, const double since)
    {
        if (number == nullptr)
        {
            return;
        }
        if (now >= since + kRunningHold)
        {
            number.reset();
            total = 0.0f;
            return;
        }
        StartAtHalfLife(number.get());
        const Corvath::Vector3 position = GetPosition();
        number->SetPosition({position.x, position.y, position.z});
    };
    hold(m_DamageNumber, m_PlayerDamageTotal, m_PlayerLastDamage);
    // Covers single hits that have not brought up a running number, whose total has to outlive the
    // first hit for a second one to join it.
    if (m_DamageNumber == nullptr && now >= m_PlayerLastDamage + kTotalHold)
    {
        m_PlayerDamageTotal = 0.0f;
    }
    hold(m_HealNumber, m_PlayerHealTotal, m_PlayerLastHeal);
}

// Changes the shield within its bounds, for effects that have no source point.
void CPlayerShip::AddShield(float amount, const bool show)
{
    if (IgnoresLoss(amount))
    {
        return;
    }
    IRunningMission* const mission = GetRunningMission();
    // Shown before the limits apply, so the number is the amount offered: a gain of 50 shows 50
    // even if only 20 fit. Gains of 1 or less show nothing.
    if (amount > 1.0f && mission != nullptr && mission->ShowsPlayerHealing())
    {
        mission->SpawnDamageText(static_cast<int32_t>(amount), kHitSize, kGreen, GetPosition(),
                                 {0.0f, 1.0f, 0.0f});
    }
    // At 90 of 100, a gain of 50 becomes 10 and a loss of 120 becomes 90. The inner max keeps the
    // upper bound at zero when the shield is above its maximum, so a gain never turns into a loss.
    amount = std::clamp(amount, -GetShield(), std::max(GetStats().m_Shield - GetShield(), 0.0f));
    if (mission == nullptr || mission->IsHosting())
    {
        IMatterObject::AddShield(amount, show);
        if (m_Player != nullptr)
        {
            m_Player->OnShieldChange(amount);
        }
    }
}

void CPlayerShip::AddBattery(float amount, const bool show)
{
    // Set before the limits and the hosting test, so the attempt to draw counts even if no charge
    // is taken.
    if (amount < 0.0f)
    {
        m_UsedBattery = true;
    }
    IRunningMission* const mission = GetRunningMission();
    if (amount > 1.0f && mission != nullptr && mission->ShowsPlayerHealing())
    {
        mission->SpawnDamageText(static_cast<int32_t>(amount), kHitSize, kBlue, GetPosition(),
                                 {0.0f, 1.0f, 0.0f});
    }
    // The same bounds as for the shield: never below empty, and no gain beyond the maximum.
    amount = std::clamp(amount, -GetBattery(), std::max(GetStats().m_Battery - GetBattery(), 0.0f));
    if (mission == nullptr || mission->IsHosting())
    {
        IMatterObject::AddBattery(amount, show);
        if (m_Player != nullptr)
        {
            m_Player->OnBatteryChange(amount);
        }
    }
}
