#pragma once

#include <optional>
#include <string>

namespace Corvath
{
class FsFile;
} // namespace Corvath

// Where a campaign's saved games lie, in the working folder (the player's data folder): "Save/Campaigns/",
// then "Source/" for a built-in campaign or "Custom/" for any other, then the campaign's file name with every
// "/" removed, then the game name and
// ".save". Names come from outside (a typed game name, a saved file, a downloaded campaign), so each must
// be a safe leaf name before it is joined to a folder.
struct SSavedGamePlace
{
    std::string m_CampaignFileName;
    bool m_BuiltIn = false;
};

// The file of the game name; none, with an error logged, when the game or the campaign name is not a safe
// leaf name.
std::optional<std::string> SavedGamePath(const SSavedGamePlace& place, const std::string& gameName);
// The folder of the place's saved games; none when the campaign's name is not a safe leaf name.
std::optional<std::string> SavedGameFolder(const SSavedGamePlace& place);
// Makes the folders of the place that are missing; false when the last does not open.
bool MakeSavedGameFolders(const SSavedGamePlace& place);
// Null when the file does not open for reading.
Corvath::FsFile* OpenSavedGame(const std::string& path);
// A saved game that does not read is moved to its name with ".bad" appended, replacing an older one, so that
// the next save point does not write over what the player had; false when it could not be moved.
bool SetAsideBadSavedGame(const std::string& path);

// A game name that may name its saved game's file.
bool IsSafeGameName(const std::string& gameName);
