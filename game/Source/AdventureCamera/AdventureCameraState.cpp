// The camera's state record, as the host sends it to keep every computer's camera on the same course.

#include "AdventureCamera/AdventureCamera.h"

#include <algorithm>
#include <bit>

using Corvath::Vector3;

namespace
{
class CRecordWriter
{
public:
    explicit CRecordWriter(std::vector<uint8_t>& bytes) : m_Bytes(bytes) {}

    void Byte(const bool value) { m_Bytes.push_back(value ? 1 : 0); }
    void Word(const uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
        {
            m_Bytes.push_back(static_cast<uint8_t>(value >> shift));
        }
    }
    void Int(const int32_t value) { Word(static_cast<uint32_t>(value)); }
    void Float(const float value) { Word(std::bit_cast<uint32_t>(value)); }
    void Vector(const Vector3& value)
    {
        Float(value.x);
        Float(value.y);
        Float(value.z);
    }

private:
    std::vector<uint8_t>& m_Bytes;
};

// Reads a record whose whole length has been checked beforehand.
class CRecordReader
{
public:
    explicit CRecordReader(const uint8_t* bytes) : m_Bytes(bytes) {}

    bool Byte() { return *m_Bytes++ != 0; }
    uint32_t Word()
    {
        uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 8)
        {
            value |= static_cast<uint32_t>(*m_Bytes++) << shift;
        }
        return value;
    }
    int32_t Int() { return static_cast<int32_t>(Word()); }
    float Float() { return std::bit_cast<float>(Word()); }
    Vector3 Vector()
    {
        Vector3 value;
        value.x = Float();
        value.y = Float();
        value.z = Float();
        return value;
    }

private:
    const uint8_t* m_Bytes;
};

int32_t PathId(const SCameraPath* const path)
{
    return path != nullptr ? path->id : -1;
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
    return static_cast<size_t>(index) + 1 < count || (index == 0 && count == 1);
}
} // namespace

void CAdventureCamera::WriteState(std::vector<uint8_t>& bytes) const
{
    CRecordWriter out(bytes);
    out.Byte(m_PointMode);
    out.Float(m_FieldOfViewTangent);
    out.Float(m_Aspect);
    for (const Vector3* const vector :
         {&m_Eye, &m_Target, &m_Up, &m_SectionPoint, &m_TargetEye, &m_TargetLook, &m_TargetUp, &m_PreviousEye,
          &m_PreviousLook, &m_PreviousUp})
    {
        out.Vector(*vector);
    }
    out.Byte(m_Hold);
    out.Vector(m_HeldPosition);
    for (const float value : {m_Distance, m_Fraction, m_Angle, m_TargetAngle, m_PreviousAngle})
    {
        out.Float(value);
    }
    for (const Vector3* const vector :
         {&m_Offset, &m_DesiredAxialVelocity, &m_AxialVelocity, &m_LagVelocity, &m_OffsetVelocity})
    {
        out.Vector(*vector);
    }
    out.Float(m_AngularVelocity);
    out.Int(PathId(m_Path));
    out.Int(PathId(m_FinishedPath));
    out.Int(m_SectionIndex);
}

bool CAdventureCamera::ReadState(const std::span<const uint8_t> bytes, size_t& cursor,
                                 const ICameraPathSource& paths)
{
    if (cursor > bytes.size() || bytes.size() - cursor < kStateRecordSize)
    {
        return false;
    }
    CRecordReader in(bytes.data() + cursor);
    cursor += kStateRecordSize;
    m_PointMode = in.Byte();
    m_FieldOfViewTangent = in.Float();
    m_Aspect = in.Float();
    for (Vector3* const vector : {&m_Eye, &m_Target, &m_Up, &m_SectionPoint, &m_TargetEye, &m_TargetLook,
                                  &m_TargetUp, &m_PreviousEye, &m_PreviousLook, &m_PreviousUp})
    {
        *vector = in.Vector();
    }
    m_Hold = in.Byte();
    m_HeldPosition = in.Vector();
    for (float* const value : {&m_Distance, &m_Fraction, &m_Angle, &m_TargetAngle, &m_PreviousAngle})
    {
        *value = in.Float();
    }
    for (Vector3* const vector :
         {&m_Offset, &m_DesiredAxialVelocity, &m_AxialVelocity, &m_LagVelocity, &m_OffsetVelocity})
    {
        *vector = in.Vector();
    }
    m_AngularVelocity = in.Float();
    const int32_t followedId = in.Int();
    const int32_t finishedId = in.Int();
    m_SectionIndex = in.Int();

    m_Path = followedId != -1 ? paths.FindCameraPath(followedId) : nullptr;
    m_FinishedPath = finishedId != -1 ? paths.FindCameraPath(finishedId) : nullptr;
    if (m_Path != nullptr && !HasSection(*m_Path, m_SectionIndex))
    {
        m_Path = nullptr;
    }
    if (m_Path == nullptr)
    {
        m_FromNode = nullptr;
        m_ToNode = nullptr;
        RebuildView();
        return true;
    }
    const std::vector<SCameraSettings>& nodes = m_Path->nodes;
    const auto index = static_cast<size_t>(m_SectionIndex);
    SetSection(&nodes[index], &nodes[std::min(index + 1, nodes.size() - 1)]);
    if (nodes.size() == 1)
    {
        m_From.mode = SCameraSettings::kAuto;
        m_To.mode = SCameraSettings::kAuto;
    }
    RebuildView();
    return true;
}
