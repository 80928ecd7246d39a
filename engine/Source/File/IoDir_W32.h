#pragma once

#include "File/IoDir.h"

#include <string>
#include <string_view>

namespace Corvath
{

// A plain directory on disk. A missing directory is created, one level only: with "a" missing,
// "a/b" stays missing and every open through it fails.
class IoDir_W32 final : public IoDir
{
public:
    explicit IoDir_W32(std::string_view path);
    ~IoDir_W32() override = default;

    IoFile* OpenFile(const char* name, uint32_t flags) override;
    IoDir* OpenDir(const char* name, uint32_t flags) override;
    bool Open(const char* name, uint32_t flags, IoFile** file, IoDir** directory) override;
    bool Delete(const char* name) override;
    // Fails when the new name exists, as the Windows move did.
    bool Rename(const char* oldName, IoDir* other, const char* newName) override;
    bool List(std::vector<FsDirEntry>& entries, const char* pattern) override;

    // Always with '/' separators and a trailing '/'.
    const std::string& GetPath() const { return m_Path; }

private:
    std::string PathOf(std::string_view name) const;

    std::string m_Path;
};

} // namespace Corvath
