/*
 * Checks the step from a CMeshFile to a CMesh: groups become ranges of one vertex buffer, bones a
 * skeleton and keys poses, with a box and sphere around it all. The first tests fill a CMeshFile
 * by hand, which allows input that reading a file might not give, and build the mesh directly. The
 * later ones write files to a temporary folder and go through the mesh manager, covering reading,
 * building and sharing together.
 */
#include "DeviceStateFixture.h"
#include "MeshTestFiles.h"

#include "../File/TempFolder.h"

#include "Graphics/Mesh.h"
#include "Graphics/MeshDrawVertex.h"
#include "Graphics/MeshFile.h"
#include "Graphics/MeshManager.h"
#include "Graphics/VertexBuffer.h"

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{

using Corvath::CMesh;
using Corvath::CMeshFile;
using Corvath::SMeshDrawVertex;
using Corvath::SMeshGroup;
using Corvath::Vector3;

// A row of triangles along x, each one unit further on. The height tells groups apart once their
// vertices lie in the same buffer.
SMeshGroup GroupOf(size_t triangles, float height)
{
    SMeshGroup group;
    for (size_t index = 0; index < triangles; ++index)
    {
        const float x = static_cast<float>(index);
        group.m_Triangles.push_back(TriangleAt({x, height, 0}, {x + 1, height, 0}, {x, height + 1, 0}));
    }
    return group;
}

std::array<float, 3> Xyz(const Vector3& v)
{
    return {v.x, v.y, v.z};
}

// Copies the vertex out, as the buffer's contents are plain bytes. The index is not checked, so it
// must be below the vertex count.
SMeshDrawVertex VertexOf(const Corvath::IVertexBuffer& buffer, size_t index)
{
    SMeshDrawVertex vertex;
    std::memcpy(&vertex, buffer.GetHandle()->GetContents().data() + index * sizeof(vertex), sizeof(vertex));
    return vertex;
}

class MeshTest : public DeviceStateFixture
{
protected:
    // Moves from the caller's file although it takes it by reference, so a test must not use the
    // file afterwards. An empty handle means that the build failed.
    Held<CMesh> Build(CMeshFile& file)
    {
        auto mesh = Held<CMesh>::Adopt(new CMesh());
        if (!mesh->Build(Graphics(), std::move(file)))
        {
            return {};
        }
        return mesh;
    }
};

TEST_F(MeshTest, GroupsGetConsecutiveRangesInOneBuffer)
{
    CMeshFile file;
    file.m_Groups = {GroupOf(10, 0.0f), GroupOf(5, 7.0f)};
    const Held<CMesh> mesh = Build(file);
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->GetDrawRangeCount(), 2u);
    EXPECT_EQ(mesh->GetDrawRange(0)->m_FirstVertex, 0);
    EXPECT_EQ(mesh->GetDrawRange(0)->m_TriangleCount, 10);
    // Counted in vertices, not triangles: the ten triangles before it take 10 * 3 = 30.
    EXPECT_EQ(mesh->GetDrawRange(1)->m_FirstVertex, 30);
    EXPECT_EQ(mesh->GetDrawRange(1)->m_TriangleCount, 5);
    EXPECT_EQ(mesh->GetDrawRange(2), nullptr);
    EXPECT_EQ(mesh->GetGroup(2), nullptr);
    EXPECT_EQ(mesh->GetDrawRange(1)->m_Binding.m_Streams[0], mesh->GetVertexBuffer());
    EXPECT_EQ(mesh->GetDrawRange(1)->m_Binding.m_VertexType, mesh->GetVertexType());

    const Corvath::IVertexBuffer& buffer = *mesh->GetVertexBuffer();
    EXPECT_EQ(buffer.GetVertexCount(), 45);
    // Eight floats of four bytes: three for position, three for the normal and two for texture
    // coordinates.
    EXPECT_EQ(buffer.GetVertexSize(), 32);
    // One past the second group's first vertex at 30, so the second corner of its first triangle:
    // x is 1 and y is the group's height, 7.
    const SMeshDrawVertex second = VertexOf(buffer, 31);
    EXPECT_EQ(second.m_Position.x, 1.0f);
    EXPECT_EQ(second.m_Position.y, 7.0f);
    EXPECT_EQ(second.m_Normal.z, 1.0f);
    EXPECT_EQ(second.u, 0.5f);
    EXPECT_EQ(second.v, 0.5f);
}

