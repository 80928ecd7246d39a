#pragma once

#include <string>

namespace Corvath
{
class FsFile;
} // namespace Corvath

class ICampaignEntry;

// The map catalogue's entry of one game file inside its campaign pack, as the mission's load and save use
// it. The map catalogue implements it.
class IMapEntry
{
public:
    virtual ~IMapEntry() = default;

    // The file's path inside the pack, such as "/Missions/Name.xmap".
    virtual std::string GetInnerPath() const = 0;
    enum class EAccess
    {
        Read,
        // A new file that takes the old one's place once it is closed whole.
        Replace,
    };

    // Mounts the pack and opens the file, keeping it in the entry; null when the entry has a file open
    // already or the pack or the path do not open.
    virtual Corvath::FsFile* Open(EAccess access) = 0;
    // Closes the file and lets go of the pack; false when the file's last bytes could not be written.
    virtual bool Close() = 0;
    // Copies the file to the same path with ".backup" appended, replacing an older copy.
    virtual bool Backup() = 0;
};

// Finds the player's own campaigns by their pack's file name. The map catalogue implements it.
class ICampaignFinder
{
public:
    virtual ~ICampaignFinder() = default;

    // Null for a name no campaign has, also for an empty one.
    virtual const ICampaignEntry* FindCampaign(const std::string& fileName) const = 0;
};
