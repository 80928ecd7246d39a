// A level's mission slots looked up in the campaign's catalogue entry as the file is read: the slot refers
// to the pack's mission and summarises its objectives under ids of the level and slot.

#include "Campaign/CampaignEntry.h"
#include "Campaign/CampaignLevelMission.h"
#include "Core/MissionEntry.h"

#include "CampaignDoubles.h"
#include "CampaignVersionBytes.h"

#include <gtest/gtest.h>

#include <map>

using namespace CampaignTesting;

namespace
{

class CListedMission final : public IMissionEntry
{
public:
    // The name is the same for every listed mission; the tests below tell missions apart by
    // address and by their objectives.
    std::string GetName() const override { return "Listed"; }
    size_t GetObjectiveCount() const override { return m_Objectives.size(); }
    const SObjective* GetObjective(const size_t index) const override
    {
        // An index at or past the end gives null instead of reading outside the vector. The
        // pointer leads into m_Objectives itself, so it holds only until that vector is resized or
        // replaced.
        return index < m_Objectives.size() ? &m_Objectives[index] : nullptr;
    }

    std::vector<SObjective> m_Objectives;
};

// A campaign pack's entry that lists missions by inner path; it opens no file.
class CListingCampaignEntry final : public ICampaignEntry
{
public:
    const std::string& GetName() const override { return m_Name; }
    const std::string& GetAuthor() const override { return m_Name; }
    const std::string& GetDescription() const override { return m_Name; }
    const std::string& GetFileName() const override { return m_Name; }
    std::string GetPackPath() const override { return "Campaigns/Listing.game"; }
    // The lookup goes through FindMission alone, so a null file here does not get in the way of
    // these tests.
    Corvath::FsFile* Open(bool, bool) override { return nullptr; }
    bool Close() override { return false; }
    bool Backup() override { return false; }
    const IMissionEntry* FindMission(const std::string& innerPath) const override
    {
        // A plain find keeps the method const and reports an unlisted path as null; operator[]
        // would insert an empty mission and make every path look listed. The address points into
        // the map's own node, so it stays good while other missions are added.
        const auto found = m_Missions.find(innerPath);
        return found != m_Missions.end() ? &found->second : nullptr;
    }
    void SetBuiltIn(bool) override {}
    void SetFolder(const std::string&) override {}

    std::map<std::string, CListedMission> m_Missions;

private:
    std::string m_Name = "Listing";
};

SObjective Objective(const int32_t id, const std::string& name, const bool active, const bool complete,
                     const bool secret)
{
    SObjective objective;
    objective.m_Id = id;
    objective.m_Name = name;
    objective.m_Description = name + " described";
    objective.m_Active = active;
    objective.m_Complete = complete;
    objective.m_Secret = secret;
    return objective;
}

class CampaignMissionLookupTest : public ::testing::Test, protected SCampaignFixture
{
protected:
    void SetUp() override
    {
        // The two objectives differ in all three flags, so a summary that mixed the objectives up
        // would show in the checks.
        m_Entry.m_Missions["/Missions/a.xmap"].m_Objectives = {Objective(3, "Reach", true, false, false),
                                                               Objective(9, "Hide", false, true, true)};
        m_Read->SetEntry(&m_Entry);
    }

    bool ReadLevels(const uint32_t version, const std::vector<std::string>& levels)
    {
        // Only section 3 is replaced; the rest stay as small as the version allows, so the outcome
        // hangs on the levels given.
        CampaignSections sections = SmallestSectionsOf(version);
        sections[3] = ListBytes(levels);
        return ReadCampaignBytes(*m_Read, CampaignFile(sections, version));
    }

    // Declared before m_Read, so it is destroyed after it: the campaign is given a bare pointer to
    // this entry and must not outlive it.
    CListingCampaignEntry m_Entry;
    std::unique_ptr<CCampaign> m_Read = MakeCampaign();
};

TEST_F(CampaignMissionLookupTest, ASlotRefersToThePacksMissionAndSummarisesItsObjectives)
{
    // Both versions are read into the same campaign, so the second pass also shows that a read
    // replaces the level 7 and the objectives left by the first.
    for (const uint32_t version : {1u, 12u})
    {
        SCOPED_TRACE(version);
        // The stored slot id has 5 in its high half although the level is 7. The ids expected
        // below are built from 7, and only the low half, slot 2, is taken from the file.
        ASSERT_TRUE(ReadLevels(version, {LevelBytesOf(version, 7, {{0x00050002, "/Missions/a.xmap"}})}));
        const SCampaignLevelMission& slot = *m_Read->FindLevel(7)->GetMission(0);
        EXPECT_EQ(slot.m_Mission, &m_Entry.m_Missions["/Missions/a.xmap"]);
        ASSERT_EQ(slot.m_Objectives.size(), 2u);
        const SObjective& reach = *slot.m_Objectives[0];
        // The level fills the top byte, the slot the next and the objective's own id the low half:
        // level 7, slot 2, objective 3 give 0x07020003.
        EXPECT_EQ(reach.m_Id, 0x07020003);
        EXPECT_EQ(reach.m_Name, "Reach");
        EXPECT_EQ(reach.m_Description, "Reach described");
        EXPECT_TRUE(reach.m_Active);
        const SObjective& hide = *slot.m_Objectives[1];
        EXPECT_EQ(hide.m_Id, 0x07020009);
        EXPECT_FALSE(hide.m_Active);
        EXPECT_TRUE(hide.m_Complete);
        EXPECT_TRUE(hide.m_Secret);
        // The campaign's search by id must return the very object the slot owns, not a copy of it.
        EXPECT_EQ(m_Read->FindObjective(0x07020009), slot.m_Objectives[1].get());
    }
}

TEST_F(CampaignMissionLookupTest, AMissionThePackDoesNotHoldLeavesTheSlotWithoutOne)
{
    const struct
    {
        const char* m_Name;
        const char* m_Path;
        bool m_Logged;
    } rows[] = {
        {"a mission not in the pack", "/Missions/gone.xmap", true},
        {"no mission", "", false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        // Each row gets its own log, since the second row expects the message the first row causes
        // to be absent.
        CEchoedLog log;
        ASSERT_TRUE(ReadLevels(12, {LevelBytesOf(12, 4, {{1, row.m_Path}})}));
        const SCampaignLevelMission& slot = *m_Read->FindLevel(4)->GetMission(0);
        EXPECT_EQ(slot.m_Mission, nullptr);
        EXPECT_TRUE(slot.m_Objectives.empty());
        EXPECT_EQ(slot.m_MissionPath, row.m_Path) << "kept for the next save";
        EXPECT_EQ(log.Contains("which the pack does not hold"), row.m_Logged);
    }
}

TEST_F(CampaignMissionLookupTest, WithoutAnEntryNoMissionIsLookedUp)
{
    // Takes back the entry given in SetUp. The path read next is one that entry lists, so a null
    // mission can only come from having no entry.
    m_Read->SetEntry(nullptr);
    ASSERT_TRUE(ReadLevels(12, {LevelBytesOf(12, 7, {{2, "/Missions/a.xmap"}})}));
    EXPECT_EQ(m_Read->FindLevel(7)->GetMission(0)->m_Mission, nullptr);
    EXPECT_EQ(m_Read->GetObjectiveCount(), 0);
}

} // namespace
