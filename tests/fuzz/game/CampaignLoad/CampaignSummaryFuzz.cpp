// Any bytes as a campaign file's summary: a refused file must not crash or allocate beyond a multiple of
// its size, and an accepted one holds no more missions than the file has bytes.

#include "CampaignLoad/CampaignSummary.h"
#include "File/FsFile.h"
#include "FuzzMemoryBound.h"

#include "MemoryIoFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzMemoryBound memory(size);
    auto bytes = std::make_shared<std::string>(reinterpret_cast<const char*>(data), size);
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(bytes));
    SCampaignInfo info;
    const bool read = ReadCampaignSummary(*file, info);
    file->Close();
    if (read && info.m_Missions.size() > size)
    {
        std::fprintf(stderr, "campaign_summary_fuzz: more missions than bytes\n");
        std::abort();
    }
    return 0;
}
