#pragma once

#include "File/FsMount.h"
#include "File/FsPackDamage.h"

namespace Corvath
{

class FsPack;
class FsPackV2;
class IoFile;

// A whole file system stored in one file: the base of both pack formats. It is mounted like a folder.
class FsPackCommon : public FsMount
{
public:
    // The version-1 pack, or null.
    virtual FsPack* AsPackV1() = 0;
    // The version-2 pack, or null.
    virtual FsPackV2* AsPackV2() = 0;
    // The file that holds the pack.
    virtual IoFile* GetPackFile() = 0;

    // What the pack found wrong with itself so far: it tells a damaged pack from an empty one.
    FsPackDamage& Damage() const { return m_Damage; }

private:
    // Kept by read-only packs too: finding damage changes nothing of the pack.
    mutable FsPackDamage m_Damage;
};

} // namespace Corvath
