#pragma once

#include "File/FsDirEntry.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace Corvath
{

class IoFile;

// An open directory. Each FsDir that wraps it holds a reference; the last Release deletes it.
class IoDir
{
public:
    IoDir() = default;
    virtual ~IoDir() = default;
    IoDir(const IoDir&) = delete;
    IoDir& operator=(const IoDir&) = delete;

    virtual IoFile* OpenFile(const char* name, uint32_t flags) = 0;
    virtual IoDir* OpenDir(const char* name, uint32_t flags) = 0;
    // Opens whichever the name is: a directory when a directory out is given and the name allows it.
    virtual bool Open(const char* name, uint32_t flags, IoFile** file, IoDir** directory) = 0;
    virtual bool Delete(const char* name) = 0;
    // Moves the entry into the other directory under the new name.
    virtual bool Rename(const char* oldName, IoDir* other, const char* newName) = 0;
    // Appends one entry per name that matches the pattern; true when anything matched.
    virtual bool List(std::vector<FsDirEntry>& entries, const char* pattern) = 0;
    // Pack directories return their entry id; other directories have none.
    virtual uint64_t GetId();

    void AddRef();
    void Release();

private:
    std::atomic<int32_t> m_RefCount{0};
};

} // namespace Corvath
