// Writes the seed files of the image decoder's fuzzer into the folder given: one small picture in each
// accepted format, with and without alpha, and a JPEG whose metadata block is damaged.

#include "SeedFolder.h"
#include "TextureTestImages.h"

#include <string>

namespace
{

// The JPEG with an Exif segment after its start marker whose first directory claims 65535 entries.
std::string WithDamagedExif(const std::string& jpeg)
{
    const std::string exif("Exif\0\0II*\0\x08\0\0\0\xFF\xFF", 16);
    const auto length = static_cast<char>(exif.size() + 2);
    return jpeg.substr(0, 2) + std::string("\xFF\xE1\0", 3) + length + exif + jpeg.substr(2);
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<std::filesystem::path> folder = SeedFolderFromArguments(argc, argv);
    if (!folder)
    {
        return 2;
    }
    const Corvath::ImagePtr withAlpha = MakeImage(8, 4, 32, QuartersOf(8, 4));
    const Corvath::ImagePtr opaque = MakeImage(4, 8, 24, QuartersOf(4, 8));
    const Corvath::ImagePtr palette(FreeImage_ColorQuantize(opaque.get(), FIQ_WUQUANT));
    const Corvath::ImagePtr floats(FreeImage_ConvertToRGBF(opaque.get()));
    const struct
    {
        const char* name;
        FIBITMAP* image;
        FREE_IMAGE_FORMAT format;
    } seeds[] = {{"alpha.png", withAlpha.get(), FIF_PNG}, {"opaque.png", opaque.get(), FIF_PNG},
                 {"opaque.jpg", opaque.get(), FIF_JPEG},  {"alpha.bmp", withAlpha.get(), FIF_BMP},
                 {"opaque.bmp", opaque.get(), FIF_BMP},   {"palette.gif", palette.get(), FIF_GIF},
                 {"floats.hdr", floats.get(), FIF_HDR},   {"alpha.tif", withAlpha.get(), FIF_TIFF}};
    for (const auto& seed : seeds)
    {
        const std::string bytes = EncodeImage(seed.image, seed.format);
        if (bytes.empty())
        {
            return 1;
        }
        if (!WriteSeedFile(*folder / seed.name, bytes))
        {
            return 1;
        }
        if (seed.format == FIF_JPEG && !WriteSeedFile(*folder / "damaged-exif.jpg", WithDamagedExif(bytes)))
        {
            return 1;
        }
    }
    return 0;
}
