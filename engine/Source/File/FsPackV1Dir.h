#pragma once

#include "File/IgnoreCase.h"
#include "File/IoDir.h"

#include "platform/kernel/CriticalSection.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Corvath
{

class FsPack;

// A directory of a version-1 pack. The pack stores no listings, so a directory starts with no names; the
// only names it holds are those of files created under it while it is open.
class FsPackDir final : public IoDir
{
public:
    explicit FsPackDir(FsPack& pack);

    IoFile* OpenFile(const char* name, uint32_t flags) override;
    IoDir* OpenDir(const char* name, uint32_t flags) override;
    bool Open(const char* name, uint32_t flags, IoFile** file, IoDir** directory) override;
    // Forgets the name; the file itself stays.
    bool Delete(const char* name) override;
    bool Rename(const char* oldName, IoDir* other, const char* newName) override;
    // Every name, whatever the pattern: directories as FS_ENTRY_DIRECTORY, files as kind 0 with their size.
    bool List(std::vector<FsDirEntry>& entries, const char* pattern) override;

    // An empty name or a lone separator is the directory itself. Nothing is created through a directory.
    bool OpenChild(const char* name, uint32_t flags, IoFile** file, IoDir** directory);
    void AddName(std::string_view name, uint32_t id);
    // At the pack's close: the directory no longer reaches the pack.
    void Detach();

private:
    FsPack* m_Pack;
    // Held while the directory reaches into the pack (see the pack's lock order).
    platform::CriticalSection m_Lock;
    std::map<std::string, uint32_t, LessIgnoringCase> m_Names;
};

} // namespace Corvath
