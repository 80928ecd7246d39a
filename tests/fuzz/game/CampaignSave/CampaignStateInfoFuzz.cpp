// Any bytes as a saved game's summary: a refused file must not crash or allocate beyond a multiple of its
// size, and an accepted one has a game name a stored string can hold.

#include "CampaignSave/CampaignStateInfo.h"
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
    SCampaignStateInfo info;
    const bool read = ReadCampaignStateInfo(*file, info);
    file->Close();
    if (read && info.m_GameName.size() > 255)
    {
        std::fprintf(stderr, "campaign_state_info_fuzz: a name longer than a stored string\n");
        std::abort();
    }
    return 0;
}
