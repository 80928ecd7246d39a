// Any bytes as a mission file listed by the map catalogue. The summary must not crash, allocate beyond a
// multiple of the input or hold more objectives than a mission does.

#include "File/FsFile.h"
#include "FuzzMemoryBound.h"
#include "Mission/Mission.h"
#include "MissionLoad/MissionSummary.h"

#include "MemoryIoFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzMemoryBound memory(size);
    const auto bytes = std::make_shared<std::string>(reinterpret_cast<const char*>(data), size);
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(bytes));
    SMissionSummary summary;
    const bool read = ReadMissionSummary(*file, summary, nullptr);
    file->Close();
    if (read && summary.m_Objectives.size() > CMission::kObjectiveLimit)
    {
        std::fprintf(stderr, "mission_summary_fuzz: more objectives than a mission holds\n");
        std::abort();
    }
    return 0;
}
