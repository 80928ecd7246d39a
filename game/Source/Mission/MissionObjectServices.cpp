/*
 * Answers what running objects ask of their mission: the time, the camera's movement, which
 * numbers to show, sounds, shots and network messages. A message goes to m_ObjectNetwork when
 * there is one. Without it, kills and teleports are packed here and sent through
 * m_Services.m_Network, while gravity targets and fireball contacts are dropped. The services may
 * be null, and each method then does nothing or returns a neutral value, so callers need no checks
 * of their own.
 */
#include "Mission/Mission.h"

#include "Core/Core.h"
#include "Vandek/GameConfig.h"

#include "System/SystemClock.h"

#include <cstring>
#include <vector>

namespace
{
constexpr uint8_t kKillObjectMessage = 52;
constexpr uint8_t kTeleportObjectMessage = 77;
constexpr uint8_t kTeleportEffectMessage = 97;

// The values in order, each as its four bytes in this computer's order, as the other messages are.
template <typename... Values> std::vector<uint8_t> PackWords(const Values... values)
{
    std::vector<uint8_t> payload;
    payload.reserve(sizeof...(values) * 4);
    const auto append = [&payload](const auto value)
    {
        // A double or a bool does not compile here, so each value takes exactly four bytes and the
        // reserved size above is exact.
        static_assert(sizeof(value) == 4);
        uint8_t bytes[4];
        std::memcpy(bytes, &value, sizeof(bytes));
        payload.insert(payload.end(), bytes, bytes + sizeof(bytes));
    };
    (append(values), ...);
    return payload;
}
} // namespace

double CMission::GetGameTime() const
{
    return m_Clock.GetGameTime();
}

double CMission::GetCoreTime() const
{
    // Without a system clock the time stands at 0.
    return m_SystemClock != nullptr ? m_SystemClock->m_Time : 0.0;
}

bool CMission::IsGameClockRunning() const
{
    return m_Clock.IsRunning();
}

const CPostProcessing* CMission::GetGlowTargets() const
{
    return m_Core != nullptr ? &m_Core->GetPostProcessing() : nullptr;
}

float CMission::GetStepLength() const
{
    return static_cast<float>(m_Clock.GetFrameDelta());
}

Corvath::Vector3 CMission::GetCameraMovement() const
{
    const float* const delta = m_Camera.GetRailDelta();
    // The rail moves the camera in x and y only, so z is 0.
    return {delta[0], delta[1], 0.0f};
}

float CMission::GetCameraAngle() const
{
    return m_Camera.GetAngle();
}

bool CMission::IsAuthority() const
{
    return IsNetworkAuthority();
}

// The object network gets the call whether or not this computer hosts; the direct path below sends
// only from a host.
void CMission::SendKillObject(const uint32_t networkId, const bool flag)
{
    if (m_ObjectNetwork != nullptr)
    {
        m_ObjectNetwork->SendKillObject(networkId, flag);
        return;
    }
    if (m_Services.m_Network == nullptr || !IsHosting())
    {
        return;
    }
    // The payload is five bytes, the id in bytes 0 to 3 and the flag in byte 4. The one-byte flag
    // is why PackWords, which takes only four-byte values, is not used.
    std::vector<uint8_t> payload(sizeof(networkId) + 1);
    std::memcpy(payload.data(), &networkId, sizeof(networkId));
    payload.back() = flag ? 1 : 0;
    m_Services.m_Network->Send(kKillObjectMessage, payload);
}

void CMission::SendTeleport(const uint32_t networkId, const Corvath::Vector3& position, const float angle)
{
    if (m_ObjectNetwork != nullptr)
    {
        m_ObjectNetwork->SendTeleport(networkId, position, angle);
    }
    else if (m_Services.m_Network != nullptr)
    {
        // Five values make 20 bytes: the id, the position's x, y and z, then the angle. A receiver
        // has to read them in this order.
        m_Services.m_Network->Send(kTeleportObjectMessage,
                                   PackWords(networkId, position.x, position.y, position.z, angle));
    }
}

