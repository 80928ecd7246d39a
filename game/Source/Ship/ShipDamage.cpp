/*
 * Applies changes to the shield, shows them as numbers and sparks, and runs the ship's update.
 * Shots and flushed collisions both go through ChangeShield, which changes the shield first and
 * then, with a mission, shows the result. Single hits get a number that flies off, while
 * continuous effects feed a running number that stays with the ship. The totals, their times and
 * the shared texts live in the ship, and UpdateRunningNumbers ends them after a quiet spell.
 * Update flushes the collision damage before it refreshes the numbers, so they show the damage of
 * the same step.
 */
#include "Ship/Ship.h"

#include "Enemy/Enemy.h"

#include "Core/Overlays/DamageText.h"
#include "GameObject/RunningMission.h"
#include "Projectile/Shot.h"

#include "Physics/Body.h"
#include "Toolbox/RandGen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr float kRunningNumberSize = 0.9f;
constexpr float kHitNumberSize = 0.6f;
constexpr float kHitNumberSpeed = 4.0f;
// Hit numbers fly off up to this far either side of the line from the source.
constexpr float kHitNumberSpread = std::numbers::pi_v<float> / 12.0f;
constexpr float kSparkDepth = -0.25f;

// A zero vector stays zero instead of dividing by 0. That happens for collision damage, whose
// source is the ship's own position.
Corvath::Vector3 Unit(const Corvath::Vector3& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 0.0f ? Corvath::Vector3{v.x / length, v.y / length, v.z / length} : Corvath::Vector3{};
}

Corvath::Vector3 Difference(const Corvath::Vector3& a, const Corvath::Vector3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// Putting the age back to half the lifetime at each update keeps a held number from growing old.
// Once the ship lets go of it, nothing here resets its age.
void StartAtHalfLife(CDamageText* const text)
{
    if (text != nullptr)
    {
        text->SetAge(text->GetLifetime() * 0.5f);
    }
}
} // namespace

void CShip::ChangeShield(const float amount, const Corvath::Vector3& source, const bool runningTotal,
                         const bool show)
{
    if (amount == 0.0f || (amount < 0.0f && GetInfiniteShield()))
    {
        return;
    }
    const float before = GetShield();
    AddShield(amount, show);
    // The difference is what the shield really gained or lost, which can differ from the amount
    // asked for. The numbers show the amount; the change only decides whether an infinite shield
    // shows any.
    const float change = GetShield() - before;
    IRunningMission* const mission = GetRunningMission();
    if (mission == nullptr)
    {
        return;
    }
    const double now = mission->GetGameTime();
    ShowDamageNumbers(*mission, amount, change, source, runningTotal, now);
    if (amount < 0.0f)
    {
        EmitHitSparks(*mission, source, runningTotal, now);
    }
}

void CShip::ShowDamageNumbers(IRunningMission& mission, const float amount, const float change,
                              const Corvath::Vector3& source, const bool runningTotal, const double now)
{
    const bool wanted = amount < 0.0f ? mission.ShowsDamageNumbers() : mission.ShowsHealingNumbers();
    // Damage to an infinite shield has already returned in ChangeShield, so the second test
    // silences healing that changed nothing.
    if (!wanted || (GetInfiniteShield() && change == 0.0f))
    {
        return;
    }
    if (runningTotal)
    {
        if (amount < 0.0f)
        {
            ShowRunningDamage(mission, now, amount);
        }
        else
        {
            ShowRunningHeal(mission, now, amount);
        }
        return;
    }
    // Rounds toward the larger value and never shows 0: damage of -2.5 shows -2, -0.4 becomes -1,
    // and healing of 0.3 shows 1.
    float value = std::ceil(amount);
    value = value == 0.0f ? -1.0f : value;
    const Corvath::Vector3 position = GetPosition();
    const Corvath::Vector3 away = Unit(Difference(position, source));
    // Maps the draw to -1..1 times 15 degrees, so 0.75 turns the path by 7.5 degrees. The velocity
    // below is the unit vector away from the source, rotated by this angle; with the source at the
    // ship's centre it is zero and the number stays put.
    const float turn = (GlobalRandGen().NextFloat() * 2.0f - 1.0f) * kHitNumberSpread;
    const Corvath::Vector3 velocity{(away.x * std::cos(turn) - away.y * std::sin(turn)) * kHitNumberSpeed,
                                    (away.x * std::sin(turn) + away.y * std::cos(turn)) * kHitNumberSpeed,
                                    0.0f};
    mission.SpawnDamageText(static_cast<int32_t>(value), kHitNumberSize, amount < 0.0f ? kWhite : kGreen,
                            position, velocity);
    // A lone hit shows only its own number. A second one within the hold also brings up the
    // running total: hits of -3 and then -4 a second later show -3, -4 and a running -7. The old
    // time is compared before it is overwritten.
    if (amount < 0.0f)
    {
        m_DamageTotal += amount;
        if (now - m_LastDamageTime <= kDamageNumberHold && m_RunningDamage != nullptr)
        {
            m_RunningDamage->SetNumber(static_cast<int32_t>(m_DamageTotal), kWhite);
        }
        else if (now - m_LastDamageTime <= kDamageNumberHold)
        {
            m_RunningDamage = mission.SpawnDamageText(static_cast<int32_t>(m_DamageTotal), kRunningNumberSize,
                                                      kWhite, position, {});
            StartAtHalfLife(m_RunningDamage.get());
        }
        m_LastDamageTime = now;
    }
}

