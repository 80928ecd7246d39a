/*
 * Lists a folder with the POSIX directory calls, in whatever order readdir gives the names. The
 * DIR handle closes itself on return, and closedir is not called when opendir gave null.
 */
#include "File/FolderNames.h"

#include <dirent.h>

#include <memory>
#include <string_view>

namespace Corvath
{

std::vector<std::string> ReadFolderNames(const std::string& folder)
{
    std::vector<std::string> names;
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(folder.c_str()), closedir);
    if (!listing)
    {
        return names;
    }
    while (const dirent* entry = readdir(listing.get()))
    {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
        {
            names.emplace_back(name);
        }
    }
    return names;
}

} // namespace Corvath
