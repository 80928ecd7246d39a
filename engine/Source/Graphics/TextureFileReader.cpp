/*
 * Reads a texture file whole into memory, up to a size limit, through the file layer.
 */
#include "Graphics/TextureFileReader.h"

#include "File/FsFile.h"
#include "File/FsMountTable.h"
#include "File/FsReadWhole.h"

namespace Corvath
{

std::optional<std::vector<std::byte>> ReadTextureFile(const std::string& fileName)
{
    FsFile* const file = FsOpenFile(fileName.c_str(), 0);
    if (file == nullptr)
    {
        return std::nullopt;
    }
    std::optional<std::vector<std::byte>> bytes =
        FsReadWhole<std::vector<std::byte>>(*file, kMaxTextureFileSize);
    // The result is kept until after this call, so a failed read closes the file too.
    file->Close();
    return bytes;
}

} // namespace Corvath
