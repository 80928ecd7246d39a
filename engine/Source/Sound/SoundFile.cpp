/*
 * Reads a sound file whole, with the size limit enforced inside FsReadWhole; the file is closed
 * before the result is returned, even when the read failed.
 */
#include "SoundFile.h"

#include "File/FsFile.h"
#include "File/FsMountTable.h"
#include "File/FsReadWhole.h"
#include "File/OpenFlags.h"

namespace Corvath
{

std::optional<std::vector<uint8_t>> ReadSoundFile(const char* fileName)
{
    FsFile* const file = FsOpenFile(fileName, FS_OPEN_READ_ONLY);
    if (file == nullptr)
    {
        return std::nullopt;
    }
    std::optional<std::vector<uint8_t>> bytes = FsReadWhole<std::vector<uint8_t>>(*file, kMaxSoundFileSize);
    file->Close();
    return bytes;
}

} // namespace Corvath
