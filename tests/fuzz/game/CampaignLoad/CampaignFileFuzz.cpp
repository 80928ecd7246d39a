// Any bytes as a campaign file, of any version. A refused file must not crash or allocate beyond a multiple
// of its size; an accepted one must keep the campaign within its limits, and the campaign must write a file
// that reads back and writes the same bytes again. Objects of set slot 1 are made, so that their records
// are placed.

#include "Campaign/Campaign.h"
#include "Campaign/CampaignLevel.h"
#include "Core/ObjectFactory.h"
#include "File/FsFile.h"
#include "FuzzMemoryBound.h"

#include "MemoryIoFile.h"
#include "TestGame.h"
#include "TestMatterObject.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{

class CSlotOneObjects final : public IObjectFactory
{
public:
    IGameObject* CreateObject(const uint32_t definitionId) override
    {
        if ((definitionId >> 24) != 1)
        {
            return nullptr;
        }
        auto* const object = new CTestMatterObject();
        object->SetDefinitionId(definitionId);
        return object;
    }
};

void Fail(const char* what)
{
    std::fprintf(stderr, "campaign_file_fuzz: %s\n", what);
    std::abort();
}

bool ReadInto(CCampaign& campaign, const std::string& bytes)
{
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(std::make_shared<std::string>(bytes)));
    const bool read = campaign.ReadFrom(*file);
    file->Close();
    return read;
}

std::string Written(CCampaign& campaign)
{
    auto bytes = std::make_shared<std::string>();
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(bytes));
    const bool written = campaign.WriteTo(*file);
    if (!file->Close() || !written)
    {
        Fail("a campaign could not be written to memory");
    }
    return *bytes;
}

void CheckLimits(CCampaign& campaign)
{
    if (campaign.GetLevelCount() > CCampaign::kLevelLimit || campaign.GetPathCount() > CCampaign::kPathLimit)
    {
        Fail("more levels or paths than a campaign holds");
    }
    for (size_t i = 0; i < campaign.GetLevelCount(); ++i)
    {
        if (campaign.GetLevel(i)->GetMissionCount() > SCampaignLevel::kMissionLimit)
        {
            Fail("a level with more mission slots than it holds");
        }
    }
    const float fraction = campaign.GetShop().m_SellFraction;
    if (std::isnan(fraction) || fraction < 0.0f || fraction > 1.0f)
    {
        Fail("a sell fraction outside a share was kept");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GameTesting::SGameFixture game;
    CSlotOneObjects objects;
    CCampaign campaign(game.Setup(), SCampaignServices{});
    campaign.SetObjectFactory(&objects);
    const FuzzMemoryBound memory(size);
    if (!ReadInto(campaign, std::string(reinterpret_cast<const char*>(data), size)))
    {
        return 0;
    }
    CheckLimits(campaign);
    const std::string written = Written(campaign);
    CCampaign copy(game.Setup(), SCampaignServices{});
    copy.SetObjectFactory(&objects);
    if (!ReadInto(copy, written))
    {
        Fail("the campaign's own file was refused");
    }
    if (Written(copy) != written)
    {
        Fail("the file did not read back the same");
    }
    return 0;
}
