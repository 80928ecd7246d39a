// Writes the seed packs of the pack fuzzer into the folder given: real packs from our own writer.

#include "SamplePacks.h"
#include "SeedFolder.h"

int main(int argc, char** argv)
{
    const std::optional<std::filesystem::path> folder = SeedFolderFromArguments(argc, argv);
    if (!folder)
    {
        return 2;
    }
    for (const auto& [name, bytes] : SamplePacks::All())
    {
        if (!WriteSeedFile(*folder / (name + ".pak"), bytes))
        {
            return 1;
        }
    }
    return 0;
}
