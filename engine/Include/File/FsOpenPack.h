#pragma once

#include <memory>

namespace Corvath
{

class FsMountTable;
class FsPackCommon;
class FsPackDamage;
class IoFile;

// Opens an open file as a pack: version 2, else version 1. With create, and only when the file is empty
// and writable, a new version-2 pack is written into it and created is set. A file that holds anything
// else is refused and left as it is: a damaged campaign is never wiped. The pack keeps its own reference
// to the file. When the file is refused, refused (if given) receives what the openers found damaged in
// it; it stays empty for a file that is no pack at all.
std::unique_ptr<FsPackCommon> FsOpenPack(IoFile* file, bool readOnly, bool create, bool* created = nullptr,
                                         FsPackDamage* refused = nullptr);

// The version-1 opener; null for a file that is no version-1 pack.
std::unique_ptr<FsPackCommon> FsOpenPackV1(IoFile* file, bool readOnly, FsPackDamage* refused = nullptr);

// Opens the file at a path of the table (so a pack inside a mounted pack works) and then as a pack.
// A writable open creates a missing file.
std::unique_ptr<FsPackCommon> FsOpenPackFile(FsMountTable& table, const char* path, bool readOnly,
                                             bool create, bool* created = nullptr,
                                             FsPackDamage* refused = nullptr);

} // namespace Corvath
