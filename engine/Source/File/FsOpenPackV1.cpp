#include "File/FsOpenPack.h"

#include "File/FsPackCommon.h"

namespace Corvath
{

// Version-1 packs are not read yet: every file is refused, so that the opener never takes one for a
// file it may overwrite.
std::unique_ptr<FsPackCommon> FsOpenPackV1(IoFile*, bool)
{
    return nullptr;
}

} // namespace Corvath
