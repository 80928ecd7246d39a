// Any bytes as a region record of a mission file, in the current and in the older form. A refused record
// must not crash or allocate beyond the record; an accepted one must hold no more points than a region
// does, and the region must write a record that reads back into the same bytes.

#include "File/FsFile.h"
#include "FuzzMemoryBound.h"
#include "GameRegion/GameRegion.h"

#include "MemoryIoFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{

void Fail(const char* what)
{
    std::fprintf(stderr, "game_region_fuzz: %s\n", what);
    std::abort();
}

bool ReadInto(CGameRegion& region, const std::string& bytes, bool currentForm)
{
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(std::make_shared<std::string>(bytes)));
    const bool read = currentForm ? region.Read(*file) : region.ReadOld(*file);
    file->Close();
    return read;
}

std::string Written(const CGameRegion& region)
{
    auto bytes = std::make_shared<std::string>();
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(bytes));
    if (!region.Write(*file) || !file->Close())
    {
        Fail("a region could not be written to memory");
    }
    return *bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzMemoryBound memory(size);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const bool currentForm : {true, false})
    {
        CGameRegion region(1, nullptr, nullptr);
        if (!ReadInto(region, bytes, currentForm))
        {
            continue;
        }
        if (region.GetPoints().size() > CGameRegion::kMaxPoints)
        {
            Fail("more points than a region holds");
        }
        const std::string written = Written(region);
        CGameRegion copy(2, nullptr, nullptr);
        if (!ReadInto(copy, written, true))
        {
            Fail("the region's own record was refused");
        }
        if (Written(copy) != written)
        {
            Fail("the record did not read back the same");
        }
    }
    return 0;
}
