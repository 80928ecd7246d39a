/*
 * Settles where the player's files go and makes that folder the process's working directory. The
 * path comes from the environment or the user database, and the folder is created and tested
 * before it is entered. The campaign and profile folders have relative names, so
 * EnterPlayerDataFolder has to succeed before they are created.
 */
#include "Vandek/PlayerFolders.h"

#include "File/FsDir.h"
#include "File/FsMountTable.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace
{
// A relative or unset HOME is passed over for the user database's entry; an empty result means
// that neither gave a folder.
std::string HomeFolder()
{
    const char* const home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
    {
        return home;
    }
    const passwd* const user = getpwuid(getuid());
    return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
}

void SayFolderUnusable(const std::string& folder, const char* reason)
{
    std::fprintf(stderr, "QuarnTessel: cannot create %s: %s\n", folder.c_str(), reason);
}
} // namespace

std::string PlayerDataFolder()
{
    // Relative values are to be ignored, as the base-directory rules say.
    const char* const dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/')
    {
        return std::string(dataHome) + "/quarntessel";
    }
    const std::string home = HomeFolder();
    return home.empty() ? "" : home + "/.local/share/quarntessel";
}

bool EnterPlayerDataFolder()
{
    const std::string folder = PlayerDataFolder();
    if (folder.empty())
    {
        std::fputs("QuarnTessel: no home folder is known, so there is nowhere to keep settings\n", stderr);
        return false;
    }
    std::error_code error;
    // Missing parents are made too, and a folder that already exists is no error, so later starts
    // pass here as well.
    std::filesystem::create_directories(folder, error);
    if (error)
    {
        SayFolderUnusable(folder, error.message().c_str());
        return false;
    }
    // A folder that is there but cannot be written would lose every setting and save without a word.
    if (access(folder.c_str(), W_OK | X_OK) != 0)
    {
        SayFolderUnusable(folder, std::strerror(errno));
        return false;
    }
    chmod(folder.c_str(), 0700);
    if (chdir(folder.c_str()) != 0)
    {
        std::fprintf(stderr, "QuarnTessel: cannot enter %s: %s\n", folder.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

std::string ExecutableFolder()
{
    std::error_code error;
    // The link names the running program whatever the working folder is: /opt/game/run gives
    // /opt/game.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : executable.parent_path().string();
}

void CreateCampaignFolders()
{
    // Parents are listed before their children, so each folder finds its parent in place.
    for (const char* const folder : {"Campaigns", "Campaigns/Downloads", "Campaigns/Downloads/Cache"})
    {
        Corvath::FsMountTable::Global().OpenDir(folder);
    }
}

void CreateProfileFolders()
{
    for (const char* const folder : {"Save", "Save/Profiles"})
    {
        Corvath::FsMountTable::Global().OpenDir(folder);
    }
}
