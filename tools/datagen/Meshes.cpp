#include "Meshes.h"

#include "BinaryWriter.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace
{

struct Vector3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

Vector3 operator-(const Vector3& a, const Vector3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vector3 Cross(const Vector3& a, const Vector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vector3 Normalised(const Vector3& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 0.0f ? Vector3{v.x / length, v.y / length, v.z / length} : Vector3{0.0f, 0.0f, 1.0f};
}

struct Corner
{
    Vector3 position;
    Vector3 normal;
    float u = 0.0f;
    float v = 0.0f;
};

// Triangles as corners, three by three, in drawing order: clockwise seen from the side the normal faces.
using Triangles = std::vector<Corner>;

// A flat triangle with its face normal, texture coordinates taken from x and y across the given span.
void AddFlatTriangle(Triangles& triangles, const std::array<Vector3, 3>& points, float span)
{
    const Vector3 normal = Normalised(Cross(points[1] - points[0], points[2] - points[0]));
    for (const Vector3& point : points)
    {
        triangles.push_back({point, normal, point.x / span + 0.5f, 0.5f - point.y / span});
    }
}

// A unit cube around the origin.
Triangles Box()
{
    Triangles triangles;
    // Each face: its outward axis and two axes across it, chosen so that the corners run clockwise.
    struct Face
    {
        Vector3 out, right, up;
    };
    const Face faces[] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    for (const Face& face : faces)
    {
        const auto at = [&face](float right, float up)
        {
            return Vector3{0.5f * (face.out.x + right * face.right.x + up * face.up.x),
                           0.5f * (face.out.y + right * face.right.y + up * face.up.y),
                           0.5f * (face.out.z + right * face.right.z + up * face.up.z)};
        };
        const auto corner = [&](float right, float up) {
            return Corner{at(right, up), face.out, (right + 1.0f) / 2.0f, (1.0f - up) / 2.0f};
        };
        for (const Corner& c :
             {corner(-1, 1), corner(1, 1), corner(-1, -1), corner(-1, -1), corner(1, 1), corner(1, -1)})
        {
            triangles.push_back(c);
        }
    }
    return triangles;
}

// A map tile's block: the unit cube moved to fill the cell from (0, 0) to (1, 1), half a unit deep on
// either side of the play plane.
Triangles TileBlock()
{
    Triangles triangles = Box();
    for (Corner& corner : triangles)
    {
        corner.position.x += 0.5f;
        corner.position.y += 0.5f;
    }
    return triangles;
}

// A sphere of radius 1 from 16 rings of 24 segments, its normals pointing outwards.
Triangles Sphere()
{
    constexpr int kRings = 16;
    constexpr int kSegments = 24;
    const auto corner = [](int ring, int segment)
    {
        const float polar = std::numbers::pi_v<float> * static_cast<float>(ring) / kRings;
        const float azimuth = 2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) / kSegments;
        const Vector3 point{std::sin(polar) * std::cos(azimuth), std::cos(polar),
                            std::sin(polar) * std::sin(azimuth)};
        return Corner{point, point, static_cast<float>(segment) / kSegments,
                      static_cast<float>(ring) / kRings};
    };
    Triangles triangles;
    for (int ring = 0; ring < kRings; ++ring)
    {
        for (int segment = 0; segment < kSegments; ++segment)
        {
            const Corner a = corner(ring, segment), b = corner(ring, segment + 1);
            const Corner c = corner(ring + 1, segment), d = corner(ring + 1, segment + 1);
            if (ring > 0)
            {
                triangles.insert(triangles.end(), {a, b, c});
            }
            if (ring < kRings - 1)
            {
                triangles.insert(triangles.end(), {c, b, d});
            }
        }
    }
    return triangles;
}

// A ship's hull: an arrowhead outline in the plane, pointing along +x, raised to a ridge along its middle.
Triangles Hull()
{
    const std::array<Vector3, 5> outline = {{{1.0f, 0.0f, 0.0f},
                                             {-0.6f, 0.6f, 0.0f},
                                             {-0.3f, 0.0f, 0.0f},
                                             {-0.6f, -0.6f, 0.0f},
                                             {1.0f, 0.0f, 0.0f}}};
    const Vector3 ridge{0.1f, 0.0f, -0.25f};
    Triangles triangles;
    for (size_t edge = 0; edge + 1 < outline.size(); ++edge)
    {
        AddFlatTriangle(triangles, {outline[edge + 1], outline[edge], ridge}, 2.0f);
        AddFlatTriangle(triangles, {outline[edge], outline[edge + 1], Vector3{0.1f, 0.0f, 0.1f}}, 2.0f);
    }
    return triangles;
}

float Dot(const Vector3& a, const Vector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// A flat triangle whose face turns towards the outward direction, whatever order the points come in.
void AddOutwardTriangle(Triangles& triangles, const std::array<Vector3, 3>& points, const Vector3& outward,
                        float span)
{
    const Vector3 facing = Cross(points[1] - points[0], points[2] - points[0]);
    if (Dot(facing, outward) >= 0.0f)
    {
        AddFlatTriangle(triangles, points, span);
        return;
    }
    AddFlatTriangle(triangles, {points[0], points[2], points[1]}, span);
}

// The stand-in of objects whose set is missing: an octahedron of radius 0.5.
Triangles NullMark()
{
    constexpr float kRadius = 0.5f;
    const Vector3 poles[2] = {{0.0f, 0.0f, -kRadius}, {0.0f, 0.0f, kRadius}};
    const Vector3 rim[4] = {
        {kRadius, 0.0f, 0.0f}, {0.0f, kRadius, 0.0f}, {-kRadius, 0.0f, 0.0f}, {0.0f, -kRadius, 0.0f}};
    Triangles triangles;
    for (const Vector3& pole : poles)
    {
        for (size_t i = 0; i < 4; ++i)
        {
            const Vector3& a = rim[i];
            const Vector3& b = rim[(i + 1) % 4];
            const Vector3 centre{(a.x + b.x + pole.x) / 3.0f, (a.y + b.y + pole.y) / 3.0f, pole.z / 3.0f};
            AddOutwardTriangle(triangles, {pole, a, b}, centre, 2.0f * kRadius);
        }
    }
    return triangles;
}

// A coin: a disc of 16 segments facing the camera across the play plane, 0.08 thick.
Triangles Coin(float radius)
{
    constexpr int kSegments = 16;
    constexpr float kHalfThickness = 0.04f;
    const float span = 2.0f * radius;
    const auto rim = [radius](int segment, float z)
    {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) / kSegments;
        return Vector3{radius * std::cos(angle), radius * std::sin(angle), z};
    };
    Triangles triangles;
    for (int segment = 0; segment < kSegments; ++segment)
    {
        for (const float z : {-kHalfThickness, kHalfThickness})
        {
            AddOutwardTriangle(triangles, {Vector3{0.0f, 0.0f, z}, rim(segment, z), rim(segment + 1, z)},
                               {0.0f, 0.0f, z}, span);
        }
        const Vector3 a = rim(segment, -kHalfThickness), b = rim(segment + 1, -kHalfThickness);
        const Vector3 c = rim(segment, kHalfThickness), d = rim(segment + 1, kHalfThickness);
        const Vector3 out{a.x + b.x, a.y + b.y, 0.0f};
        AddOutwardTriangle(triangles, {a, b, c}, out, span);
        AddOutwardTriangle(triangles, {c, b, d}, out, span);
    }
    return triangles;
}

Triangles Scaled(Triangles triangles, float scale)
{
    for (Corner& corner : triangles)
    {
        corner.position = {corner.position.x * scale, corner.position.y * scale, corner.position.z * scale};
    }
    return triangles;
}

// Channel types of the mesh format.
constexpr uint32_t kPositionChannel = 0;
constexpr uint32_t kNormalChannel = 1;
constexpr uint32_t kTexCoordChannel = 2;

BinaryWriter MeshFile(const Triangles& corners)
{
    constexpr uint32_t kHeaderSize = 16;
    constexpr uint32_t kGroupTableSize = 4 + 4;
    constexpr uint32_t kGroupHeaderSize = 4 + 4 + 3 * 8;
    const uint32_t groupOffset = kHeaderSize + kGroupTableSize;
    const auto cornerCount = static_cast<uint32_t>(corners.size());
    const uint32_t positionOffset = groupOffset + kGroupHeaderSize;
    const uint32_t normalOffset = positionOffset + cornerCount * 12;
    const uint32_t texCoordOffset = normalOffset + cornerCount * 12;

    BinaryWriter file;
    file.Text("XMSH");
    file.U32(1); // version
    file.U32(0);
    file.U32(0); // bones
    file.U32(1); // groups
    file.U32(groupOffset);
    file.U32(cornerCount / 3);
    file.U32(3);
    for (const auto& [type, offset] :
         {std::pair{kPositionChannel, positionOffset}, std::pair{kNormalChannel, normalOffset},
          std::pair{kTexCoordChannel, texCoordOffset}})
    {
        file.U32(type);
        file.U32(offset);
    }
    for (const Corner& corner : corners)
    {
        file.F32(corner.position.x);
        file.F32(corner.position.y);
        file.F32(corner.position.z);
    }
    for (const Corner& corner : corners)
    {
        file.F32(corner.normal.x);
        file.F32(corner.normal.y);
        file.F32(corner.normal.z);
    }
    for (const Corner& corner : corners)
    {
        file.F32(corner.u);
        file.F32(corner.v);
    }
    file.U32(0); // animations
    return file;
}

struct MeshRecipe
{
    const char* m_Path;
    Triangles (*m_Make)();
};

const MeshRecipe kMeshes[] = {
    {"Models/box.xmsh", Box},
    {"Models/sphere.xmsh", Sphere},
    {"Models/hull.xmsh", Hull},
    {"Models/money.xmsh", Box},
    {"Tilesets/block.xmsh", TileBlock},
    // A missile is a small arrowhead like the ship's hull.
    {"Models/gamemissile001.xmsh", Hull},
    // The built-in null item keeps the name its definition gives it, in the same mesh format.
    {"null.ms3d", NullMark},
    // The four coins a mission drops, worth 1, 3, 10 and 30: the more they are worth, the larger.
    {"Models/Items/material001.xmsh", [] { return Coin(0.25f); }},
    {"Models/Items/material002.xmsh", [] { return Coin(0.3f); }},
    {"Models/Items/material011.xmsh", [] { return Coin(0.35f); }},
    {"Models/Items/material012.xmsh", [] { return Coin(0.4f); }},
};

// The object set "Mendrel": its two ships and the cell its pickups share.
const MeshRecipe kObjectSetMeshes[] = {
    {"drone.xmsh", [] { return Scaled(Hull(), 0.6f); }},
    {"warden.xmsh", [] { return Scaled(Hull(), 1.2f); }},
    {"cell.xmsh", [] { return Scaled(NullMark(), 0.8f); }},
};

template <size_t Count>
bool SaveMeshes(const MeshRecipe (&recipes)[Count], const std::filesystem::path& outputFolder,
                std::string& error)
{
    for (const MeshRecipe& recipe : recipes)
    {
        if (!MeshFile(recipe.m_Make()).Save(outputFolder / recipe.m_Path))
        {
            error = std::string("cannot write the mesh ") + recipe.m_Path;
            return false;
        }
    }
    return true;
}

} // namespace

bool MakeMeshes(const std::filesystem::path& outputFolder, std::string& error)
{
    return SaveMeshes(kMeshes, outputFolder, error);
}

bool MakeObjectSetMeshes(const std::filesystem::path& outputFolder, std::string& error)
{
    return SaveMeshes(kObjectSetMeshes, outputFolder, error);
}
