// The meshes of the data set, read from the pack by the engine's mesh reader and built into meshes.

#include "DataSet.h"
#include "RecordingGraphics.h"

#include "Graphics/Mesh.h"
#include "Graphics/MeshFile.h"
#include "Graphics/MeshManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace
{

using Corvath::Vector3;

Vector3 Difference(const Vector3& a, const Vector3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vector3 Cross(const Vector3& a, const Vector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(const Vector3& a, const Vector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

struct ExpectedMesh
{
    uint32_t m_Triangles;
    Vector3 m_Min;
    Vector3 m_Max;
};

// What each mesh of the data set is: a new mesh needs its line here.
const std::map<std::string, ExpectedMesh> kExpectedMeshes = {
    {"Models/box.xmsh", {12, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}},
    {"Models/money.xmsh", {12, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}},
    {"Models/sphere.xmsh", {16 * 24 * 2 - 2 * 24, {-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f}}},
    {"Models/hull.xmsh", {8, {-0.6f, -0.6f, -0.25f}, {1.0f, 0.6f, 0.1f}}},
    {"Models/gamemissile001.xmsh", {8, {-0.6f, -0.6f, -0.25f}, {1.0f, 0.6f, 0.1f}}},
    {"Tilesets/block.xmsh", {12, {0.0f, 0.0f, -0.5f}, {1.0f, 1.0f, 0.5f}}},
    {"null.ms3d", {8, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}},
    {"Models/Items/material001.xmsh", {64, {-0.25f, -0.25f, -0.04f}, {0.25f, 0.25f, 0.04f}}},
    {"Models/Items/material002.xmsh", {64, {-0.3f, -0.3f, -0.04f}, {0.3f, 0.3f, 0.04f}}},
    {"Models/Items/material011.xmsh", {64, {-0.35f, -0.35f, -0.04f}, {0.35f, 0.35f, 0.04f}}},
    {"Models/Items/material012.xmsh", {64, {-0.4f, -0.4f, -0.04f}, {0.4f, 0.4f, 0.04f}}},
};

// Every file of the engine's mesh format; the null item's keeps the extension its definition names.
bool IsMeshFile(const std::string& name)
{
    return DataSet::HasExtension(name, ".xmsh") || DataSet::HasExtension(name, ".ms3d");
}

void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

class MeshFileTest : public RecordingGraphics
{
protected:
    void SetUp() override
    {
        RecordingGraphics::SetUp();
        DataSet::MountBuiltPack();
    }
};

TEST_F(MeshFileTest, EveryMeshIsOneWholeGroupTurnedOutwards)
{
    size_t meshes = 0;
    for (const std::string& name : DataSet::FilesBelow(DataSet::kBuiltFolder))
    {
        if (!IsMeshFile(name))
        {
            continue;
        }
        ++meshes;
        Corvath::CMeshFile file;
        ASSERT_TRUE(file.Read(DataSet::GamePath(name))) << name;
        EXPECT_TRUE(file.m_Bones.empty()) << name;
        EXPECT_TRUE(file.m_Animations.empty()) << name;
        ASSERT_EQ(file.m_Groups.size(), 1u) << name;
        const Corvath::SMeshGroup& group = file.m_Groups.front();
        EXPECT_EQ(group.m_ChannelTypes,
                  (std::vector<uint32_t>{Corvath::kChannelPosition, Corvath::kChannelNormal,
                                         Corvath::kChannelTexCoord2}))
            << name;
        ASSERT_FALSE(group.m_Triangles.empty()) << name;
        for (size_t index = 0; index < group.m_Triangles.size(); ++index)
        {
            const Corvath::SMeshTriangle& triangle = group.m_Triangles[index];
            // Corners run clockwise seen from the side that the normals face.
            const Vector3 facing = Cross(Difference(triangle[1].m_Position, triangle[0].m_Position),
                                         Difference(triangle[2].m_Position, triangle[0].m_Position));
            for (const Corvath::SMeshVertex& corner : triangle)
            {
                EXPECT_NEAR(Dot(corner.m_Normal, corner.m_Normal), 1.0f, 1e-4f) << name << " " << index;
                EXPECT_GT(Dot(facing, corner.m_Normal), 0.0f) << name << " " << index;
                EXPECT_TRUE(corner.m_TexCoord.u >= 0.0f && corner.m_TexCoord.u <= 1.0f)
                    << name << " " << index;
                EXPECT_TRUE(corner.m_TexCoord.v >= 0.0f && corner.m_TexCoord.v <= 1.0f)
                    << name << " " << index;
            }
        }
    }
    EXPECT_EQ(meshes, kExpectedMeshes.size());
}

TEST_F(MeshFileTest, EveryMeshBuildsWithItsTrianglesAndExtent)
{
    size_t meshes = 0;
    for (const std::string& name : DataSet::FilesBelow(DataSet::kBuiltFolder))
    {
        if (!IsMeshFile(name))
        {
            continue;
        }
        ++meshes;
        const auto expected = kExpectedMeshes.find(name);
        ASSERT_NE(expected, kExpectedMeshes.end()) << name << " has no expectations";
        Corvath::CMesh* const mesh = Corvath::CMeshManager::Instance()->GetMesh(DataSet::GamePath(name));
        ASSERT_NE(mesh, nullptr) << name;
        EXPECT_EQ(mesh->GetTriangleCount(), expected->second.m_Triangles) << name;
        ASSERT_EQ(mesh->GetDrawRangeCount(), 1u) << name;
        EXPECT_EQ(mesh->GetDrawRange(0)->m_TriangleCount, static_cast<int32_t>(expected->second.m_Triangles))
            << name;
        ExpectNear(mesh->GetBoundingBox().m_Min, expected->second.m_Min, name + " lowest corner");
        ExpectNear(mesh->GetBoundingBox().m_Max, expected->second.m_Max, name + " highest corner");
        mesh->Release();
    }
    EXPECT_EQ(meshes, kExpectedMeshes.size());
}

} // namespace
