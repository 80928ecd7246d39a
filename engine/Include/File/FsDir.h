#pragma once

#include "File/FsDirEntry.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Corvath
{

class FsFile;
class IoDir;

// The directory handle loaders hold: an IoDir whose files come back as buffered files.
// Create (0x40) implies write for every open here.
class FsDir final
{
public:
    // Takes a reference on the directory.
    explicit FsDir(IoDir* directory);
    ~FsDir();
    FsDir(const FsDir&) = delete;
    FsDir& operator=(const FsDir&) = delete;

    FsFile* OpenFile(const char* name, uint32_t flags);
    std::unique_ptr<FsDir> OpenDir(const char* name, uint32_t flags);
    // True only when a file or a directory came back, and then exactly that out is set.
    bool Open(const char* name, uint32_t flags, FsFile** file, std::unique_ptr<FsDir>* directory);
    bool Delete(const char* name);
    bool Rename(const char* oldName, FsDir& other, const char* newName);
    bool List(std::vector<FsDirEntry>& entries, const char* pattern);
    bool ListAll(std::vector<FsDirEntry>& entries);

private:
    IoDir* const m_Dir;
};

} // namespace Corvath
