/*
 * Turns a campaign and a game name into a path below the save folder, and makes, opens and renames
 * what lies there through the global mount table. SavedGamePath and SavedGameFolder check the
 * names before they give out a path. MakeSavedGameFolders joins the campaign name as it comes, so
 * one of those two has to succeed first.
 */
#include "CampaignSave/SavedGameFiles.h"

#include "File/FsDir.h"
#include "File/FsMountTable.h"
#include "File/SafeName.h"
#include "Toolbox/Log.h"

#include <memory>
#include <vector>

namespace
{

const Corvath::LogSource kLog{0x2E1, "Source/CampaignSave/SavedGameFiles"};

// Removing the slashes turns a path into a single folder name: "Packs/Iron.cmp" becomes
// "PacksIron.cmp".
std::string CampaignFolderName(const SSavedGamePlace& place)
{
    std::string name = place.m_CampaignFileName;
    std::erase(name, '/');
    return name;
}

// The folders from "Save" down to the campaign's.
std::vector<std::string> Folders(const SSavedGamePlace& place)
{
    const std::string save = "Save";
    const std::string campaigns = save + "/Campaigns";
    const std::string kind = campaigns + (place.m_BuiltIn ? "/Source" : "/Custom");
    return {save, campaigns, kind, kind + "/" + CampaignFolderName(place)};
}

} // namespace

bool IsSafeGameName(const std::string& gameName)
{
    // Both forms must pass, since the file on disk carries the ending and the bare name is used by
    // itself as well.
    return Corvath::IsSafeLeafName(gameName) && Corvath::IsSafeLeafName(gameName + ".save");
}

std::optional<std::string> SavedGamePath(const SSavedGamePlace& place, const std::string& gameName)
{
    const std::string campaign = CampaignFolderName(place);
    if (!Corvath::IsSafeLeafName(campaign) || !IsSafeGameName(gameName))
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The game \"%s\" of the campaign \"%s\" has no safe file name to be saved under",
                           gameName.c_str(), campaign.c_str());
        return std::nullopt;
    }
    return Folders(place).back() + "/" + gameName + ".save";
}

std::optional<std::string> SavedGameFolder(const SSavedGamePlace& place)
{
    if (!Corvath::IsSafeLeafName(CampaignFolderName(place)))
    {
        return std::nullopt;
    }
    return Folders(place).back();
}

bool MakeSavedGameFolders(const SSavedGamePlace& place)
{
    std::unique_ptr<Corvath::FsDir> folder;
    // Folders lists parents before children, so each folder can be made inside the one before it.
    // Only the last result is kept, as the deepest folder is the one the saved game needs.
    for (const std::string& path : Folders(place))
    {
        folder = Corvath::FsMountTable::Global().OpenDir(path.c_str());
    }
    return folder != nullptr;
}

Corvath::FsFile* OpenSavedGame(const std::string& path)
{
    return Corvath::FsMountTable::Global().OpenFile(path.c_str(), false, false);
}

bool SetAsideBadSavedGame(const std::string& path)
{
    // The ending is added after ".save", so "First.save" is kept as "First.save.bad".
    const std::string bad = path + ".bad";
    if (!Corvath::FsMountTable::Global().RenameFile(path.c_str(), bad.c_str()))
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The saved game %s does not read and could not be set aside", path.c_str());
        return false;
    }
    Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                       "The saved game %s does not read; it is kept as %s", path.c_str(), bad.c_str());
    return true;
}
