// The camera's state record, as the host sends it to keep every computer's camera on the same course.

#include "AdventureCamera/AdventureCamera.h"

#include "Network/NetPacket.h"

#include <algorithm>
#include <cstdint>

using Corvath::NetPacket;
using Corvath::Vector3;

namespace
{
// Twelve bytes in the order x, y, z, the order ReadVector takes them back in.
void WriteVector(NetPacket& packet, const Vector3& value)
{
    packet.WriteFloat(value.x);
    packet.WriteFloat(value.y);
    packet.WriteFloat(value.z);
}

// The reads below come after the whole record's length was checked, so none of them fails.
bool ReadFlag(NetPacket& packet)
{
    // Any nonzero byte reads as true, though WriteState writes just 0 or 1.
    uint8_t value = 0;
    packet.ReadUint8(value);
    return value != 0;
}

float ReadFloat(NetPacket& packet)
{
    float value = 0.0f;
    packet.ReadFloat(value);
    return value;
}

int32_t ReadInt(NetPacket& packet)
{
    int32_t value = 0;
    packet.ReadInt32(value);
    return value;
}

// Each component is read in a statement of its own, which fixes the order. Read calls placed side
// by side as function arguments could run in any order and swap the axes.
Vector3 ReadVector(NetPacket& packet)
{
    Vector3 value;
    value.x = ReadFloat(packet);
    value.y = ReadFloat(packet);
    value.z = ReadFloat(packet);
    return value;
}

// No path is written as -1, which FindPath turns back into null. A path that still has the default
// id of -1 therefore reads back as no path.
int32_t PathId(const SCameraPath* const path)
{
    return path != nullptr ? path->id : -1;
}

const SCameraPath* FindPath(const ICameraPathSource* const paths, const int32_t id)
{
    return paths != nullptr && id != -1 ? paths->FindCameraPath(id) : nullptr;
}

// The section index names node index and the one after it; a path of one node has only section 0, whose
// two nodes are that node.
bool HasSection(const SCameraPath& path, const int32_t index)
{
    const size_t count = path.nodes.size();
    if (index < 0 || count == 0)
    {
        return false;
    }
    // With three nodes, indices 0 and 1 pass and 2 fails, since node 3 does not exist.
    return static_cast<size_t>(index) + 1 < count || (index == 0 && count == 1);
}
} // namespace

// ReadState must take the fields in exactly this order, and their sizes must add up to
// kStateRecordSize: 9 bytes up to the aspect, 120 for ten vectors, 13 for the hold, 20 for five
// floats, 60 for five vectors, 4 for the angular velocity and 12 for three integers, 238 in all. A
// field added here needs the same change there and in the constant.
void CAdventureCamera::WriteState(NetPacket& packet) const
{
    packet.WriteUint8(m_PointMode ? 1 : 0);
    packet.WriteFloat(m_FieldOfViewTangent);
    packet.WriteFloat(m_Aspect);
    for (const Vector3* const vector :
         {&m_Eye, &m_Target, &m_Up, &m_SectionPoint, &m_TargetEye, &m_TargetLook, &m_TargetUp, &m_PreviousEye,
          &m_PreviousLook, &m_PreviousUp})
    {
        WriteVector(packet, *vector);
    }
    packet.WriteUint8(m_Hold ? 1 : 0);
    WriteVector(packet, m_HeldPosition);
    for (const float value : {m_Distance, m_Fraction, m_Angle, m_TargetAngle, m_PreviousAngle})
    {
        packet.WriteFloat(value);
    }
    for (const Vector3* const vector :
         {&m_Offset, &m_DesiredAxialVelocity, &m_AxialVelocity, &m_LagVelocity, &m_OffsetVelocity})
    {
        WriteVector(packet, *vector);
    }
    packet.WriteFloat(m_AngularVelocity);
    // Paths travel as ids because a pointer means nothing on another computer; the reader looks
    // them up in its own path source.
    packet.WriteInt32(PathId(m_Path));
    packet.WriteInt32(PathId(m_FinishedPath));
    packet.WriteInt32(m_SectionIndex);
}

bool CAdventureCamera::ReadState(NetPacket& packet)
{
    // Checked before the first member is assigned, so a refused record leaves both the camera and
    // the cursor untouched.
    if (packet.GetRemaining() < kStateRecordSize)
    {
        return false;
    }
    m_PointMode = ReadFlag(packet);
    m_FieldOfViewTangent = ReadFloat(packet);
    m_Aspect = ReadFloat(packet);
    for (Vector3* const vector : {&m_Eye, &m_Target, &m_Up, &m_SectionPoint, &m_TargetEye, &m_TargetLook,
                                  &m_TargetUp, &m_PreviousEye, &m_PreviousLook, &m_PreviousUp})
    {
        *vector = ReadVector(packet);
    }
    m_Hold = ReadFlag(packet);
    m_HeldPosition = ReadVector(packet);
    for (float* const value : {&m_Distance, &m_Fraction, &m_Angle, &m_TargetAngle, &m_PreviousAngle})
    {
        *value = ReadFloat(packet);
    }
    for (Vector3* const vector :
         {&m_Offset, &m_DesiredAxialVelocity, &m_AxialVelocity, &m_LagVelocity, &m_OffsetVelocity})
    {
        *vector = ReadVector(packet);
    }
    m_AngularVelocity = ReadFloat(packet);
    const int32_t followedId = ReadInt(packet);
    const int32_t finishedId = ReadInt(packet);
    m_SectionIndex = ReadInt(packet);

    // The lookups wait until the whole record is read, so the cursor ends past it even when a path
    // is unknown here.
    m_Path = FindPath(m_PathSource, followedId);
    m_FinishedPath = FindPath(m_PathSource, finishedId);
    // The index comes from the packet and is used to subscript the nodes below, so it has to be
    // checked first.
    if (m_Path != nullptr && !HasSection(*m_Path, m_SectionIndex))
    {
        m_Path = nullptr;
    }
    if (m_Path == nullptr)
    {
        // Without a path the old node pointers would still name a section of the earlier one. The
        // record itself was read in full, so the result is still true.
        m_FromNode = nullptr;
        m_ToNode = nullptr;
        RebuildView();
        return true;
    }
    const std::vector<SCameraSettings>& nodes = m_Path->nodes;
    const auto index = static_cast<size_t>(m_SectionIndex);
    // For the last index of a one-node path, min(0 + 1, 1 - 1) gives 0, so both ends of the
    // section are that node.
    SetSection(&nodes[index], &nodes[std::min(index + 1, nodes.size() - 1)]);
    if (nodes.size() == 1)
    {
        // This changes the camera's own settings members; the path's node, which is const here,
        // keeps its mode.
        m_From.mode = SCameraSettings::kAuto;
        m_To.mode = SCameraSettings::kAuto;
    }
    RebuildView();
    return true;
}
