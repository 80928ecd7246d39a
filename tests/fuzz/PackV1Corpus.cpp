// Writes the seed packs of the version-1 pack fuzzer into the folder given, made by the tests' own writer.

#include "PackV1Samples.h"
#include "SeedFolder.h"

int main(int argc, char** argv)
{
    const std::optional<std::filesystem::path> folder = SeedFolderFromArguments(argc, argv);
    if (!folder)
    {
        return 2;
    }
    for (const auto& [name, bytes] : PackV1Samples::All())
    {
        if (!WriteSeedFile(*folder / (name + ".pak"), bytes))
        {
            return 1;
        }
    }
    return 0;
}
