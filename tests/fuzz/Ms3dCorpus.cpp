// Writes the seed files of the MilkShape 3D reader's fuzzer into the folder given: a quad in one group and
// the same triangles split over two groups.

#include "MeshTestFiles.h"
#include "SeedFolder.h"

int main(int argc, char** argv)
{
    const std::optional<std::filesystem::path> folder = SeedFolderFromArguments(argc, argv);
    if (!folder)
    {
        return 2;
    }

    Ms3dTestFile quad;
    quad.vertices = {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
    Ms3dTestFile::Triangle first;
    first.vertices = {0, 1, 2};
    first.normals.fill({0, 0, 1});
    first.s = {0.0f, 1.0f, 0.0f};
    first.t = {0.0f, 0.0f, 1.0f};
    Ms3dTestFile::Triangle second = first;
    second.vertices = {1, 3, 2};
    quad.triangles = {first, second};
    quad.groups = {{"quad", {0, 1}}};
    if (!WriteSeedFile(*folder / "quad.ms3d", quad.Bytes()))
    {
        return 1;
    }

    Ms3dTestFile split = quad;
    split.groups = {{"left", {0}}, {"right", {1}}};
    return WriteSeedFile(*folder / "split.ms3d", split.Bytes()) ? 0 : 1;
}