void CMission::SendTeleportEffect(const Corvath::Vector3& newPosition, const Corvath::Vector3& oldPosition,
                                  const float size)
{
    if (m_ObjectNetwork != nullptr)
    {
        m_ObjectNetwork->SendTeleportEffect(newPosition, oldPosition, size);
        return;
    }
    if (m_Services.m_Network == nullptr || !IsHosting())
    {
        return;
    }
    // Seven values make 28 bytes, the new position before the old one and the size last.
    m_Services.m_Network->Send(kTeleportEffectMessage,
                               PackWords(newPosition.x, newPosition.y, newPosition.z, oldPosition.x,
                                         oldPosition.y, oldPosition.z, size));
}

void CMission::SendGravityTarget(const int32_t slot, const uint32_t targetNetworkId,
                                 const Corvath::Vector3& offset)
{
    if (m_ObjectNetwork != nullptr)
    {
        m_ObjectNetwork->SendGravityTarget(slot, targetNetworkId, offset);
    }
}

void CMission::ReportFireballContact(const uint32_t instanceId)
{
    if (m_ObjectNetwork != nullptr)
    {
        m_ObjectNetwork->ReportFireballContact(instanceId);
    }
}

bool CMission::ShowsDamageNumbers() const
{
    // Both the mission's setting and the user's configuration must allow the numbers. Without a
    // core there is no configuration to ask, and it counts as allowing them.
    return m_Settings.m_DamageTextShown && (GetCore() == nullptr || GetCore()->GetConfig().m_DrawEnemyDamage);
}

bool CMission::ShowsHealingNumbers() const
{
    return m_Settings.m_DamageTextShown &&
           (GetCore() == nullptr || GetCore()->GetConfig().m_DrawEnemyHealing);
}

bool CMission::ShowsPlayerDamage() const
{
    // The mission's m_DamageTextShown is not asked here, so this can be true while
    // ShowsDamageNumbers is false.
    return GetCore() == nullptr || GetCore()->GetConfig().m_DrawPlayerDamage;
}

bool CMission::ShowsPlayerHealing() const
{
    return GetCore() == nullptr || GetCore()->GetConfig().m_DrawPlayerHealing;
}

bool CMission::ShowsMoneyPickups() const
{
    // Money follows the mission's setting as damage numbers do; item pickups below depend on the
    // configuration alone.
    return m_Settings.m_DamageTextShown &&
           (GetCore() == nullptr || GetCore()->GetConfig().m_DrawMoneyPickups);
}

bool CMission::ShowsItemPickups() const
{
    return GetCore() == nullptr || GetCore()->GetConfig().m_DrawItemPickups;
}

void CMission::PlaySoundAt(const uint32_t soundId, const Corvath::Vector3& point)
{
    if (m_Services.m_Sounds != nullptr)
    {
        // The sound is placed relative to the camera's eye in x and y, while z is passed on
        // unchanged. With the eye at x = 100, a point at x = 130 is played at x = 30.
        m_Services.m_Sounds->PlayAt(soundId,
                                    {point.x - m_Camera.m_Eye.x, point.y - m_Camera.m_Eye.y, point.z});
    }
}

// MakeShot gives two results: the projectile, which the mission takes over through AddProjectile,
// and the shot pointer, written through its second argument. The caller receives that pointer
// without owning it and must not delete it.
IShot* CMission::LaunchShot(const SShotSpec& spec)
{
    if (m_Services.m_Shots == nullptr)
    {
        return nullptr;
    }
    IShot* shot = nullptr;
    std::unique_ptr<IMissionProjectile> projectile = m_Services.m_Shots->MakeShot(spec, shot);
    // Without a projectile nothing joins the mission, so null is returned whatever MakeShot wrote
    // to shot.
    if (projectile == nullptr)
    {
        return nullptr;
    }
    AddProjectile(std::move(projectile));
    return shot;
}
