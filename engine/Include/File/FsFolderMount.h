#pragma once

#include "File/FsMount.h"

#include <string>

namespace Corvath
{

// A folder on disk placed under a prefix of the mount table, read-only: the game's data beside the
// executable when it is not packed. Paths are confined to the folder; nothing is created or changed.
class FsFolderMount final : public FsMount
{
public:
    explicit FsFolderMount(std::string folder);

    IoDir* OpenDir(const char* path) override;
    IoFile* OpenFile(const char* path, uint32_t flags) override;
    bool Open(const char* path, uint32_t flags, IoFile** file, IoDir** directory) override;
    bool Delete(const char* path) override;
    bool Rename(const char* from, const char* to) override;

private:
    // The disk path of a mount path; empty when the path would leave the folder.
    std::string DiskPath(const char* path) const;

    const std::string m_Folder;
};

} // namespace Corvath
