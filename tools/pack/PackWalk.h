#pragma once

#include "PackProblems.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvath
{
class FsPackCommon;
class IoFile;
} // namespace Corvath

namespace PackTool
{

// Damaged packs may list a directory inside itself; walks stop at this depth, and create refuses deeper
// trees.
constexpr int kMaxPackDepth = 64;

// Opens a pack file of either format. A refused file is a problem: "not a pack", or what is damaged in it.
// Problems name the file as shownAs, when given.
std::unique_ptr<Corvath::FsPackCommon> OpenPackFile(const std::string& path, bool writable,
                                                    PackProblems& problems, const std::string& shownAs = {});

struct PackVisitor
{
    // A directory, before what it holds; false skips what it holds.
    std::function<bool(const std::string& path)> onDirectory;
    std::function<void(const std::string& path, Corvath::IoFile& file)> onFile;
};

// Visits every directory and file of the pack, parents first, in name order; paths are '/' separated,
// without a leading '/'. A version-2 pack is walked through its directories; a version-1 pack, which keeps
// no listings, through the paths its listfile names. The pack's free space is checked first. Names that are
// no safe leaf name are skipped, and they, loops, entries that will not open and the pack's own damage
// reports become problems.
void WalkPack(Corvath::FsPackCommon& pack, const PackVisitor& visitor, PackProblems& problems);

// Reads the whole file in pieces, handing each to the sink; a file that reads short is a problem.
bool ReadWholeFile(Corvath::IoFile& file, const std::string& path,
                   const std::function<bool(const char* bytes, uint32_t count)>& sink,
                   PackProblems& problems);

} // namespace PackTool
