#pragma once

#include <string>

namespace Corvath
{
class FsFile;
} // namespace Corvath

class IMapEntry;
class IMissionEntry;

// The map catalogue's entry of a campaign: the pack that holds it with its summary, and the campaign file
// inside the pack while the entry is open. The map catalogue implements it.
class ICampaignEntry
{
public:
    virtual ~ICampaignEntry() = default;

    // The campaign's own name, author and description, from its summary.
    virtual const std::string& GetName() const = 0;
    virtual const std::string& GetAuthor() const = 0;
    virtual const std::string& GetDescription() const = 0;
    // The pack's file name, and where the pack file lies.
    virtual const std::string& GetFileName() const = 0;
    virtual std::string GetPackPath() const = 0;

    // The campaign file in the mounted pack; null when the entry is open already or the pack or the file
    // do not open. A writable file is a new one that takes the old file's place when it is closed, and only
    // when every write to it went through: a failed save leaves the old file as it was.
    virtual Corvath::FsFile* Open(bool create, bool writable) = 0;
    // Closes the file, then lets go of the pack; false when a writable file could not be written whole (the
    // old file stays).
    virtual bool Close() = 0;
    // Copies the campaign file to the same path with ".backup" appended, replacing an older copy; true when
    // there is no file yet; false when the copy failed.
    virtual bool Backup() = 0;
    // The pack's mission at the inner path, such as "/Missions/Name.xmap"; null when there is none.
    virtual const IMissionEntry* FindMission(const std::string& innerPath) const = 0;
    // The file of that mission, which the mission loads from; null when there is none.
    virtual IMapEntry* FindMissionFile(const std::string& /*innerPath*/) const { return nullptr; }

    // A built-in campaign is read from the game's data and saved apart from the player's own.
    virtual void SetBuiltIn(bool builtIn) = 0;
    // Where its saved games lie depends on it.
    virtual bool IsBuiltIn() const { return false; }
    virtual void SetFolder(const std::string& folder) = 0;
};
