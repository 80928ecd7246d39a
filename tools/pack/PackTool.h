#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The operations of the pack tool, for the build (the game's data pack, campaign fixtures) and for people.
// New packs are version-2 packs; list, extract and check read both formats. Each returns false and reports
// what went wrong in error, one problem a line: a pack's damaged entries make every command fail. Changes
// are made on a copy that replaces the pack only once complete, so that a failure or a kill leaves the old
// pack whole; a copy left by a kill is removed by the next command on the pack.
namespace PackTool
{

struct ListedFile
{
    std::string m_Path; // inside the pack, '/' separated, without a leading '/'
    uint64_t m_Size = 0;
};

// Writes a new pack holding the folder's tree, in name order so that the same folder gives the same
// bytes; the pack itself is left out when it lies in the folder. Names that extract would refuse, names
// that differ only by case, and anything but files and folders are refused, each named.
bool CreateFromFolder(const std::string& packPath, const std::string& folder, std::string& error);
// Every file in the pack, in the pack's name order.
bool List(const std::string& packPath, std::vector<ListedFile>& files, std::string& error);
// Writes the pack's tree below the folder. A name that is not a safe leaf name is skipped and reported.
bool Extract(const std::string& packPath, const std::string& folder, std::string& error);
// Walks the whole pack and reads every file: true only for a sound pack; error lists every problem.
bool Check(const std::string& packPath, std::string& error);
// Stores a file under an inner path, replacing what was there; the pack is created when missing. An inner
// path that extract would refuse or that is nested deeper than a pack holds is refused, and so is a source
// that is no plain file (a device, a pipe, a folder).
bool Add(const std::string& packPath, const std::string& innerPath, const std::string& sourceFile,
         std::string& error);
// Deletes a file, or a directory with everything below it.
bool Delete(const std::string& packPath, const std::string& innerPath, std::string& error);

} // namespace PackTool
