#pragma once

#include <cstdint>

namespace Corvath
{

class IoDir;
class IoFile;

// A file system placed under a prefix of the mount table. Paths are what follows the prefix,
// leading separator included ("Data/Menus/x.png" reaches the mount as "/Menus/x.png").
class FsMount
{
public:
    virtual ~FsMount() = default;

    virtual IoDir* OpenDir(const char* path) = 0;
    virtual IoFile* OpenFile(const char* path, uint32_t flags) = 0;
    virtual bool Open(const char* path, uint32_t flags, IoFile** file, IoDir** directory) = 0;
    virtual bool Delete(const char* path) = 0;
    virtual bool Rename(const char* from, const char* to) = 0;
};

} // namespace Corvath