TEST_F(MeshTest, TheSphereSurroundsTheBoxOfEveryCorner)
{
    CMeshFile file;
    SMeshGroup group;
    group.m_Triangles.push_back(TriangleAt({-1, 0, 0}, {1, 2, 0}, {0, 0, 3}));
    // This triangle alone supplies the lowest y and z, so a box made from the first triangle only
    // would be wrong.
    group.m_Triangles.push_back(TriangleAt({0, -2, -3}, {0, 0, 0}, {0, 0, 0}));
    file.m_Groups = {group};
    const Held<CMesh> mesh = Build(file);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(Xyz(mesh->GetBoundingBox().m_Min), (std::array<float, 3>{-1, -2, -3}));
    EXPECT_EQ(Xyz(mesh->GetBoundingBox().m_Max), (std::array<float, 3>{1, 2, 3}));
    EXPECT_EQ(Xyz(mesh->GetBoundingSphere().m_Centre), (std::array<float, 3>{0, 0, 0}));
    // Half the box's diagonal, sqrt(1 + 4 + 9), about 3.74. The farthest mesh corner, (0, -2, -3),
    // is only sqrt(13) away, so the sphere is fitted to the box and not to the corners.
    EXPECT_NEAR(mesh->GetBoundingSphere().m_Radius, std::sqrt(14.0f), 1e-6f);
}

TEST_F(MeshTest, AMeshWithoutTrianglesIsNotBuilt)
{
    CMeshFile file;
    // There is a group, but it is empty: it is the lack of triangles that counts, not the lack of
    // groups.
    file.m_Groups = {GroupOf(0, 0.0f)};
    EXPECT_EQ(Build(file), nullptr);
}

TEST_F(MeshTest, BonesAreLinkedToTheirParentsAndOthersAreRoots)
{
    CMeshFile file;
    file.m_Groups = {GroupOf(1, 0.0f)};
    file.m_Bones = ChainOfBones(4);
    file.m_Bones[2].m_Parent = Corvath::kNoParentBone;
    // With four bones there is no bone 7. The mesh is still built, and the bone becomes a root
    // just like one marked as having no parent.
    file.m_Bones[3].m_Parent = 7;
    const Held<CMesh> mesh = Build(file);
    ASSERT_NE(mesh, nullptr);
    const Corvath::CSkeleton& skeleton = mesh->GetSkeleton();
    ASSERT_EQ(skeleton.GetBoneCount(), 4u);
    EXPECT_EQ(skeleton.GetBone(1)->GetParent(), skeleton.GetBone(0));
    EXPECT_EQ(skeleton.GetBone(2)->GetParent(), nullptr);
    EXPECT_EQ(skeleton.GetBone(3)->GetParent(), nullptr);
    EXPECT_EQ(skeleton.GetBone(3)->m_Name, "bone3");
}

Corvath::Matrix4 Filled(float value)
{
    Corvath::Matrix4 matrix;
    matrix.fill(value);
    return matrix;
}

