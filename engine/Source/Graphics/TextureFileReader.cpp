#include "Graphics/TextureFileReader.h"

#include "File/FsFile.h"
#include "File/FsMountTable.h"

namespace Corvath
{

namespace
{
std::optional<std::vector<std::byte>> ReadAll(FsFile& file)
{
    const uint64_t size = file.GetSize();
    if (size > kMaxTextureFileSize)
    {
        return std::nullopt;
    }
    std::vector<std::byte> bytes(static_cast<size_t>(size));
    if (file.Read(bytes.data(), static_cast<uint32_t>(size)) != size)
    {
        return std::nullopt;
    }
    return bytes;
}
} // namespace

std::optional<std::vector<std::byte>> ReadTextureFile(const std::string& fileName)
{
    FsFile* const file = FsOpenFile(fileName.c_str(), 0);
    if (file == nullptr)
    {
        return std::nullopt;
    }
    std::optional<std::vector<std::byte>> bytes = ReadAll(*file);
    file->Close();
    return bytes;
}

} // namespace Corvath
