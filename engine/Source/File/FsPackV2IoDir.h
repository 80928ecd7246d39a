#pragma once

#include "File/IoDir.h"

namespace Corvath
{

class FsPackV2Dir;

// An open directory of a version-2 pack; names are relative to it. Like a file handle it keeps its node,
// not the pack.
class FsPackV2IoDir final : public IoDir
{
public:
    explicit FsPackV2IoDir(FsPackV2Dir& node);
    ~FsPackV2IoDir() override;

    IoFile* OpenFile(const char* name, uint32_t flags) override;
    IoDir* OpenDir(const char* name, uint32_t flags) override;
    bool Open(const char* name, uint32_t flags, IoFile** file, IoDir** directory) override;
    bool Delete(const char* name) override;
    // Only within this same directory handle; any other directory is refused.
    bool Rename(const char* oldName, IoDir* other, const char* newName) override;
    // Shell wildcards ("*.xmap", "*.*") match whole names; any other pattern is an extended regular
    // expression that may match anywhere in a name. Entries come in name order, ignoring case.
    bool List(std::vector<FsDirEntry>& entries, const char* pattern) override;
    uint64_t GetId() override;

private:
    FsPackV2Dir& m_Node;
};

} // namespace Corvath
