#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The operations of the pack tool, on version-2 packs, for the build (the game's data pack, campaign
// fixtures) and for people. Each reports what went wrong in error and returns false.
namespace PackTool
{

struct ListedFile
{
    std::string m_Path; // inside the pack, '/' separated, without a leading '/'
    uint64_t m_Size = 0;
};

// Writes a new pack holding the folder's tree, in name order so that the same folder gives the same
// bytes. The pack replaces the file at packPath only once it is complete.
bool CreateFromFolder(const std::string& packPath, const std::string& folder, std::string& error);
// Every file in the pack, in the pack's name order.
bool List(const std::string& packPath, std::vector<ListedFile>& files, std::string& error);
// Writes the pack's tree below the folder. A name that is not a safe leaf name is skipped and reported.
bool Extract(const std::string& packPath, const std::string& folder, std::string& error);
// Stores a file under an inner path, replacing what was there; the pack is created when missing.
bool Add(const std::string& packPath, const std::string& innerPath, const std::string& sourceFile,
         std::string& error);
// Deletes a file, or a directory with everything below it.
bool Delete(const std::string& packPath, const std::string& innerPath, std::string& error);

} // namespace PackTool
