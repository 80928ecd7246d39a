// Writes the seed files of the volume DDS reader's fuzzer into the folder given: a 4x4x4 volume with alpha,
// one without, and an 8x4x4 volume with three levels.

#include "DdsTestFile.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

void Write(const std::filesystem::path& path, const DdsTestFile& file)
{
    const std::vector<std::byte> bytes = file.Bytes();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        return 1;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);

    DdsTestFile alpha;
    alpha.FillLevels(1);
    Write(folder / "alpha.dds", alpha);

    DdsTestFile opaque;
    opaque.pixelFlags = 0x40;
    opaque.alphaMask = 0;
    opaque.FillLevels(1);
    Write(folder / "opaque.dds", opaque);

    DdsTestFile chain;
    chain.width = 8;
    chain.pitch = 32;
    chain.flags |= DdsTestFile::kFlagMipCount;
    chain.mipCount = 3;
    chain.FillLevels(3);
    Write(folder / "chain.dds", chain);
    return 0;
}
