// Writes the seed packs of the pack fuzzer into the folder given: real packs from our own writer.

#include "SamplePacks.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: pack_v2_corpus_writer <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : SamplePacks::All())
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
