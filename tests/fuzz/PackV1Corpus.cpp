// Writes the seed packs of the version-1 pack fuzzer into the folder given, made by the tests' own writer.

#include "PackV1Samples.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: pack_v1_corpus_writer <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : PackV1Samples::All())
    {
        std::ofstream out(folder / (name + ".pak"), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out)
        {
            std::fprintf(stderr, "cannot write %s.pak\n", name.c_str());
            return 1;
        }
    }
    return 0;
}
