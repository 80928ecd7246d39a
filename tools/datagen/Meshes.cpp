#include "Meshes.h"

#include "BinaryWriter.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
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

// A level node of the campaign map: the sphere flattened to a lens of the given radius, a quarter as deep,
// lying behind the plane that the cursor travels in (the map draws its nodes with z mirrored, so the lens
// is placed on the near side of its own z = 0). A large node marks a level with missions to play.
template <int kHundredths> Triangles LevelNode()
{
    constexpr float kRadius = static_cast<float>(kHundredths) / 100.0f;
    constexpr float kDepth = kRadius * 0.25f;
    constexpr float kSetBack = kRadius * 0.6f;
    Triangles triangles = Sphere();
    for (Corner& corner : triangles)
    {
        corner.position = {corner.position.x * kRadius, corner.position.y * kRadius,
                           corner.position.z * kDepth - kSetBack};
        corner.normal =
            Normalised({corner.normal.x / kRadius, corner.normal.y / kRadius, corner.normal.z / kDepth});
    }
    return triangles;
}

// The editor's marker of the campaign cursor: a double pyramid on a square of half side 0.5, 0.75 high each
// way along z.
Triangles Marker()
{
    const std::array<Vector3, 4> square = {
        {{0.5f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.0f}, {-0.5f, 0.0f, 0.0f}, {0.0f, -0.5f, 0.0f}}};
    const Vector3 top{0.0f, 0.0f, -0.75f};
    const Vector3 bottom{0.0f, 0.0f, 0.75f};
    Triangles triangles;
    for (size_t edge = 0; edge < square.size(); ++edge)
    {
        const Vector3& a = square[edge];
        const Vector3& b = square[(edge + 1) % square.size()];
        AddFlatTriangle(triangles, {b, a, top}, 1.0f);
        AddFlatTriangle(triangles, {a, b, bottom}, 1.0f);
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

// A coin of radius 0.5, 0.16 thick, its faces toward -z and +z, from 24 segments; the side's normals point
// straight out from the axis.
Triangles Coin()
{
    constexpr int kSegments = 24;
    constexpr float kRadius = 0.5f;
    constexpr float kHalfThickness = 0.08f;
    const auto rim = [](int segment, float z)
    {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) / kSegments;
        return Vector3{kRadius * std::cos(angle), kRadius * std::sin(angle), z};
    };
    const auto face = [](const Vector3& point, float normalZ) {
        return Corner{point, {0.0f, 0.0f, normalZ}, point.x + 0.5f, 0.5f - point.y};
    };
    const auto side = [&rim](int segment, float z)
    {
        const Vector3 point = rim(segment, z);
        return Corner{point, Normalised({point.x, point.y, 0.0f}), static_cast<float>(segment) / kSegments,
                      z > 0.0f ? 0.0f : 1.0f};
    };
    Triangles triangles;
    for (int segment = 0; segment < kSegments; ++segment)
    {
        const int next = segment + 1;
        const Vector3 front{0.0f, 0.0f, kHalfThickness};
        const Vector3 back{0.0f, 0.0f, -kHalfThickness};
        triangles.insert(triangles.end(), {face(front, 1.0f), face(rim(segment, kHalfThickness), 1.0f),
                                           face(rim(next, kHalfThickness), 1.0f)});
        triangles.insert(triangles.end(), {face(back, -1.0f), face(rim(next, -kHalfThickness), -1.0f),
                                           face(rim(segment, -kHalfThickness), -1.0f)});
        triangles.insert(triangles.end(), {side(segment, -kHalfThickness), side(next, -kHalfThickness),
                                           side(next, kHalfThickness)});
        triangles.insert(triangles.end(), {side(segment, -kHalfThickness), side(next, kHalfThickness),
                                           side(segment, kHalfThickness)});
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
constexpr uint32_t kInfluencesChannel = 5;
constexpr uint32_t kNoBone = 0xFFFFFFFF;

// A turn about the vertical axis as the skeleton reads its matrices.
std::array<float, 16> TurnAboutY(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {c, 0.0f, -s, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, s, 0.0f, c, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
}

constexpr std::array<float, 16> kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

void Matrix(BinaryWriter& file, const std::array<float, 16>& matrix)
{
    for (const float value : matrix)
    {
        file.F32(value);
    }
}

void CountedText(BinaryWriter& file, const std::string& text)
{
    file.U32(static_cast<uint32_t>(text.size()));
    file.Text(text);
}

// One root bone that every corner follows; its "spin" turns it once about the vertical axis in two seconds,
// a key every 30 degrees so that the blend between keys stays close to a turn.
constexpr float kSpinSeconds = 2.0f;
constexpr int kSpinKeys = 12;

void SpinBone(BinaryWriter& file)
{
    file.U32(0); // index
    CountedText(file, "root");
    file.F32(0.0f);
    file.F32(0.0f);
    file.F32(0.0f);
    Matrix(file, kIdentity);
    Matrix(file, kIdentity);
    file.U32(kNoBone);
}

void SpinAnimation(BinaryWriter& file)
{
    file.U32(1);
    CountedText(file, "spin");
    file.F32(kSpinSeconds);
    file.U32(kSpinKeys + 1);
    for (int key = 0; key <= kSpinKeys; ++key)
    {
        const float turn = static_cast<float>(key) / kSpinKeys;
        file.F32(turn * kSpinSeconds);
        Matrix(file, TurnAboutY(turn * 2.0f * std::numbers::pi_v<float>));
    }
}

// The mesh in one group; a spinning mesh has one bone, every corner bound to it, and its "spin" animation.
BinaryWriter MeshFile(const Triangles& corners, bool spinning)
{
    constexpr uint32_t kHeaderSize = 16;
    constexpr uint32_t kBoneSize = 4 + 4 + 4 + 12 + 64 + 64 + 4; // with the name "root"
    constexpr uint32_t kGroupTableSize = 4 + 4;
    const uint32_t channels = spinning ? 4 : 3;
    const uint32_t groupHeaderSize = 4 + 4 + channels * 8;
    const uint32_t groupOffset = kHeaderSize + (spinning ? kBoneSize : 0) + kGroupTableSize;
    const auto cornerCount = static_cast<uint32_t>(corners.size());
    const uint32_t positionOffset = groupOffset + groupHeaderSize;
    const uint32_t normalOffset = positionOffset + cornerCount * 12;
    const uint32_t texCoordOffset = normalOffset + cornerCount * 12;
    const uint32_t influencesOffset = texCoordOffset + cornerCount * 8;

    BinaryWriter file;
    file.Text("XMSH");
    file.U32(1); // version
    file.U32(0);
    file.U32(spinning ? 1 : 0); // bones
    if (spinning)
    {
        SpinBone(file);
    }
    file.U32(1); // groups
    file.U32(groupOffset);
    file.U32(cornerCount / 3);
    file.U32(channels);
    std::vector<std::pair<uint32_t, uint32_t>> entries = {{kPositionChannel, positionOffset},
                                                          {kNormalChannel, normalOffset},
                                                          {kTexCoordChannel, texCoordOffset}};
    if (spinning)
    {
        entries.emplace_back(kInfluencesChannel, influencesOffset);
    }
    for (const auto& [type, offset] : entries)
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
    if (!spinning)
    {
        file.U32(0); // animations
        return file;
    }
    for (size_t corner = 0; corner < corners.size(); ++corner)
    {
        file.U32(0);
        file.F32(100.0f);
        for (int unused = 0; unused < 3; ++unused)
        {
            file.U32(kNoBone);
            file.F32(0.0f);
        }
    }
    SpinAnimation(file);
    return file;
}

// A MilkShape 3D file, version 4, of one group without material or joints. Its z axis points the other way,
// so z is negated on the way out; each corner is a vertex of its own.
BinaryWriter Ms3dFile(const Triangles& corners)
{
    BinaryWriter file;
    file.Text("MS3D000000");
    file.U32(4);
    file.U16(static_cast<uint16_t>(corners.size()));
    for (const Corner& corner : corners)
    {
        file.U8(0); // flags
        file.F32(corner.position.x);
        file.F32(corner.position.y);
        file.F32(-corner.position.z);
        file.U8(0xFF); // no bone
        file.U8(1);    // references
    }
    const auto triangleCount = static_cast<uint16_t>(corners.size() / 3);
    file.U16(triangleCount);
    for (uint16_t triangle = 0; triangle < triangleCount; ++triangle)
    {
        file.U16(0); // flags
        for (uint16_t k = 0; k < 3; ++k)
        {
            file.U16(static_cast<uint16_t>(triangle * 3 + k));
        }
        for (uint16_t k = 0; k < 3; ++k)
        {
            const Vector3& normal = corners[triangle * 3u + k].normal;
            file.F32(normal.x);
            file.F32(normal.y);
            file.F32(-normal.z);
        }
        for (uint16_t k = 0; k < 3; ++k)
        {
            file.F32(corners[triangle * 3u + k].u);
        }
        for (uint16_t k = 0; k < 3; ++k)
        {
            file.F32(corners[triangle * 3u + k].v);
        }
        file.U8(1); // smoothing group
        file.U8(0); // group
    }
    file.U16(1);
    file.U8(0);
    std::string name = "marker";
    name.resize(32, '\0');
    for (const char letter : name)
    {
        file.U8(static_cast<uint8_t>(letter));
    }
    file.U16(triangleCount);
    for (uint16_t triangle = 0; triangle < triangleCount; ++triangle)
    {
        file.U16(triangle);
    }
    file.U8(0xFF); // no material
    file.U16(0);   // materials
    file.F32(24.0f);
    file.F32(0.0f);
    file.U32(0);
    file.U16(0); // joints
    return file;
}

struct MeshRecipe
{
    const char* m_Path;
    Triangles (*m_Make)();
    bool m_Spinning = false;
};

const MeshRecipe kMeshes[] = {
    {"Models/box.xmsh", Box},
    {"Models/sphere.xmsh", Sphere},
    {"Models/hull.xmsh", Hull},
    {"Models/money.xmsh", Coin, true},
    {"Tilesets/block.xmsh", TileBlock},
    // A missile is a small arrowhead like the ship's hull.
    {"Models/gamemissile001.xmsh", Hull},
    {"LevelNode.xmsh", LevelNode<80>},
    {"LevelNodeSmall.xmsh", LevelNode<45>},
    // The built-in null item keeps the name its definition gives it, in the same mesh format.
    {"null.ms3d", NullMark},
    // The four coins a mission drops, worth 1, 3, 10 and 30: the more they are worth, the larger.
    {"Models/Items/material001.xmsh", [] { return Scaled(Coin(), 0.5f); }},
    {"Models/Items/material002.xmsh", [] { return Scaled(Coin(), 0.6f); }},
    {"Models/Items/material011.xmsh", [] { return Scaled(Coin(), 0.7f); }},
    {"Models/Items/material012.xmsh", [] { return Scaled(Coin(), 0.8f); }},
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
        if (!MeshFile(recipe.m_Make(), recipe.m_Spinning).Save(outputFolder / recipe.m_Path))
        {
            error = std::string("cannot write the mesh ") + recipe.m_Path;
            return false;
        }
    }
    if (!Ms3dFile(Marker()).Save(outputFolder / "Models/Campaign/marker.ms3d"))
    {
        error = "cannot write the campaign marker";
        return false;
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
