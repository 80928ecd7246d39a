// Saving a campaign through its catalogue entry and loading it back, and the entry that does not open.

#include "Campaign/CampaignEntry.h"

#include "CampaignBytes.h"
#include "CampaignDoubles.h"

#include <gtest/gtest.h>

using namespace CampaignTesting;

namespace
{

// A catalogue entry over bytes in memory; it opens only while open is set. A writable file is a new one,
// holding at most capacity bytes, that takes the old one's place when it is closed whole.
class CMemoryCampaignEntry final : public ICampaignEntry
{
public:
    const std::string& GetName() const override { return m_Name; }
    const std::string& GetAuthor() const override { return m_Name; }
    const std::string& GetDescription() const override { return m_Name; }
    const std::string& GetFileName() const override { return m_Name; }
    std::string GetPackPath() const override { return "Campaigns/Memory.game"; }
    // One file can be open at a time; a second call before Close gives null. Reading shares
    // m_Bytes, while writing starts an empty buffer and leaves m_Bytes as it was until Close.
    Corvath::FsFile* Open(bool, const bool writable) override
    {
        if (!m_Opens || m_File != nullptr)
        {
            return nullptr;
        }
        m_Writing = writable ? std::make_shared<std::string>() : nullptr;
        MemoryFileOptions options;
        options.capacity = writable ? m_Capacity : std::string::npos;
        m_File = new Corvath::FsFile(MemoryIoFile::Create(writable ? m_Writing : m_Bytes, options));
        return m_File;
    }
    // The new bytes replace the old ones only if the file itself closes successfully. After a
    // failed write the buffer is dropped and the old content stays. With no file open the result
    // is false.
    bool Close() override
    {
        const bool closed = m_File != nullptr && m_File->Close();
        m_File = nullptr;
        if (closed && m_Writing != nullptr)
        {
            m_Bytes = m_Writing;
        }
        m_Writing = nullptr;
        return closed;
    }
    bool Backup() override
    {
        // Records whether a file was open at this moment, which lets a test check that the backup
        // is taken before the save opens its file.
        m_BackedUpWhileOpen = m_File != nullptr;
        m_Backup = *m_Bytes;
        return m_BackupWorks;
    }
    const IMissionEntry* FindMission(const std::string&) const override { return nullptr; }
    void SetBuiltIn(bool) override {}
    void SetFolder(const std::string&) override {}

    bool m_Opens = true;
    bool m_BackupWorks = true;
    size_t m_Capacity = std::string::npos;
    std::shared_ptr<std::string> m_Bytes = std::make_shared<std::string>();
    std::string m_Backup;
    bool m_BackedUpWhileOpen = false;

private:
    std::string m_Name = "Memory";
    Corvath::FsFile* m_File = nullptr;
    // Null while reading and while closed, which is how Close knows whether there is anything to
    // take over.
    std::shared_ptr<std::string> m_Writing;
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
    // A separate campaign over the same entry, so the name and the level can only come from the
    // saved bytes.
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
    // A refused load leaves the campaign without levels. With true the same entry gives a default
    // campaign instead, named "Campaign" and with one level.
    EXPECT_FALSE(campaign->Load(false));
    EXPECT_EQ(campaign->GetLevelCount(), 0u);
    ASSERT_TRUE(campaign->Load(true));
    EXPECT_EQ(campaign->GetName(), "Campaign");
    EXPECT_EQ(campaign->GetLevelCount(), 1u);
}

// The entry opens here, but its four bytes are no complete campaign. Load(true) falls back to a
// new campaign only when the entry does not open, so this load fails and nothing is created.
TEST_F(CampaignEntryFileTest, AFileThatDoesNotReadIsNotReplacedByANewCampaign)
{
    *m_Entry.m_Bytes = "XC01";
    auto campaign = MakeCampaign();
    campaign->SetEntry(&m_Entry);
    EXPECT_FALSE(campaign->Load(true));
    EXPECT_EQ(campaign->GetLevelCount(), 0u);
}

class CampaignEntrySaveTest : public CampaignEntryFileTest
{
protected:
    // Leaves the entry holding the campaign as "First" and the campaign in memory renamed with one
    // more level, not yet saved. Each test then makes the second save and compares the result with
    // m_First.
    void SetUp() override
    {
        m_Saved->SetEntry(&m_Entry);
        ASSERT_TRUE(m_Saved->New());
        m_Saved->SetName("First");
        ASSERT_TRUE(m_Saved->Save());
        m_First = *m_Entry.m_Bytes;
        m_Saved->SetName("Second");
        m_Saved->CreateLevel();
    }

    // Reads the bytes into a fresh campaign, leaving m_Saved alone. Bytes that do not read give a
    // text no campaign here is called, so the comparison fails with a clear message.
    std::string NameIn(const std::string& bytes)
    {
        auto campaign = MakeCampaign();
        return ReadCampaignBytes(*campaign, bytes) ? campaign->GetName() : "(does not read)";
    }

    // Created after the base classes, so the fixture is ready for MakeCampaign, and destroyed
    // before them, while m_Entry still exists.
    std::unique_ptr<CCampaign> m_Saved = MakeCampaign();
    std::string m_First;
};

TEST_F(CampaignEntrySaveTest, SavingOverAFileKeepsTheOldOneAsItsBackup)
{
    ASSERT_TRUE(m_Saved->Save());
    EXPECT_FALSE(m_Entry.m_BackedUpWhileOpen) << "the copy is of the old file, before the new one opens";
    EXPECT_EQ(m_Entry.m_Backup, m_First);
    EXPECT_EQ(NameIn(*m_Entry.m_Bytes), "Second");
}

TEST_F(CampaignEntrySaveTest, AFailedSaveIsReportedAndLeavesTheOldFile)
{
    // Set after the first save, which had no limit. The campaign needs more than 100 bytes, so
    // this write is cut short, Close does not take the new buffer over, and the entry still reads
    // as "First".
    m_Entry.m_Capacity = 100;
    CEchoedLog log;
    EXPECT_FALSE(m_Saved->Save());
    EXPECT_TRUE(log.Contains("could not be written whole"));
    EXPECT_EQ(*m_Entry.m_Bytes, m_First);
    EXPECT_EQ(NameIn(*m_Entry.m_Bytes), "First");
}

// The backup comes first and its failure ends the save, so the old bytes are never put at risk
// without a copy.
TEST_F(CampaignEntrySaveTest, ABackupThatFailsIsLoggedAndNothingIsWritten)
{
    m_Entry.m_BackupWorks = false;
    CEchoedLog log;
    EXPECT_FALSE(m_Saved->Save());
    EXPECT_TRUE(log.Contains("could not be backed up"));
    EXPECT_EQ(*m_Entry.m_Bytes, m_First);
}

} // namespace
