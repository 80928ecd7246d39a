#pragma once

#include "Network/NetObjectUpdate.h"

#include <cstdint>
#include <vector>

// The kinds of synchronised objects the host's update treats apart.
inline constexpr uint32_t kNetSyncProjectile = 1;
inline constexpr uint32_t kNetSyncItem = 2;
inline constexpr uint32_t kNetSyncShip = 3;
inline constexpr uint32_t kNetSyncPlayer = 4;

// What the host last sent of one object, and when it sends again: at most once per 50 ms of network time
// (players every tick), only the fields that moved by more than 0.01, and every field again each resend
// period (2.0-2.7 s, drawn per object so that the full records of many objects spread out).
class CNetObjectSendState
{
public:
    static constexpr uint64_t kUpdateMicroseconds = 50000;
    static constexpr float kLeastChange = 0.01f;

    // The resend period from a C library random number 0-32,767.
    static float ResendPeriod(int draw);

    CNetObjectSendState(uint32_t kind, float resendPeriod);

    // The sync step's time passing: the resend countdown runs down.
    void CountDown(float dt) { m_Countdown -= dt; }
    bool IsDue(uint64_t now) const { return now >= m_NextUpdate; }
    // Writes the object's record when it is due: the changed fields (all of them when the countdown ran
    // out) and the pending sync records, which are then sent. A projectile already sent whose velocity
    // stayed within 0.01 writes nothing.
    void WriteRecord(CNetObjectUpdatePacker& packer, uint32_t networkId, const SNetObjectFields& now,
                     uint64_t time);

    // Replaces a pending record with the same id; false for an id of 255 or more than 255 bytes.
    bool SetSyncField(uint32_t id, const std::vector<uint8_t>& bytes);
    size_t GetPendingSyncCount() const { return m_Syncs.size(); }
    const SNetObjectFields& GetLastSent() const { return m_Sent; }

private:
    uint16_t TakeChangedFields(const SNetObjectFields& now, bool full);
    bool IsSteadyProjectile(const SNetObjectFields& now) const;

    const uint32_t m_Kind;
    const float m_Period;
    float m_Countdown;
    uint64_t m_NextUpdate = 0;
    SNetObjectFields m_Sent;
    std::vector<SNetSyncRecord> m_Syncs;
};
