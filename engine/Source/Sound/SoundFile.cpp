#include "SoundFile.h"

#include "File/FsFile.h"
#include "File/FsMountTable.h"
#include "File/OpenFlags.h"

namespace Corvath
{

namespace
{
std::optional<std::vector<uint8_t>> ReadAll(FsFile& file)
{
    const uint64_t size = file.GetSize();
    if (size > kMaxSoundFileSize)
    {
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (size != 0 && file.Read(bytes.data(), static_cast<uint32_t>(size)) != size)
    {
        return std::nullopt;
    }
    return bytes;
}
} // namespace

std::optional<std::vector<uint8_t>> ReadSoundFile(const char* fileName)
{
    FsFile* const file = FsOpenFile(fileName, FS_OPEN_READ_ONLY);
    if (file == nullptr)
    {
        return std::nullopt;
    }
    std::optional<std::vector<uint8_t>> bytes = ReadAll(*file);
    file->Close();
    return bytes;
}

} // namespace Corvath
