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

// The order of the arguments sets the sign: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), and swapping
// them gives (0, 0, -1). The winding checks rest on this.
Vector3 Cross(const Vector3& a, const Vector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// With the same vector twice this is the squared length, which the tests use to check for unit
// normals. With two vectors it is positive when they are less than 90 degrees apart.
float Dot(const Vector3& a, const Vector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The triangle count and the two opposite corners of the bounding box that a mesh must have once
// it is built. The table below is keyed by the path relative to the built folder, as FilesBelow
// returns it. An expression such as 16 * 24 * 2 - 2 * 24 comes to 720 triangles.
struct ExpectedMesh
{
    uint32_t m_Triangles;
    Vector3 m_Min;
    Vector3 m_Max;
};

// What each mesh of the data set is: a new mesh needs its line here.
const std::map<std::string, ExpectedMesh> kExpectedMeshes = {
    {"Models/box.xmsh", {12, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}},
    {"Models/money.xmsh", {96, {-0.5f, -0.5f, -0.08f}, {0.5f, 0.5f, 0.08f}}},
    {"Models/sphere.xmsh", {16 * 24 * 2 - 2 * 24, {-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f}}},
    {"Models/hull.xmsh", {8, {-0.6f, -0.6f, -0.25f}, {1.0f, 0.6f, 0.1f}}},
    {"Models/gamemissile001.xmsh", {8, {-0.6f, -0.6f, -0.25f}, {1.0f, 0.6f, 0.1f}}},
    {"Tilesets/block.xmsh", {12, {0.0f, 0.0f, -0.5f}, {1.0f, 1.0f, 0.5f}}},
    {"LevelNode.xmsh", {16 * 24 * 2 - 2 * 24, {-0.8f, -0.8f, -0.68f}, {0.8f, 0.8f, -0.28f}}},
    {"LevelNodeSmall.xmsh", {16 * 24 * 2 - 2 * 24, {-0.45f, -0.45f, -0.3825f}, {0.45f, 0.45f, -0.1575f}}},
    {"null.ms3d", {8, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}},
    {"Models/Items/material001.xmsh", {96, {-0.25f, -0.25f, -0.04f}, {0.25f, 0.25f, 0.04f}}},
    {"Models/Items/material002.xmsh", {96, {-0.3f, -0.3f, -0.048f}, {0.3f, 0.3f, 0.048f}}},
    {"Models/Items/material011.xmsh", {96, {-0.35f, -0.35f, -0.056f}, {0.35f, 0.35f, 0.056f}}},
    {"Models/Items/material012.xmsh", {96, {-0.4f, -0.4f, -0.064f}, {0.4f, 0.4f, 0.064f}}},
};

// The one mesh with a skeleton: the HUD's coin.
const std::string kSpinningMesh = "Models/money.xmsh";

// Every file of the engine's mesh format. The null item's keeps the extension its definition names; the other
// ".ms3d" files (the campaign marker) are MilkShape models, tested with the campaign's drawing.
bool IsMeshFile(const std::string& name)
{
    // The second comparison is with the whole relative path, so a null.ms3d in a subfolder would
    // not count.
    return DataSet::HasExtension(name, ".xmsh") || name == "null.ms3d";
}

// Allows each coordinate to be off by 0.001 and goes on after a mismatch, so one call can report
// all three axes under the same label.
void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

// The base class must set up its graphics as well, so an override here has to keep calling it.
// Mounting the pack again for each test does nothing, since MountBuiltPack does its work once per
// process.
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
        // A file that can't be read ends the test here, because the checks that follow look into
        // its groups.
        ASSERT_TRUE(file.Read(DataSet::GamePath(name))) << name;
        const bool spinning = name == kSpinningMesh;
        EXPECT_EQ(file.m_Bones.size(), spinning ? 1u : 0u) << name;
        EXPECT_EQ(file.m_Animations.size(), spinning ? 1u : 0u) << name;
        // This has to stop the test on failure: front() on an empty vector is undefined.
        ASSERT_EQ(file.m_Groups.size(), 1u) << name;
        const Corvath::SMeshGroup& group = file.m_Groups.front();
        // The channels are compared as a list, so their order counts as well as their presence. A
        // mesh with a bone carries the influences as a fourth channel after the three common ones.
        std::vector<uint32_t> channels{Corvath::kChannelPosition, Corvath::kChannelNormal,
                                       Corvath::kChannelTexCoord2};
        if (spinning)
        {
            channels.push_back(Corvath::kChannelInfluences);
        }
        EXPECT_EQ(group.m_ChannelTypes, channels) << name;
        // Without this, a group with no triangles would pass the loop below unchecked.
        ASSERT_FALSE(group.m_Triangles.empty()) << name;
        for (size_t index = 0; index < group.m_Triangles.size(); ++index)
        {
            const Corvath::SMeshTriangle& triangle = group.m_Triangles[index];
            // Corners run clockwise seen from the side that the normals face.
            const Vector3 facing = Cross(Difference(triangle[1].m_Position, triangle[0].m_Position),
                                         Difference(triangle[2].m_Position, triangle[0].m_Position));
            for (const Corvath::SMeshVertex& corner : triangle)
            {
                // This is the squared length, so the tolerance of 0.0001 lets the length itself be
                // off by about 0.00005.
                EXPECT_NEAR(Dot(corner.m_Normal, corner.m_Normal), 1.0f, 1e-4f) << name << " " << index;
                // Corners (0, 0, 0), (1, 0, 0), (0, 1, 0) give a facing of (0, 0, 1), so each of
                // their normals needs a positive z. Normals may lean away from the face, as on a
                // rounded surface, but by less than 90 degrees. A triangle without area gives a
                // zero facing and fails too, because the comparison is strict.
                EXPECT_GT(Dot(facing, corner.m_Normal), 0.0f) << name << " " << index;
                EXPECT_TRUE(corner.m_TexCoord.u >= 0.0f && corner.m_TexCoord.u <= 1.0f)
                    << name << " " << index;
                EXPECT_TRUE(corner.m_TexCoord.v >= 0.0f && corner.m_TexCoord.v <= 1.0f)
                    << name << " " << index;
            }
        }
    }
    // Catches a table line whose file is gone from the data set, which the loop over the files
    // can't notice.
    EXPECT_EQ(meshes, kExpectedMeshes.size());
}