TEST_F(MeshTest, KeysBecomePosesInTimeOrderTheLaterOfTwoAtOneTimeWinning)
{
    CMeshFile file;
    file.m_Groups = {GroupOf(1, 0.0f)};
    file.m_Bones = ChainOfBones(1);
    file.m_Animations.push_back(
        {"Idle", 3.0f, {{2.0f, {Filled(1.0f)}}, {1.0f, {Filled(2.0f)}}, {2.0f, {Filled(3.0f)}}}});
    const Held<CMesh> mesh = Build(file);
    ASSERT_NE(mesh, nullptr);
    const Corvath::CAnimation* const animation = mesh->FindAnimation("Idle");
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->GetSkeleton(), &mesh->GetSkeleton());
    EXPECT_EQ(animation->GetLength(), 3.0f);
    ASSERT_EQ(animation->GetPoses().size(), 2u);
    EXPECT_EQ(animation->GetPoses()[0].m_Time, 1.0f);
    EXPECT_EQ(animation->GetPoses()[1].m_Matrices[0], Filled(3.0f));
    // Names must match exactly, in case and in trailing spaces.
    EXPECT_EQ(mesh->FindAnimation("idle"), nullptr);
    EXPECT_EQ(mesh->FindAnimation("Idle "), nullptr);
}

// Files on disk, loaded by the graphics object through the mesh manager.
class MeshLoadTest : public MeshTest
{
protected:
    std::string Write(const std::string& name, const std::string& bytes)
    {
        m_Folder.WriteFile(name, bytes);
        return m_Folder.Path(name);
    }

    // Holds the files a test writes, so each test has its own paths and cannot be given a mesh
    // cached under another test's name.
    TempFolder m_Folder;
};

TEST_F(MeshLoadTest, BothFormatsLoadAndAreSharedByName)
{
    XmshTestFile xmsh;
    xmsh.bones = ChainOfBones(2);
    xmsh.groups.push_back({});
    xmsh.groups[0].triangles.push_back(TriangleAt({0, 0, 0}, {1, 0, 0}, {0, 1, 0}));
    // An animation without keys is still kept and can be found by name.
    xmsh.animations.push_back({"Spin", 1.0f, {}});
    Ms3dTestFile ms3d;
    ms3d.vertices = {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}};
    ms3d.triangles.push_back({});
    ms3d.triangles[0].vertices = {0, 1, 2};
    ms3d.groups.push_back({"only", {0}});

    Corvath::CMeshManager& manager = *Corvath::CMeshManager::Instance();
    // Each GetMesh result is adopted, so every call must hand over a reference of its own, also
    // when it returns a mesh that is already loaded.
    const auto engine = Held<CMesh>::Adopt(manager.GetMesh(Write("ship.xmsh", xmsh.Bytes())));
    const auto again = Held<CMesh>::Adopt(manager.GetMesh(m_Folder.Path("ship.xmsh")));
    const auto imported = Held<CMesh>::Adopt(manager.GetMesh(Write("box.ms3d", ms3d.Bytes())));
    ASSERT_NE(engine, nullptr);
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(engine.Get(), again.Get());
    EXPECT_EQ(engine->GetSkeleton().GetBoneCount(), 2u);
    EXPECT_NE(engine->FindAnimation("Spin"), nullptr);
    EXPECT_EQ(imported->GetSkeleton().GetBoneCount(), 0u);
    EXPECT_TRUE(imported->GetAnimations().empty());
    // Vertex 2 was written at (0, 1, 1); its negated z shows that the MS3D import ran on the way
    // to the buffer.
    EXPECT_EQ(VertexOf(*imported->GetVertexBuffer(), 2).m_Position.z, -1.0f);
}

TEST_F(MeshLoadTest, ARefusedOrMissingFileLoadsNothing)
{
    XmshTestFile version2;
    version2.version = 2;
    Corvath::CMeshManager& manager = *Corvath::CMeshManager::Instance();
    // The three failures come at different points: a file with a refused version, a path with no
    // file, and a file with no bytes.
    EXPECT_EQ(manager.GetMesh(Write("bad.xmsh", version2.Bytes())), nullptr);
    EXPECT_EQ(manager.GetMesh(m_Folder.Path("missing.xmsh")), nullptr);
    EXPECT_EQ(manager.GetMesh(Write("empty.ms3d", "")), nullptr);
}

} // namespace
