#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Corvath
{
class FsMount;
class FsMountTable;
} // namespace Corvath

// The read-only game data beside the executable, mounted at "Data" and "DLC": each pack when it opens as a
// pack, else the loose folder; and the folder of object sets at "Objects". The mounts live as long as this
// object; unmount the table first.
class CGameDataMounts
{
public:
    CGameDataMounts(Corvath::FsMountTable& table, const std::string& executableFolder);
    ~CGameDataMounts();
    CGameDataMounts(const CGameDataMounts&) = delete;
    CGameDataMounts& operator=(const CGameDataMounts&) = delete;

    // Whether the prefix is served by a pack (not by a loose folder).
    bool IsPacked(const char* prefix) const;

private:
    void MountOne(Corvath::FsMountTable& table, const std::string& folder, const char* prefix,
                  const char* packName);

    std::vector<std::unique_ptr<Corvath::FsMount>> m_Mounts;
    std::vector<std::string> m_PackedPrefixes;
};
