// Saving a campaign through its catalogue entry and loading it back, and the entry that does not open.

#include "Campaign/CampaignEntry.h"

#include "CampaignBytes.h"
#include "CampaignDoubles.h"

#include <gtest/gtest.h>

using namespace CampaignTesting;

namespace
{

// A catalogue entry over bytes in memory; it opens only while open is set.
class CMemoryCampaignEntry final : public ICampaignEntry
{
public:
    const std::string& GetName() const override { return m_Name; }
    const std::string& GetAuthor() const override { return m_Name; }
    const std::string& GetDescription() const override { return m_Name; }
    const std::string& GetFileName() const override { return m_Name; }
    std::string GetPackPath() const override { return "Campaigns/Memory.game"; }
    Corvath::FsFile* Open(bool, bool) override
    {
        if (!m_Opens || m_File != nullptr)
        {
            return nullptr;
        }
        m_File = new Corvath::FsFile(MemoryIoFile::Create(m_Bytes));
        return m_File;
    }
    void Close() override
    {
        if (m_File != nullptr)
        {
            m_File->Close();
        }
        m_File = nullptr;
    }
    void SetBuiltIn(bool) override {}
    void SetFolder(const std::string&) override {}

    bool m_Opens = true;
    std::shared_ptr<std::string> m_Bytes = std::make_shared<std::string>();

private:
    std::string m_Name = "Memory";
    Corvath::FsFile* m_File = nullptr;
};

class CampaignEntryFileTest : public ::testing::Test, protected SCampaignFixture
{
protected:
    CMemoryCampaignEntry m_Entry;
};

TEST_F(CampaignEntryFileTest, ASavedCampaignLoadsBack)
{
    auto saved = MakeCampaign();
    ASSERT_TRUE(saved->New());
    saved->SetName("Saved");
    saved->SetEntry(&m_Entry);
    ASSERT_TRUE(saved->Save());
    auto loaded = MakeCampaign();
    loaded->SetEntry(&m_Entry);
    ASSERT_TRUE(loaded->Load(false));
    EXPECT_EQ(loaded->GetName(), "Saved");
    EXPECT_EQ(loaded->GetLevelCount(), 1u);
}

TEST_F(CampaignEntryFileTest, AnEntryThatDoesNotOpenGivesANewCampaignOnlyWhenAllowed)
{
    m_Entry.m_Opens = false;
    auto campaign = MakeCampaign();
    campaign->SetEntry(&m_Entry);
    EXPECT_FALSE(campaign->Save());
    EXPECT_FALSE(campaign->Load(false));
    EXPECT_EQ(campaign->GetLevelCount(), 0u);
    ASSERT_TRUE(campaign->Load(true));
    EXPECT_EQ(campaign->GetName(), "Campaign");
    EXPECT_EQ(campaign->GetLevelCount(), 1u);
}

TEST_F(CampaignEntryFileTest, AFileThatDoesNotReadIsNotReplacedByANewCampaign)
{
    *m_Entry.m_Bytes = "XC01";
    auto campaign = MakeCampaign();
    campaign->SetEntry(&m_Entry);
    EXPECT_FALSE(campaign->Load(true));
    EXPECT_EQ(campaign->GetLevelCount(), 0u);
}

} // namespace