TEST_F(MeshFileTest, TheCoinTurnsOnceAboutItsUprightAxisInItsSpin)
{
    Corvath::CMeshFile file;
    ASSERT_TRUE(file.Read(DataSet::GamePath(kSpinningMesh)));
    ASSERT_EQ(file.m_Bones.size(), 1u);
    EXPECT_EQ(file.m_Bones[0].m_Parent, Corvath::kNoParentBone);
    ASSERT_EQ(file.m_Animations.size(), 1u);
    const Corvath::SMeshFileAnimation& spin = file.m_Animations[0];
    EXPECT_EQ(spin.m_Name, "spin");
    EXPECT_FLOAT_EQ(spin.m_Length, 2.0f);
    // Thirteen keys leave twelve gaps over the length of 2.0. Evenly spaced, each gap is 1/6,
    // which puts key 3 at 0.5, a quarter of the length.
    ASSERT_EQ(spin.m_Keys.size(), 13u);
    // A quarter of the way the coin shows its edge; at the end it faces front again.
    const Corvath::SMeshFileKey& quarter = spin.m_Keys[3];
    EXPECT_FLOAT_EQ(quarter.m_Time, 0.5f);
    ASSERT_EQ(quarter.m_Matrices.size(), 1u);
    // For a turn about the y axis, element 0 of the matrix is the cosine of the angle, which is 0
    // at 90 degrees. Element 5 is the y axis's own diagonal entry and stays 1 as long as that axis
    // doesn't tilt.
    EXPECT_NEAR(quarter.m_Matrices[0][0], 0.0f, 1e-5f);
    EXPECT_NEAR(quarter.m_Matrices[0][5], 1.0f, 1e-5f);
    // The cosine is 1 after a full turn but also with no turn at all, so this check means
    // something only together with the quarter key above.
    EXPECT_NEAR(spin.m_Keys.back().m_Matrices[0][0], 1.0f, 1e-5f);
    for (const Corvath::SMeshTriangle& triangle : file.m_Groups.front().m_Triangles)
    {
        for (const Corvath::SMeshVertex& corner : triangle)
        {
            // The mesh has a single bone, so 0 is the one index that a corner's first influence
            // can validly name.
            EXPECT_EQ(corner.m_Influences[0].m_Bone, 0);
        }
    }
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
        // A mesh file without a line in the table stops the test here by name, before the iterator
        // is used.
        ASSERT_NE(expected, kExpectedMeshes.end()) << name << " has no expectations";
        Corvath::CMesh* const mesh = Corvath::CMeshManager::Instance()->GetMesh(DataSet::GamePath(name));
        ASSERT_NE(mesh, nullptr) << name;
        EXPECT_EQ(mesh->GetTriangleCount(), expected->second.m_Triangles) << name;
        ASSERT_EQ(mesh->GetDrawRangeCount(), 1u) << name;
        // The single draw range must cover the whole mesh, so its count equals the total. The cast
        // matches the range's signed count.
        EXPECT_EQ(mesh->GetDrawRange(0)->m_TriangleCount, static_cast<int32_t>(expected->second.m_Triangles))
            << name;
        ExpectNear(mesh->GetBoundingBox().m_Min, expected->second.m_Min, name + " lowest corner");
        ExpectNear(mesh->GetBoundingBox().m_Max, expected->second.m_Max, name + " highest corner");
        // Gives back the reference taken from GetMesh for this round of the loop.
        mesh->Release();
    }
    // Each file counted was found in the table and file names are unique, so equal counts mean
    // that files and table lines match one to one.
    EXPECT_EQ(meshes, kExpectedMeshes.size());
}

} // namespace

