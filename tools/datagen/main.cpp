// qtdatagen: makes the game's data set in a folder, from the sources in data/ and the generators here.
// The same sources always give the same bytes.

#include "ConsoleAndGlowTextures.h"
#include "FontPage.h"
#include "MenuPageImages.h"
#include "Meshes.h"
#include "NoiseVolume.h"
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
           MakeGlowTextures(outputFolder, error);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: qtdatagen <data source folder> <output folder>\n");
        return 2;
    }
    FreeImage_Initialise(FALSE);
    std::string error;
    const bool made = MakeDataSet(argv[1], argv[2], error);
    FreeImage_DeInitialise();
    if (!made)
    {
        std::fprintf(stderr, "qtdatagen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
