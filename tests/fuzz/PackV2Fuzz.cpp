// Any bytes as a pack: opened writable and read-only, its free space and record chains checked, listed, read
// and changed.

#include "File/FsOpenPack.h"
#include "File/FsPackCommon.h"
#include "File/FsPackV2.h"
#include "File/IoFile.h"
#include "FuzzMemoryBound.h"
#include "Toolbox/CountedPtr.h"

#include "MemoryIoFile.h"
#include "PackWorkout.h"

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
    if (const auto pack = Corvath::FsOpenPack(file.Get(), false, true))
    {
        PackWorkout(*pack).Run(true);
    }
    if (const auto pack = Corvath::FsOpenPack(file.Get(), true, false))
    {
        if (Corvath::FsPackV2* const current = pack->AsPackV2())
        {
            current->CheckFreeSpaceRecords();
            current->CheckRecordChains();
        }
        PackWorkout(*pack).Run(false);
    }
    return 0;
}
