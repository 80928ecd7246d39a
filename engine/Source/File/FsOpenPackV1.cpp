#include "File/FsOpenPack.h"

#include "File/FsPackV1.h"

namespace Corvath
{

std::unique_ptr<FsPackCommon> FsOpenPackV1(IoFile* file, bool readOnly)
{
    if (file == nullptr)
    {
        return nullptr;
    }
    auto pack = std::make_unique<FsPack>(file, readOnly);
    if (!pack->Load())
    {
        return nullptr;
    }
    return pack;
}

} // namespace Corvath
