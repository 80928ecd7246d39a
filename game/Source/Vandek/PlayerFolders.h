#pragma once

#include <string>

// Where the game keeps what it writes: $XDG_DATA_HOME/quarntessel, else ~/.local/share/quarntessel.
// Empty when neither can be found.
std::string PlayerDataFolder();

// Creates the player's data folder when missing (mode 0700) and makes it the working folder; false, with a
// word on standard error, when that cannot be done.
bool EnterPlayerDataFolder();

// The folder of the running executable, where the game's read-only data lies.
std::string ExecutableFolder();

// "Campaigns", "Campaigns/Downloads" and "Campaigns/Downloads/Cache" in the working folder.
void CreateCampaignFolders();

// "Save" and "Save/Profiles" in the working folder, where the player profiles live.
void CreateProfileFolders();
