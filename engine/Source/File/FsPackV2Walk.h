#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Corvath
{

class FsPackV2Dir;
class FsPackV2File;
class IoDir;
class IoFile;

// The namespace of a version-2 pack, shared by the pack's mount operations (from the root) and by its
// directory handles (from their directory). '/' and '\' both separate; a run of them counts as one;
// names ignore case; "." and ".." work inside the pack, and ".." from the root names nothing.

// The node a path names. With FS_OPEN_CREATE or FS_OPEN_REPLACE missing directories on the way are
// created, and a missing last component too (a directory with FS_OPEN_DIRECTORY); FS_OPEN_TRUNCATE
// empties an existing file.
FsPackV2File* FsPackV2Resolve(FsPackV2Dir& start, std::string_view path, uint32_t flags);

// Opens whichever a path names, into the outs given; false when nothing fitting came out.
bool FsPackV2OpenPath(FsPackV2Dir& start, std::string_view path, uint32_t flags, IoFile** file,
                      IoDir** directory);

bool FsPackV2DeletePath(FsPackV2Dir& start, std::string_view path);

// Moves an entry to another name, possibly in another directory. Fails when the new name exists (so a
// change of case alone fails) and for a directory moved into itself or below itself.
bool FsPackV2RenamePath(FsPackV2Dir& start, std::string_view from, std::string_view to);

} // namespace Corvath