void CShip::ShowRunningDamage(IRunningMission& mission, const double now, const float amount)
{
    m_DamageTotal += amount;
    m_LastDamageTime = now;
    if (m_RunningDamage != nullptr)
    {
        m_RunningDamage->SetNumber(static_cast<int32_t>(m_DamageTotal), kWhite);
    }
    else if (m_DamageTotal <= -1.0f)
    {
        // Waits for a whole point because the cast cuts toward 0: a total of -0.6 would show as 0.
        // The smaller amounts still add up in the total until then.
        m_RunningDamage = mission.SpawnDamageText(static_cast<int32_t>(m_DamageTotal), kRunningNumberSize,
                                                  kWhite, GetPosition(), {});
        StartAtHalfLife(m_RunningDamage.get());
    }
}

void CShip::ShowRunningHeal(IRunningMission& mission, const double now, const float amount)
{
    m_HealTotal += amount;
    m_LastHealTime = now;
    // Unlike damage, healing shows from the first amount, so a total of 0.4 reads 0 after the
    // floor. The spawn may give no text, hence the second null test.
    if (m_RunningHeal == nullptr)
    {
        m_RunningHeal = mission.SpawnDamageText(static_cast<int32_t>(std::floor(m_HealTotal)),
                                                kRunningNumberSize, kGreen, GetPosition(), {});
    }
    if (m_RunningHeal == nullptr)
    {
        return;
    }
    if (GetShield() >= GetStats().m_Shield)
    {
        m_RunningHeal->SetText("MAX", kGreen);
    }
    else
    {
        m_RunningHeal->SetNumber(static_cast<int32_t>(std::floor(m_HealTotal)), kGreen);
    }
}

void CShip::EmitHitSparks(IRunningMission& mission, const Corvath::Vector3& source, const bool runningTotal,
                          const double now)
{
    if (now <= m_LastHitSparks + kCollisionWindow)
    {
        return;
    }
    m_LastHitSparks = now;
    const Corvath::Vector3 position = GetPosition();
    Corvath::Vector3 start = runningTotal ? position : source;
    // A continuous effect sparks at the ship's centre, pointing away from the source. A single hit
    // sparks at the source point, pointing from the ship back toward it.
    const Corvath::Vector3 direction =
        runningTotal ? Unit(Difference(position, source)) : Unit(Difference(source, position));
    start.z = kSparkDepth;
    mission.EmitHitSparks(start, direction);
}

void CShip::AddPendingCollisionDamage(const float damage)
{
    // Pending damage is kept at or below 0, so the minimum is the worst hit: bumps of 5 and 3
    // leave -5, not -8.
    m_PendingCollisionDamage = std::min(m_PendingCollisionDamage, -damage);
}

void CShip::FlushCollisionDamage(const double now)
{
    if (m_PendingCollisionDamage < 0.0f && now > m_LastCollisionDamage + kCollisionWindow)
    {
        ChangeShield(m_PendingCollisionDamage, GetPosition(), true, true);
        m_LastCollisionDamage = now;
    }
    // Cleared even when the window is still closed, so such a hit is lost, not postponed. After a
    // flush that hurt at 1.00, a bump flushed at 1.10 is dropped and one at 1.25 counts.
    m_PendingCollisionDamage = 0.0f;
}

void CShip::UpdateRunningNumbers(const double now)
{
    // Ends a number and its total together once the time since the last change exceeds the hold;
    // until then it keeps the text young and moves it to the ship. Without a text it leaves the
    // total alone.
    const auto hold =
        [this](std::shared_ptr<CDamageText>& number, float& total, const double since, const float seconds)
    {
        if (number == nullptr)
        {
            return;
        }
        if (since > seconds)
        {
            number.reset();
            total = 0.0f;
            return;
        }
        StartAtHalfLife(number.get());
        const Corvath::Vector3 position = GetPosition();
        number->SetPosition({position.x, position.y, position.z});
    };
    hold(m_RunningDamage, m_DamageTotal, now - m_LastDamageTime, kDamageNumberHold);
    // A lone hit leaves a total without a text, which the helper above skips. Without this reset
    // that old hit would be added to the next, unrelated one.
    if (m_RunningDamage == nullptr && m_DamageTotal != 0.0f && now - m_LastDamageTime > kDamageNumberHold)
    {
        m_DamageTotal = 0.0f;
    }
    hold(m_RunningHeal, m_HealTotal, now - m_LastHealTime, kHealNumberHold);
}

void CShip::Update()
{
    // Death is noticed only here, so a ship brought to 0 by the flush below lives until its next
    // update. The early return keeps a dead ship from steering, taking pending damage or
    // refreshing its numbers.
    if (ShipLifeValue() <= 0.0f || IsNetworkKilled())
    {
        Destroy();
        Explode();
        return;
    }
    IRunningMission* const mission = GetRunningMission();
    const double now = mission != nullptr ? mission->GetGameTime() : 0.0;
    if (CEnemy* const pilot = GetAIController())
    {
        pilot->Update(now, mission != nullptr ? mission->GetStepLength() : 0.0f);
    }
    FlushCollisionDamage(now);
    UpdateRunningNumbers(now);
    FollowWithSparkles();
}
