// MilkShape 3D files, version 4, of which the geometry is imported: vertices, triangles with their normals
// and texture coordinates, and groups of triangles. Joints, materials and whatever follows the groups are
// not read. Positions and normals change handedness on the way in (z is negated).

#include "Graphics/MeshFile.h"

#include "MeshFileCursor.h"
#include "MeshFileFormats.h"

#include <array>
#include <string_view>
#include <vector>

namespace Corvath
{

namespace
{
constexpr std::string_view kMagic = "MS3D000000";
constexpr uint32_t kVersion = 4;
// flags, position, bone id, reference count.
constexpr uint64_t kVertexRecordSize = 1 + 12 + 1 + 1;
// flags, three vertex indices, three normals, s, t, smoothing group, group index.
constexpr uint64_t kTriangleRecordSize = 2 + 6 + 36 + 12 + 12 + 1 + 1;
constexpr size_t kGroupNameSize = 32;
// flags, name, triangle count.
constexpr uint64_t kGroupHeaderSize = 1 + kGroupNameSize + 2;
constexpr uint64_t kTriangleIndexSize = 2;
constexpr uint64_t kMaterialIndexSize = 1;

// A triangle as the file stores it, naming its vertices by index. MeshTriangle turns it into three
// complete corners.
struct STriangle
{
    std::array<uint16_t, 3> vertices{};
    std::array<Vector3, 3> normals{};
    std::array<float, 3> s{};
    std::array<float, 3> t{};
};

Vector3 Mirrored(Vector3 vector)
{
    vector.z = -vector.z;
    return vector;
}

const char* ReadHeader(CMeshFileCursor& cursor)
{
    uint32_t version = 0;
    // StartsWith does not move the cursor, so the magic's 10 bytes are skipped before the version
    // is read.
    if (!cursor.StartsWith(kMagic) || !cursor.Skip(kMagic.size()) || !cursor.ReadU32(version))
    {
        return "it is neither an XMSH nor a MilkShape 3D file";
    }
    return version == kVersion ? nullptr : "its MilkShape 3D version is not 4";
}

const char* ReadVertices(CMeshFileCursor& cursor, std::vector<Vector3>& positions)
{
    uint16_t count = 0;
    // This covers every record at once, so the reads in the loop cannot fail and their results are
    // not tested. Two vertices need 2 * 15 = 30 bytes.
    if (!cursor.ReadU16(count) || !cursor.Holds(count, kVertexRecordSize))
    {
        return "its vertices are cut short";
    }
    positions.resize(count);
    for (Vector3& position : positions)
    {
        // The steps must add up to kVertexRecordSize, 1 + 12 + 2 = 15, or each later record would
        // be read from the wrong place.
        cursor.Skip(1);
        cursor.ReadVector(position);
        position = Mirrored(position);
        cursor.Skip(2);
    }
    return nullptr;
}

// Relies on ReadTriangles having checked the size. What is read and skipped adds up to one record:
// 2 + 6 + 36 + 12 + 12 + 2 = 70 bytes.
void ReadTriangle(CMeshFileCursor& cursor, STriangle& triangle)
{
    cursor.Skip(2);
    for (uint16_t& vertex : triangle.vertices)
    {
        cursor.ReadU16(vertex);
    }
    for (Vector3& normal : triangle.normals)
    {
        cursor.ReadVector(normal);
        normal = Mirrored(normal);
    }
    // The three s values lie together ahead of the three t values, not in pairs, hence the two
    // loops.
    for (float& s : triangle.s)
    {
        cursor.ReadFloat(s);
    }
    for (float& t : triangle.t)
    {
        cursor.ReadFloat(t);
    }
    cursor.Skip(2);
}

const char* ReadTriangles(CMeshFileCursor& cursor, std::vector<STriangle>& triangles)
{
    uint16_t count = 0;
    if (!cursor.ReadU16(count) || !cursor.Holds(count, kTriangleRecordSize))
    {
        return "its triangles are cut short";
    }
    triangles.resize(count);
    for (STriangle& triangle : triangles)
    {
        ReadTriangle(cursor, triangle);
    }
    return nullptr;
}

// The vertex indices must have been checked against positions before this call, as ReadGroup does.
SMeshTriangle MeshTriangle(const STriangle& triangle, const std::vector<Vector3>& positions)
{
    SMeshTriangle corners{};
    for (size_t k = 0; k < corners.size(); ++k)
    {
        corners[k].m_Position = positions[triangle.vertices[k]];
        corners[k].m_Normal = triangle.normals[k];
        // The third component stays 0, since the group declares its texture coordinates as
        // kChannelTexCoord2.
        corners[k].m_TexCoord = {triangle.s[k], triangle.t[k], 0.0f};
    }
    return corners;
}

// listed counts the triangles that the groups so far have named; each triangle belongs to one group, so
// more than the file has means the file is broken (and would multiply its corners).
const char* ReadGroup(CMeshFileCursor& cursor, const std::vector<STriangle>& triangles,
                      const std::vector<Vector3>& positions, size_t& listed, SMeshGroup& group)
{
    uint16_t count = 0;
    // The header takes 1 + 32 + 2 = 35 bytes; once they are known to be there, the next three
    // reads cannot fail.
    if (!cursor.Holds(1, kGroupHeaderSize))
    {
        return "a group header is cut short";
    }
    cursor.Skip(1);
    cursor.ReadFixedText(kGroupNameSize, group.m_Name);
    cursor.ReadU16(count);
    // The material index behind the list is counted in: 4 triangles need 4 * 2 + 1 = 9 bytes.
    if (!cursor.Holds(1, count * kTriangleIndexSize + kMaterialIndexSize))
    {
        return "a group's triangle list is cut short";
    }
    listed += count;
    // Tested before the reserve, so all groups together never make room for more triangles than
    // the file has. With 10 triangles, groups of 6 and 5 reach 11 and are refused.
    if (listed > triangles.size())
    {
        return "its groups list more triangles than it has";
    }
    group.m_ChannelTypes = {kChannelPosition, kChannelNormal, kChannelTexCoord2};
    group.m_Triangles.reserve(count);
    for (uint16_t index = 0; index < count; ++index)
    {
        uint16_t triangle = 0;
        cursor.ReadU16(triangle);
        if (triangle >= triangles.size())
        {
            return "a group names a triangle the file does not have";
        }
        // Vertex indices are checked here and not in ReadTriangles, so a bad one leads to a
        // refusal only if a group names its triangle.
        for (const uint16_t vertex : triangles[triangle].vertices)
        {
            if (vertex >= positions.size())
            {
                return "a triangle names a vertex the file does not have";
            }
        }
        group.m_Triangles.push_back(MeshTriangle(triangles[triangle], positions));
    }
    // Stepping over the material index puts the cursor at the next group's header.
    cursor.Skip(kMaterialIndexSize);
    return nullptr;
}

const char* ReadGroups(CMeshFileCursor& cursor, const std::vector<STriangle>& triangles,
                       const std::vector<Vector3>& positions, std::vector<SMeshGroup>& groups)
{
    uint16_t count = 0;
    // Even a group without triangles takes 35 + 1 = 36 bytes, which bounds the resize below. The
    // triangle lists vary in length, so ReadGroup checks each one itself.
    if (!cursor.ReadU16(count) || !cursor.Holds(count, kGroupHeaderSize + kMaterialIndexSize))
    {
        return "its groups are cut short";
    }
    groups.resize(count);
    size_t listed = 0;
    for (SMeshGroup& group : groups)
    {
        if (const char* const refusal = ReadGroup(cursor, triangles, positions, listed, group))
        {
            return refusal;
        }
    }
    return nullptr;
}
} // namespace

// The calls follow the order of the sections in the file, since one cursor runs through them all.
// Only the groups are filled; bones and animations stay as they were. A refusal can leave some
// groups behind, which CMeshFile::ReadBytes clears.
const char* ReadMs3dFile(const std::span<const std::byte> bytes, CMeshFile& file)
{
    CMeshFileCursor cursor(bytes);
    std::vector<Vector3> positions;
    std::vector<STriangle> triangles;
    if (const char* const refusal = ReadHeader(cursor))
    {
        return refusal;
    }
    if (const char* const refusal = ReadVertices(cursor, positions))
    {
        return refusal;
    }
    if (const char* const refusal = ReadTriangles(cursor, triangles))
    {
        return refusal;
    }
    return ReadGroups(cursor, triangles, positions, file.m_Groups);
}

} // namespace Corvath
