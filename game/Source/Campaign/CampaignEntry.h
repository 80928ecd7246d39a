#pragma once

#include <string>

namespace Corvath
{
class FsFile;
} // namespace Corvath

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
    // do not open.
    virtual Corvath::FsFile* Open(bool create, bool writable) = 0;
    // Closes the file, then lets go of the pack.
    virtual void Close() = 0;

    // A built-in campaign is read from the game's data and saved apart from the player's own.
    virtual void SetBuiltIn(bool builtIn) = 0;
    // Where its saved games lie depends on it.
    virtual bool IsBuiltIn() const { return false; }
    virtual void SetFolder(const std::string& folder) = 0;
};
