// Any bytes as a version-1 pack: opened writable and read-only, its free space and index checked, its
// listed files read, files changed.

#include "File/FsOpenPack.h"
#include "File/FsPackCommon.h"
#include "File/FsPackV1.h"
#include "File/IoFile.h"
#include "FuzzMemoryBound.h"
#include "Toolbox/CountedPtr.h"

#include "MemoryIoFile.h"
#include "PackV1Workout.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzMemoryBound memory(size);
    const auto bytes = std::make_shared<std::string>(reinterpret_cast<const char*>(data), size);
    // The file may grow a little, never without bound.
    const auto file = Corvath::CountedPtr<Corvath::IoFile>::Share(
        MemoryIoFile::Create(bytes, {true, size + (1u << 20), false}));
    if (const auto pack = Corvath::FsOpenPackV1(file.Get(), false))
    {
        PackV1Workout(*pack).Run(true);
    }
    if (const auto pack = Corvath::FsOpenPackV1(file.Get(), true))
    {
        pack->AsPackV1()->CheckFreeSpaceRecords();
        pack->AsPackV1()->CheckIndex();
        PackV1Workout(*pack).Run(false);
    }
    return 0;
}
