// Writes the seed files of the XMSH reader's fuzzer into the folder given: a bare mesh, one with a
// skeleton, influences and an animation, and one with channels the reader skips.

#include "MeshTestFiles.h"
#include "SeedFolder.h"

namespace
{
XmshTestFile::Group TwoTriangles()
{
    XmshTestFile::Group group;
    group.triangles.push_back(TriangleAt({0, 0, 0}, {1, 0, 0}, {0, 1, 0}));
    group.triangles.push_back(TriangleAt({1, 0, 0}, {1, 1, 0}, {0, 1, 0}));
    group.triangles[0][0].m_Influences[0] = {0, 50.0f};
    group.triangles[0][0].m_Influences[1] = {1, 50.0f};
    group.triangles[1][2].m_Influences[0] = {1, 100.0f};
    return group;
}

Corvath::Matrix4 Translation(float x)
{
    Corvath::Matrix4 matrix = Corvath::kIdentityMatrix;
    matrix[12] = x;
    return matrix;
}
} // namespace

int main(int argc, char** argv)
{
    const std::optional<std::filesystem::path> folder = SeedFolderFromArguments(argc, argv);
    if (!folder)
    {
        return 2;
    }

    XmshTestFile bare;
    bare.groups.push_back(TwoTriangles());
    bare.groups[0].channels = {Corvath::kChannelPosition};
    if (!WriteSeedFile(*folder / "bare.xmsh", bare.Bytes()))
    {
        return 1;
    }

    XmshTestFile skinned;
    skinned.bones = ChainOfBones(2);
    skinned.groups.push_back(TwoTriangles());
    skinned.animations.push_back(
        {"Idle", 2.0f, {{0.0f, {Translation(0), Translation(0)}}, {1.0f, {Translation(1), Translation(2)}}}});
    if (!WriteSeedFile(*folder / "skinned.xmsh", skinned.Bytes()))
    {
        return 1;
    }

    XmshTestFile skipped = skinned;
    skipped.groups[0].channels = {4, Corvath::kChannelTexCoord2, Corvath::kChannelPosition};
    skipped.groups.push_back(TwoTriangles());
    return WriteSeedFile(*folder / "skipped.xmsh", skipped.Bytes()) ? 0 : 1;
}
