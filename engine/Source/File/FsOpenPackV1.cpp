/*
 * Tries the file as an FsPack; if Load fails, the pack's damage reports move to refused, when
 * given, before it is destroyed.
 */
#include "File/FsOpenPack.h"

#include "File/FsPackV1.h"

namespace Corvath
{

std::unique_ptr<FsPackCommon> FsOpenPackV1(IoFile* file, bool readOnly, FsPackDamage* refused)
{
    if (file == nullptr)
    {
        return nullptr;
    }
    auto pack = std::make_unique<FsPack>(file, readOnly);
    if (!pack->Load())
    {
        if (refused != nullptr)
        {
            pack->Damage().MoveTo(*refused);
        }
        return nullptr;
    }
    return pack;
}

} // namespace Corvath
