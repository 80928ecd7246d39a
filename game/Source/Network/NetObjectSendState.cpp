/*
 * Decides what of one object goes into the host's next record by comparing its current fields with
 * a copy of those last written. WriteRecord does not test IsDue itself, so the caller has to, and
 * the full resend depends on CountDown being called as time passes. Each write picks a mask,
 * copies just the masked values into m_Sent and hands the packer the mask, the fields and the
 * pending sync records.
 */
#include "Network/NetObjectSendState.h"

#include <algorithm>
#include <cmath>

namespace
{

// Fields only a player's record carries.
constexpr uint16_t kPlayerOnlyMask = (1u << kNetCursorX) | (1u << kNetCursorY) | kNetGravityTargetBit;

bool Moved(const float now, const float sent)
{
    return std::fabs(now - sent) > CNetObjectSendState::kLeastChange;
}

} // namespace

float CNetObjectSendState::ResendPeriod(const int draw)
{
    // The clamp holds a draw from outside the range to the interval: 0 gives 2.0 s, 32767 gives
    // 2.0 + 0.69998, just under 2.7 s.
    return 2.0f + static_cast<float>(std::clamp(draw, 0, 32767)) * 2.1362304e-5f;
}

CNetObjectSendState::CNetObjectSendState(const uint32_t kind, const float resendPeriod)
    : m_Kind(kind), m_Period(resendPeriod), m_Countdown(resendPeriod)
{
}

void CNetObjectSendState::WriteRecord(CNetObjectUpdatePacker& packer, const uint32_t networkId,
                                      const SNetObjectFields& now, const uint64_t time)
{
    // Set before the projectile test, so a projectile that writes nothing also waits 50 ms until
    // it is due again.
    m_NextUpdate = m_Kind == kNetSyncPlayer ? time : time + kUpdateMicroseconds;
    const bool full = m_Countdown <= 0.0f;
    if (full)
    {
        m_Countdown = m_Period;
    }
    if (IsSteadyProjectile(now))
    {
        return;
    }
    const uint16_t mask = TakeChangedFields(now, full);
    packer.Write(networkId, mask, now, m_Syncs);
    m_Syncs.clear();
}

bool CNetObjectSendState::SetSyncField(const uint32_t id, const std::vector<uint8_t>& bytes)
{
    if (id > kMostSyncId || bytes.size() > kMostSyncBytes)
    {
        return false;
    }
    const auto same =
        std::find_if(m_Syncs.begin(), m_Syncs.end(), [&](const auto& sync) { return sync.m_Id == id; });
    if (same != m_Syncs.end())
    {
        same->m_Bytes = bytes;
    }
    else
    {
        m_Syncs.push_back({static_cast<uint8_t>(id), bytes});
    }
    return true;
}

uint16_t CNetObjectSendState::TakeChangedFields(const SNetObjectFields& now, const bool full)
{
    uint16_t mask = 0;
    for (size_t field = 0; field < kNetFloatFields; ++field)
    {
        // Compared with the value last sent, not last seen, so slow drift adds up: steps of 0.004
        // are sent at the third, at a difference of 0.012.
        if (full || Moved(now.m_Values[field], m_Sent.m_Values[field]))
        {
            mask |= static_cast<uint16_t>(1u << field);
        }
    }
    if (full || now.m_GravityTarget != m_Sent.m_GravityTarget)
    {
        mask |= kNetGravityTargetBit;
    }
    if (m_Kind != kNetSyncPlayer)
    {
        mask &= static_cast<uint16_t>(~kPlayerOnlyMask);
    }
    // Comes after the player-only bits are removed, as m_Sent must take only what the record
    // carries; a field left out keeps its older value for the next comparison.
    for (size_t field = 0; field < kNetFloatFields; ++field)
    {
        if ((mask & (1u << field)) != 0)
        {
            m_Sent.m_Values[field] = now.m_Values[field];
        }
    }
    if ((mask & kNetGravityTargetBit) != 0)
    {
        m_Sent.m_GravityTarget = now.m_GravityTarget;
    }
    return mask;
}

bool CNetObjectSendState::IsSteadyProjectile(const SNetObjectFields& now) const
{
    // Nothing sent leaves the last-sent position at (0, 0).
    const bool sentBefore = m_Sent.m_Values[kNetPositionX] != 0.0f || m_Sent.m_Values[kNetPositionY] != 0.0f;
    return m_Kind == kNetSyncProjectile && sentBefore &&
           !Moved(now.m_Values[kNetVelocityX], m_Sent.m_Values[kNetVelocityX]) &&
           !Moved(now.m_Values[kNetVelocityY], m_Sent.m_Values[kNetVelocityY]);
}
