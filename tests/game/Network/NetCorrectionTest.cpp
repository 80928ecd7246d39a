/*
 * Checks how a client's copy of an object is pulled towards the host's state, first in a small
 * simulation and then on the correction alone. In the simulation the host's fields go through the
 * sender, the packer and the reader, become the correction's target, and the step taken in each
 * frame is added to the copy. The host must be moved before Frame is called, since Frame samples
 * it first and steps the copy last. The other tests call SetTarget directly and look at a single
 * step or at the angle offset.
 */
#include "Network/NetCorrection.h"
#include "Network/NetObjectSendState.h"
#include "Network/NetObjectUpdate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace
{

float Distance(const Corvath::Vector3& a, const Corvath::Vector3& b)
{
    return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

// A host object and its copy at a client: the host writes the object's records on its ticks, the client
// reads every packet and corrects towards the host's state each frame.
struct SHostAndClient
{
    CNetObjectSendState m_Sender{2, 2.5f};
    CNetCorrection m_Correction;
    Corvath::Vector3 m_Host;
    float m_HostAngle = 0.0f;
    Corvath::Vector3 m_Client;
    float m_ClientAngle = 0.0f;
    uint64_t m_Time = 0;
    uint64_t m_NextTick = 0;

    void Frame(const float dt)
    {
        m_Time += static_cast<uint64_t>(dt * 1e6f);
        // At most one tick runs in a frame, and the first frame has one because m_NextTick starts
        // at 0. Adding the interval to m_NextTick and not to m_Time keeps the ticks on a fixed
        // grid, so one late frame does not delay the later ticks.
        if (m_Time >= m_NextTick)
        {
            m_NextTick += CNetObjectSendState::kUpdateMicroseconds;
            m_Sender.CountDown(dt);
            Send();
        }
        const CNetCorrection::SMove move = m_Correction.Step(dt);
        m_Client = {m_Client.x + move.m_Position.x, m_Client.y + move.m_Position.y,
                    m_Client.z + move.m_Position.z};
        m_ClientAngle += move.m_Angle;
    }

    void Send()
    {
        SNetObjectFields fields;
        fields.m_Values[kNetPositionX] = m_Host.x;
        fields.m_Values[kNetPositionY] = m_Host.y;
        fields.m_Values[kNetPositionZ] = m_Host.z;
        fields.m_Values[kNetAngle] = m_HostAngle;
        if (!m_Sender.IsDue(m_Time))
        {
            return;
        }
        CNetObjectUpdatePacker packer(m_Time);
        m_Sender.WriteRecord(packer, 1, fields, m_Time);
        for (const Corvath::NetPacketRef& packet : packer.TakePackets())
        {
            const auto bytes = packet->GetBytes();
            // ReadObjectUpdate takes the payload alone, so the four bytes ahead of it in a
            // finished packet are dropped.
            Corvath::NetPacket payload(std::vector<uint8_t>(bytes.begin() + 4, bytes.end()));
            const auto update = ReadObjectUpdate(payload);
            // A fatal assertion leaves only Send, which must return void for it; Frame still steps
            // the copy afterwards, with the failure recorded.
            ASSERT_TRUE(update.has_value());
            for (const SNetObjectRecord& record : update->m_Records)
            {
                Apply(record);
            }
        }
    }

    // The client keeps the host's last values of the fields a record leaves out.
    void Apply(const SNetObjectRecord& record)
    {
        for (size_t field = 0; field < kNetFloatFields; ++field)
        {
            if ((record.m_Mask & (1u << field)) != 0)
            {
                m_Received.m_Values[field] = record.m_Fields.m_Values[field];
            }
        }
        const Corvath::Vector3 host{m_Received.m_Values[kNetPositionX], m_Received.m_Values[kNetPositionY],
                                    m_Received.m_Values[kNetPositionZ]};
        // The offset is measured from where the copy stands now, so steps already taken are not
        // applied again when a new record arrives.
        m_Correction.SetTarget(host, m_Client, m_Received.m_Values[kNetAngle], m_ClientAngle);
    }

    SNetObjectFields m_Received;
};

TEST(NetCorrectionTest, AClientCopyEndsNearTheHostObjectOnceItSettles)
{
    struct SRow
    {
        const char* m_Name;
        float m_FrameSeconds;
        Corvath::Vector3 m_Velocity;
        float m_Turn; // radians per second
    };
    const SRow rows[] = {
        {"60 frames a second, a straight run", 1.0f / 60.0f, {4.0f, -2.0f, 0.0f}, 0.0f},
        {"144 frames a second, turning", 1.0f / 144.0f, {-3.0f, 5.0f, 0.5f}, 2.0f},
        {"20 frames a second", 0.05f, {10.0f, 0.0f, 0.0f}, -3.0f},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        SHostAndClient pair;
        float farthest = 0.0f;
        for (float t = 0.0f; t < 3.0f; t += row.m_FrameSeconds)
        {
            pair.m_Host = {pair.m_Host.x + row.m_Velocity.x * row.m_FrameSeconds,
                           pair.m_Host.y + row.m_Velocity.y * row.m_FrameSeconds,
                           pair.m_Host.z + row.m_Velocity.z * row.m_FrameSeconds};
            // Adding a full turn before fmod keeps the angle from going negative: from 0, a turn
            // of -3 over 0.05 s gives -0.15, which becomes about 6.133.
            pair.m_HostAngle =
                std::fmod(pair.m_HostAngle + row.m_Turn * row.m_FrameSeconds + 6.2831853f, 6.2831853f);
            pair.Frame(row.m_FrameSeconds);
            // The fastest row travels about 30 units in its three seconds, so a copy that stood
            // still would break the limit of 3.0, which is 0.3 s of travel at that speed.
            farthest = std::max(farthest, Distance(pair.m_Host, pair.m_Client));
        }
        // While it moves the copy trails, but it follows.
        EXPECT_LT(farthest, 3.0f);
        for (float t = 0.0f; t < 2.0f; t += row.m_FrameSeconds)
        {
            pair.Frame(row.m_FrameSeconds);
        }
        EXPECT_LT(Distance(pair.m_Host, pair.m_Client), CNetCorrection::kLeastOffset);
        // The client's angle is summed without wrapping while the host's is wrapped, so a plain
        // difference may be a whole turn out. With the host at 0.1 and the client at 6.3,
        // remainder turns -6.2 into about 0.083.
        const float angleLeft =
            std::remainder(pair.m_HostAngle - pair.m_ClientAngle, 2.0f * std::numbers::pi_v<float>);
        EXPECT_LT(std::fabs(angleLeft), 0.05f);
    }
}

TEST(NetCorrectionTest, ALongFrameMovesTheWholeOffsetAtOnceAndShortOnesASpringStep)
{
    struct SRow
    {
        const char* m_Name;
        Corvath::Vector3 m_Offset;
        float m_Dt;
        bool m_Snapped;
        bool m_Moves;
    };
    // The frame time picks snap or spring step, but the least offset comes first: (0.03, 0.03, 0)
    // is about 0.042 long and stays put even in a 0.15 s frame that would snap a larger one.
    const SRow rows[] = {
        {"a long frame snaps", {3.0f, -4.0f, 0.0f}, 0.15f, true, true},
        {"just over the limit snaps", {0.0f, 1.0f, 0.0f}, 0.1001f, true, true},
        {"a short frame steps part of the way", {3.0f, -4.0f, 0.0f}, 0.016f, false, true},
        {"an offset below the least is left", {0.03f, 0.03f, 0.0f}, 0.15f, false, false},
        {"no time, no move", {3.0f, 0.0f, 0.0f}, 0.0f, false, false},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        CNetCorrection correction;
        // With the copy at the origin, the move can be compared with the offset directly; the
        // angles 1.0 and 0.5 leave 0.5 to turn, which a snap must cover in full.
        correction.SetTarget(row.m_Offset, {}, 1.0f, 0.5f);
        const CNetCorrection::SMove move = correction.Step(row.m_Dt);
        EXPECT_EQ(move.m_Snapped, row.m_Snapped);
        const float moved = Distance(move.m_Position, {});
        const float offset = Distance(row.m_Offset, {});
        if (row.m_Snapped)
        {
            EXPECT_FLOAT_EQ(moved, offset);
            EXPECT_FLOAT_EQ(move.m_Angle, 0.5f);
        }
        else if (row.m_Moves)
        {
            EXPECT_GT(moved, 0.0f);
            EXPECT_LT(moved, offset);
            // Towards the host.
            EXPECT_LT(Distance(move.m_Position, row.m_Offset), offset);
        }
        else
        {
            EXPECT_EQ(moved, 0.0f);
        }
        // What moved is taken off what is pending.
        EXPECT_NEAR(Distance(correction.GetOffset(), {}), Distance(move.m_Position, row.m_Offset), 1e-5f);
    }
}

TEST(NetCorrectionTest, TheAngleTurnsTheShorterWayRound)
{
    CNetCorrection correction;
    correction.SetTarget({1.0f, 0.0f, 0.0f}, {}, 0.1f, 6.2f);
    // The plain difference is -6.1, but going forward through the full turn is only about 0.183.
    // Swapping the two angles must give the same size with the other sign.
    EXPECT_NEAR(correction.GetAngleOffset(), 0.1f + 6.2831853f - 6.2f, 1e-4f);
    correction.SetTarget({1.0f, 0.0f, 0.0f}, {}, 6.2f, 0.1f);
    EXPECT_NEAR(correction.GetAngleOffset(), -(0.1f + 6.2831853f - 6.2f), 1e-4f);
}

} // namespace
