// Writes the seed files of the volume DDS reader's fuzzer into the folder given: a 4x4x4 volume with alpha,
// one without, and an 8x4x4 volume with three levels.

#include "DdsTestFile.h"
#include "SeedFolder.h"

int main(int argc, char** argv)
{
    const std::optional<std::filesystem::path> folder = SeedFolderFromArguments(argc, argv);
    if (!folder)
    {
        return 2;
    }

    DdsTestFile alpha;
    alpha.FillLevels(1);
    if (!WriteSeedFile(*folder / "alpha.dds", alpha.Bytes()))
    {
        return 1;
    }

    DdsTestFile opaque;
    opaque.pixelFlags = 0x40;
    opaque.alphaMask = 0;
    opaque.FillLevels(1);
    if (!WriteSeedFile(*folder / "opaque.dds", opaque.Bytes()))
    {
        return 1;
    }

    DdsTestFile chain;
    chain.width = 8;
    chain.pitch = 32;
    chain.flags |= DdsTestFile::kFlagMipCount;
    chain.mipCount = 3;
    chain.FillLevels(3);
    return WriteSeedFile(*folder / "chain.dds", chain.Bytes()) ? 0 : 1;
}
