/*
 * Finds the disk spelling of a path that may use backslashes and the wrong letter case. A path
 * that exists as given is returned after its slashes are turned; otherwise it is walked component
 * by component, and each name not found exactly is looked up without case in the folder resolved
 * so far.
 */
#include "File/PlainPath.h"

#include "File/FolderNames.h"
#include "File/IgnoreCase.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>

namespace Corvath
{

namespace
{

bool Exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// Of several entries that differ only in case, the first in byte order, so the choice never varies.
std::optional<std::string> FindIgnoringCase(const std::string& folder, std::string_view name)
{
    std::optional<std::string> found;
    for (std::string& candidate : ReadFolderNames(folder.empty() ? "." : folder))
    {
        if (EqualsIgnoringCase(candidate, name) && (!found || candidate < *found))
        {
            found = std::move(candidate);
        }
    }
    return found;
}

bool IsPlainComponent(std::string_view component)
{
    // Empty, "." and ".." components have no spelling to look up and are copied.
    return !component.empty() && component != "." && component != "..";
}

} // namespace

std::string ResolvePlainPath(std::string_view gamePath)
{
    std::string path(gamePath);
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.empty() || Exists(path))
    {
        return path;
    }

    // With "data/maps" on disk, "Data\Maps\new.txt" becomes "data/maps/new.txt": both folders are
    // matched and the missing file keeps its given name, so a new file lands in the existing
    // folder.
    std::string resolved;
    size_t start = 0;
    while (true)
    {
        // find gives npos for the last component, which min turns into the path's end.
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view component = std::string_view(path).substr(start, end - start);
        if (IsPlainComponent(component) && !Exists(resolved + std::string(component)))
        {
            const std::optional<std::string> match = FindIgnoringCase(resolved, component);
            if (!match)
            {
                // Nothing below a missing component can exist: the rest stays as given.
                return resolved + path.substr(start);
            }
            resolved += *match;
        }
        else
        {
            resolved += component;
        }
        if (end == path.size())
        {
            return resolved;
        }
        resolved += '/';
        start = end + 1;
    }
}

} // namespace Corvath
