/*
 * Saves a region to a file and reads it back in two forms, which differ only in the two flags
 * after the colour. Write and ReadRecord must keep the same field order, as nothing in the record
 * names its fields. A successful read ends by renewing the label and everything built from the
 * points.
 */
#include "Core/GameFileFields.h"
#include "File/FsFile.h"
#include "GameRegion/GameRegion.h"
#include "Toolbox/Log.h"

#include <algorithm>

namespace
{

const Corvath::LogSource kLog{0x1A0, "Source/GameRegion/GameRegionRecord"};

constexpr uint32_t kPointBytes = 8;

} // namespace

bool CGameRegion::Write(Corvath::FsFile& file) const
{
    file.WriteUInt(m_Id);
    WriteGameString(file, m_Name);
    file.WriteUInt(m_Colour);
    WriteGameFlag(file, m_Visible);
    WriteGameFlag(file, m_ListDisplay);
    // The place of a body made from the points: the origin, unturned. The body in play is left alone.
    for (int i = 0; i < 3; ++i)
    {
        file.WriteFloat(0.0f);
    }
    file.WriteUInt(static_cast<uint32_t>(m_Points.size()));
    for (const Vec2& point : m_Points)
    {
        file.WriteFloat(point.x);
        file.WriteFloat(point.y);
    }
    return !file.HasWriteError();
}

bool CGameRegion::Read(Corvath::FsFile& file)
{
    return ReadRecord(file, true);
}

bool CGameRegion::ReadOld(Corvath::FsFile& file)
{
    return ReadRecord(file, false);
}

bool CGameRegion::ReadRecord(Corvath::FsFile& file, const bool currentForm)
{
    // All failures log the same line number, since __LINE__ is expanded here; the text and the
    // byte position tell them apart.
    const auto fail = [&](const char* what)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Region record: %s at byte %llu", what,
                           static_cast<unsigned long long>(file.Tell()));
        return false;
    };
    if (!file.ReadUInt(m_Id) || !ReadGameString(file, m_Name) || !file.ReadUInt(m_Colour))
    {
        return fail("short record or a name without its end");
    }
    // The old form holds no flags, so these defaults stand for it.
    m_Visible = false;
    m_ListDisplay = true;
    if (currentForm && (!ReadGameFlag(file, m_Visible) || !ReadGameFlag(file, m_ListDisplay)))
    {
        return fail("short record");
    }
    // Where the body was when the record was written; the body is made again from the points.
    float discarded = 0.0f;
    uint32_t count = 0;
    if (!file.ReadFloat(discarded) || !file.ReadFloat(discarded) || !file.ReadFloat(discarded) ||
        !file.ReadUInt(count))
    {
        return fail("short record");
    }
    if (count > kMaxPoints)
    {
        return fail("more points than a region holds");
    }
    // The smaller value keeps the unsigned subtraction from wrapping if the position is past the
    // end. Five points need 40 bytes, so 39 left is refused before anything is allocated.
    const uint64_t left = file.GetSize() - std::min(file.GetSize(), file.Tell());
    if (static_cast<uint64_t>(count) * kPointBytes > left)
    {
        return fail("points beyond the end of the file");
    }
    // Read into a local list, so a failure keeps the old points, though the id, name, colour and
    // flags may already have changed.
    std::vector<Vec2> points(count);
    for (Vec2& point : points)
    {
        if (!file.ReadFloat(point.x) || !file.ReadFloat(point.y))
        {
            return fail("short record");
        }
    }
    m_Points = std::move(points);
    UpdateLabel();
    RebuildAll();
    return true;
}
