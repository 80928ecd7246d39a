// qtdatagen: makes the game's data set in a folder, from the sources in data/ and the generators here.
// The same sources always give the same bytes.

#include "ConsoleAndGlowTextures.h"
#include "FontPage.h"
#include "MenuPageImages.h"
#include "Meshes.h"
#include "NoiseVolume.h"
#include "SamplePacks.h"
#include "Sounds.h"
#include "Textures.h"

#include <FreeImage.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace
{

namespace fs = std::filesystem;

const fs::path kDejaVu = "/usr/share/fonts/truetype/dejavu";

const FontRecipe kFonts[] = {
    {"lithos", kDejaVu / "DejaVuSans.ttf", 32},
    {"digits", kDejaVu / "DejaVuSansMono-Bold.ttf", 24},
    {"damage", kDejaVu / "DejaVuSans-Bold.ttf", 24},
};

// The hand-written files (shaders, materials, definitions) go into the data set as they are.
bool CopyFiles(const fs::path& sources, const fs::path& outputFolder, std::string& error)
{
    std::error_code failure;
    fs::copy(sources, outputFolder, fs::copy_options::recursive | fs::copy_options::overwrite_existing,
             failure);
    if (failure)
    {
        error = sources.string() + ": " + failure.message();
        return false;
    }
    return true;
}

bool MakeDataSet(const fs::path& sourceFolder, const fs::path& outputFolder, std::string& error)
{
    if (!CopyFiles(sourceFolder / "files", outputFolder, error))
    {
        return false;
    }
    for (const FontRecipe& font : kFonts)
    {
        if (!MakeFont(font, outputFolder, error))
        {
            return false;
        }
    }
    return MakeTextures(outputFolder, error) &&
           MakeMenuPageImages(kDejaVu / "DejaVuSans-Bold.ttf", outputFolder, error) &&
           MakeNoiseVolume(outputFolder, error) && MakeSounds(outputFolder, error) &&
           MakeMeshes(outputFolder, error) && MakeConsoleTray(outputFolder, error) &&
           MakeGlowTextures(outputFolder, error) && MakeSamplePacks(outputFolder, error);
}

// The object set "Mendrel": its hand-written definitions and materials, and its meshes and textures.
bool MakeObjectSet(const fs::path& sourceFolder, const fs::path& outputFolder, std::string& error)
{
    std::error_code failure;
    fs::create_directories(outputFolder, failure);
    return CopyFiles(sourceFolder / "objects" / "Mendrel", outputFolder, error) &&
           MakeObjectSetMeshes(outputFolder, error) && MakeObjectSetTextures(outputFolder, error);
}

} // namespace

int main(int argc, char** argv)
{
    const bool objectSet = argc == 4 && std::string(argv[1]) == "--objects";
    if (argc != 3 && !objectSet)
    {
        std::fprintf(stderr, "usage: qtdatagen [--objects] <data source folder> <output folder>\n");
        return 2;
    }
    FreeImage_Initialise(FALSE);
    std::string error;
    const bool made =
        objectSet ? MakeObjectSet(argv[2], argv[3], error) : MakeDataSet(argv[1], argv[2], error);
    FreeImage_DeInitialise();
    if (!made)
    {
        std::fprintf(stderr, "qtdatagen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
