// Writes the seed files of the image decoder's fuzzer into the folder given: one small picture in each
// accepted format, with and without alpha.

#include "TextureTestImages.h"

#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        return 1;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const Corvath::ImagePtr withAlpha = MakeImage(8, 4, 32, QuartersOf(8, 4));
    const Corvath::ImagePtr opaque = MakeImage(4, 8, 24, QuartersOf(4, 8));
    const struct
    {
        const char* name;
        FIBITMAP* image;
        FREE_IMAGE_FORMAT format;
    } seeds[] = {{"alpha.png", withAlpha.get(), FIF_PNG},
                 {"opaque.png", opaque.get(), FIF_PNG},
                 {"opaque.jpg", opaque.get(), FIF_JPEG},
                 {"alpha.bmp", withAlpha.get(), FIF_BMP},
                 {"opaque.bmp", opaque.get(), FIF_BMP}};
    for (const auto& seed : seeds)
    {
        const std::string bytes = EncodeImage(seed.image, seed.format);
        if (bytes.empty())
        {
            return 1;
        }
        std::ofstream(folder / seed.name, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    return 0;
}