namespace
{

// The campaign editor's cursor marker is the one MilkShape model of the data set: eight faces turned
// outwards, as the game's handedness sees them.
TEST_F(MeshFileTest, TheCampaignMarkerIsADoublePyramidTurnedOutwards)
{
    // IsMeshFile turns this path down, so the loops over all meshes skip the marker and its checks
    // are made here.
    Corvath::CMeshFile file;
    ASSERT_TRUE(file.Read("Data/Models/Campaign/marker.ms3d"));
    ASSERT_EQ(file.m_Groups.size(), 1u);
    const Corvath::SMeshGroup& group = file.m_Groups.front();
    ASSERT_EQ(group.m_Triangles.size(), 8u);
    for (size_t index = 0; index < group.m_Triangles.size(); ++index)
    {
        const Corvath::SMeshTriangle& triangle = group.m_Triangles[index];
        // The winding rule is the same as for the engine's own format, so the reader has to
        // deliver both formats with the same corner order.
        const Vector3 facing = Cross(Difference(triangle[1].m_Position, triangle[0].m_Position),
                                     Difference(triangle[2].m_Position, triangle[0].m_Position));
        for (const Corvath::SMeshVertex& corner : triangle)
        {
            EXPECT_NEAR(Dot(corner.m_Normal, corner.m_Normal), 1.0f, 1e-4f) << index;
            EXPECT_GT(Dot(facing, corner.m_Normal), 0.0f) << index;
            // Bounds the height of the corners as read, on both sides of zero. The bounding box
            // below then shows that the built mesh reaches both ends, -0.75 and 0.75.
            EXPECT_LE(std::fabs(corner.m_Position.z), 0.75f) << index;
        }
    }
    Corvath::CMesh* const mesh =
        Corvath::CMeshManager::Instance()->GetMesh("Data/Models/Campaign/marker.ms3d");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetTriangleCount(), 8u);
    ExpectNear(mesh->GetBoundingBox().m_Min, {-0.5f, -0.5f, -0.75f}, "lowest corner");
    ExpectNear(mesh->GetBoundingBox().m_Max, {0.5f, 0.5f, 0.75f}, "highest corner");
    mesh->Release();
}

} // namespace
