// A saved game laid over its campaign: what the writer made reads back whole, older versions restore what
// they hold, and what the campaign no longer has or a hostile file claims is skipped or refused.

#include "SavedGameDoubles.h"

#include "Campaign/CampaignLevel.h"
#include "Campaign/CampaignPath.h"
#include "Campaign/LevelMarkers.h"
#include "Trigger/TriggerSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace CampaignTesting;

namespace
{

// The second level with a path to the first, each level with one objective in its first slot.
void AddProgressParts(CCampaign& campaign)
{
    // The campaign must already hold its first level, as one from MakeNewCampaign() does, because
    // the path below is joined to GetLevel(0).
    SCampaignLevel& second = *campaign.CreateLevel();
    SCampaignPath& path = *campaign.CreatePath();
    path.Connect(0, campaign.GetLevel(0), 0);
    path.Connect(1, &second, 2);
    for (size_t i = 0; i < campaign.GetLevelCount(); ++i)
    {
        SCampaignLevel& level = *campaign.GetLevel(i);
        SCampaignLevelMission& slot = *level.AddMission();
        auto objective = std::make_unique<SObjective>();
        // The first slot and its first objective go into the id as 1, not 0. The level's own id is
        // part of it too, so the objectives of levels 1 and 2 get different ids.
        objective->m_Id = static_cast<int32_t>(SCampaignLevelMission::SummaryId(level.m_Id, 1, 1));
        slot.m_Objectives.push_back(std::move(objective));
    }
}

class SavedGameReaderTest : public ::testing::Test, protected SSavedGameFixture
{
protected:
    // Both the campaign that is saved and the one that reads the file are built here. A saved game
    // holds states and flags for parts named by id, not the parts themselves, so the two campaigns
    // need the same levels, path, objectives and trigger.
    std::unique_ptr<CCampaign> MakeProgressCampaign()
    {
        auto campaign = MakeNewCampaign();
        AddProgressParts(*campaign);
        return campaign;
    }

    // Every part of the progress changed from what a new campaign starts with.
    void MakeProgress(CCampaign& campaign)
    {
        SCampaignShop& shop = campaign.GetShop();
        shop.m_MaximumMoney = 9000;
        shop.m_InventorySize = 7;
        shop.m_SellFraction = 0.25f;
        shop.m_AllowTrade = false;
        // One of each pair is changed and the other left alone here and below (level 1 but not 0,
        // the engine but not the shield), so a state restored to the wrong entry shows up in the
        // test.
        campaign.GetLevel(1)->SetState(SCampaignLevel::kHidden);
        campaign.GetPath(0)->SetState(SCampaignPath::kEnabled);
        campaign.GetObjective(1)->m_Complete = true;
        campaign.GetObjective(0)->m_Secret = true;
        campaign.FindComponent(kEngine)->GetDesc().m_Available = false;
        campaign.GetTriggerSet()->GetTrigger(0)->m_Preserved = false;
        campaign.GetCursor().SetLevel(campaign.GetLevel(1));
        // The inventory order matters: entry 0 is the hull, entry 1 the engine and entry 2 the
        // shield. The saved record names fitted parts by these indexes.
        SCampaignPlayer& record = RecordHolding(campaign, KeyOf(1), {kTwoSocketHull, kEngine, kShield});
        record.m_Money = 4321;
        // The hull goes on before the shield, since the socket number in the next call refers to a
        // socket of the fitted hull. ASSERT macros return from the function they stand in, which
        // is why this helper returns void.
        ASSERT_TRUE(record.m_Ship->SetHull(static_cast<CHullComponent*>(record.m_Inventory[0].get())));
        // The shield takes the second socket, so socket 0 stays empty and the engine stays loose
        // in the inventory. The read must bring back an empty socket, a filled one and an unused
        // part.
        ASSERT_TRUE(record.m_Ship->InstallComponent(1, record.m_Inventory[2].get(), false));
    }
};

TEST_F(SavedGameReaderTest, WhatTheWriterMadeReadsBackWhole)
{
    m_Host = {.m_Name = "Orbit", .m_Difficulty = 4};
    auto saved = MakeProgressCampaign();
    MakeProgress(*saved);
    const std::string bytes = WrittenState(*saved);
    // The loading campaign starts with another name and difficulty, so "Orbit" and 4 can come from
    // nothing but the bytes.
    m_Host = {.m_Name = "Other", .m_Difficulty = 1};
    auto loaded = MakeProgressCampaign();
    ASSERT_TRUE(ReadStateBytes(*loaded, bytes));

    EXPECT_EQ(loaded->GetHostSettings().m_Name, "Orbit");
    EXPECT_EQ(loaded->GetHostSettings().m_Difficulty, 4);
    EXPECT_EQ(loaded->GetShop().m_MaximumMoney, 9000u);
    EXPECT_EQ(loaded->GetShop().m_InventorySize, 7u);
    EXPECT_EQ(loaded->GetShop().m_SellFraction, 0.25f);
    EXPECT_FALSE(loaded->GetShop().m_AllowTrade);
    EXPECT_EQ(loaded->GetLevel(1)->m_State, SCampaignLevel::kHidden);
    EXPECT_EQ(loaded->GetPath(0)->m_State, SCampaignPath::kEnabled);
    EXPECT_TRUE(loaded->GetObjective(1)->m_Complete);
    // Objective 0 was made secret but not complete, and objective 1 the reverse of that, which
    // shows that the two flags are restored apart from each other.
    EXPECT_FALSE(loaded->GetObjective(0)->m_Complete);
    EXPECT_TRUE(loaded->GetObjective(0)->m_Secret);
    EXPECT_FALSE(loaded->FindComponent(kEngine)->GetDesc().m_Available);
    EXPECT_TRUE(loaded->FindComponent(kShield)->GetDesc().m_Available);
    EXPECT_FALSE(loaded->GetTriggerSet()->GetTrigger(0)->m_Preserved);
    EXPECT_EQ(loaded->GetCursor().GetLevel(), loaded->GetLevel(1));

    // Counted before the lookup below, because FindOrCreatePlayerRecord() would add a missing
    // record and hide that none had been read.
    ASSERT_EQ(loaded->GetPlayerRecordCount(), 1u);
    SCampaignPlayer& record = loaded->FindOrCreatePlayerRecord(KeyOf(1));
    EXPECT_EQ(record.m_Money, 4321u);
    ASSERT_EQ(record.m_Inventory.size(), 3u);
    // The ship must point at the very objects in the restored inventory, not at equal copies, so
    // the pointers are compared.
    EXPECT_EQ(record.m_Ship->GetHull(), record.m_Inventory[0].get());
    EXPECT_EQ(record.m_Ship->GetSocketComponent(0), nullptr);
    EXPECT_EQ(record.m_Ship->GetSocketComponent(1), record.m_Inventory[2].get());
    EXPECT_TRUE(record.m_Inventory[2]->IsUsed());
    EXPECT_FALSE(record.m_Inventory[1]->IsUsed());
    EXPECT_EQ(record.m_Ship->GetPlayer(), nullptr) << "the reading player lets go of the ship";
    // Writing again also covers the values that no expectation above names: a field lost or
    // altered by the read would change the bytes.
    EXPECT_EQ(WrittenState(*loaded), bytes) << "and writes the same bytes again";
}

// The sections of a game over a campaign of two levels; the shop, the digest and the cursor level differ
// from the campaign's.
struct SVersionRow
{
    uint32_t version;
    bool shop;
    bool digest;
    bool cursor;
};

// The same content is cut down to what each version stores, and what a version lacks must stay as
// the campaign had it. The level state is in every row, so each read is also seen to get past the
// optional parts.
TEST_F(SavedGameReaderTest, EachVersionRestoresWhatItHolds)
{
    const SVersionRow rows[] = {
        {2, false, false, false},
        {3, true, false, false},
        {4, true, true, false},
        {5, true, true, true},
    };
    for (const SVersionRow& row : rows)
    {
        SCOPED_TRACE(row.version);
        SavedGameSections sections = SmallestSavedSections("Autumn");
        // Removes the 20 zero bytes of the digest from the end of the identity section. Versions 2
        // and 3 end that section after the difficulty; for 4 and 5 a digest of 0x5A bytes is put
        // back.
        sections[0].resize(sections[0].size() - 20);
        if (row.digest)
        {
            sections[0].append(20, '\x5A');
        }
        // Sets the first shop word, the maximum money, to 0x7B, which is 123. The length 4 is
        // passed because the literal contains zero bytes and would otherwise end after the first.
        // For version 2 SavedGameFile() leaves the whole section out.
        sections[1].replace(0, 4, std::string("\x7B\0\0\0", 4));
        sections[2].clear();
        if (row.cursor)
        {
            // The cursor is stored as a level id, so 2 is the second level, GetLevel(1). Below
            // version 5 the section starts directly with the player count.
            PutU32(sections[2], 2);
        }
        PutU32(sections[2], 0);
        sections[3].clear();
        // One level state: the count 1, then level id 1 and its new state.
        for (const uint32_t word : {1u, 1u, SCampaignLevel::kHidden})
        {
            PutU32(sections[3], word);
        }
        auto campaign = MakeProgressCampaign();
        ASSERT_TRUE(ReadStateBytes(*campaign, SavedGameFile(sections, row.version)));
        EXPECT_EQ(campaign->GetHostSettings().m_Name, "Autumn");
        EXPECT_EQ(campaign->GetLevel(0)->m_State, SCampaignLevel::kHidden);
        EXPECT_EQ(campaign->GetShop().m_MaximumMoney, row.shop ? 123u : 1000000u);
        // Index 19 is the last of the 20 digest bytes, so a digest read short would be noticed.
        // Versions without one leave it zero.
        EXPECT_EQ(campaign->GetSavedDigest()[19], row.digest ? 0x5A : 0);
        // Without a cursor word the cursor is expected on the first level, where the new campaign
        // has it.
        EXPECT_EQ(campaign->GetCursor().GetLevel(), campaign->GetLevel(row.cursor ? 1 : 0));
    }
}

TEST_F(SavedGameReaderTest, OtherHeadersAreRefusedBeforeAnythingIsRestored)
{
    // The file is called "Autumn" while the campaign is called "MyGame". The name is in the first
    // section to be restored, so a name still unchanged after the refusal shows that no section
    // was applied.
    const std::string good = SavedGameFile(SmallestSavedSections("Autumn"));
    // Versions 2 to 5 are accepted, so 1 and 6 are the nearest values outside. The first three
    // words take 12 bytes and the table of eight offsets ends at byte 44, so cuts at 11 and 40 end
    // inside each of them.
    const struct
    {
        const char* name;
        std::string bytes;
    } rows[] = {
        {"version 1", SavedGameFile(SmallestSavedSections("Autumn"), 1)},
        {"version 6", SavedGameFile(SmallestSavedSections("Autumn"), 6)},
        {"version 0", SavedGameFile(SmallestSavedSections("Autumn"), 0)},
        {"a second word of 1", SavedGameFile(SmallestSavedSections("Autumn"), 5, 1)},
        {"a campaign file", "XC01" + good.substr(4)},
        {"shorter than the first three words", good.substr(0, 11)},
        {"a table cut short", good.substr(0, 40)},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        auto campaign = MakeCampaign();
        EXPECT_FALSE(ReadStateBytes(*campaign, row.bytes));
        EXPECT_EQ(campaign->GetHostSettings().m_Name, "MyGame");
    }
}

TEST_F(SavedGameReaderTest, AnUnknownInventoryIdIsDroppedAndTheIndexesStillNameTheirEntries)
{
    auto campaign = MakeProgressCampaign();
    // 99 is no definition; the hull is entry 1, the engine entry 2 in the second socket.
    const std::string bytes = GameWithPlayer(KeyOf(3), {50, 3, 99, 1, 10, 1, 20, 0, 1, 0xFFFFFFFF, 2});
    // Set up before the read, so that the message about the dropped component is caught.
    CEchoedLog log;
    ASSERT_TRUE(ReadStateBytes(*campaign, bytes));
    EXPECT_TRUE(log.Contains("component 99 is not defined"));
    SCampaignPlayer& read = campaign->FindOrCreatePlayerRecord(KeyOf(3));
    // Entry 0 of the file, id 99, is gone, so the hull moves from index 1 to 0 and the engine from
    // 2 to 1. The hull word 1 and socket word 2 still count the file's entries, and the reader has
    // to translate them. Used directly, 1 would name the engine and 2 would lie past the end.
    ASSERT_EQ(read.m_Inventory.size(), 2u);
    EXPECT_EQ(read.m_Ship->GetHull(), read.m_Inventory[0].get());
    EXPECT_EQ(read.m_Inventory[0]->GetDesc().m_Id, kTwoSocketHull);
    EXPECT_EQ(read.m_Ship->GetSocketComponent(0), nullptr);
    EXPECT_EQ(read.m_Ship->GetSocketComponent(1), read.m_Inventory[1].get());
    EXPECT_EQ(read.m_Money, 50u);
}

TEST_F(SavedGameReaderTest, ASpentRecordRetiresItsTriggerAndUnknownIdsAreSkipped)
{
    auto campaign = MakeProgressCampaign();
    CTriggerSet& set = *campaign->GetTriggerSet();
    CTrigger* const music = set.GetTrigger(0);
    // Makes sure the trigger is active beforehand, so that the inactive state below is the work of
    // the read.
    ASSERT_TRUE(set.IsActive(music));
    SavedGameSections sections = SmallestSavedSections();
    // Where the trigger section starts: the header, then identity, shop, players and the four
    // empty lists before it, 127 in all. Offsets in a list count from the start of the file, so
    // IndexedWords() puts the first of the three records at 127 + 4 + 12 = 143. A change to the
    // size of an earlier section must be carried into this sum.
    const uint32_t triggers = 44 + 31 + 28 + 8 + 4 + 4 + 4 + 4;
    sections[7] = IndexedWords(
        {{77, 0, 0, 1}, {0xFFFFFFFF, 0, 0, 1}, {static_cast<uint32_t>(music->m_Id), 1, 1, 1}}, triggers);
    ASSERT_TRUE(ReadStateBytes(*campaign, SavedGameFile(sections)));
    EXPECT_TRUE(music->m_Spent);
    EXPECT_FALSE(set.IsActive(music));
    // The two records with unknown ids must not have added triggers to the set.
    EXPECT_EQ(set.GetTriggerCount(), 1u);
}

TEST_F(SavedGameReaderTest, ObjectivesOfLevels256ApartKeepTheirOwnFlags)
{
    // Starts from a campaign without New(), which has no levels yet, so the inserted levels 1 and
    // 257 supply both objectives.
    const auto build = [this]
    {
        auto campaign = MakeCampaign();
        for (const uint32_t id : {1u, 257u})
        {
            SCampaignLevel& level = *campaign->InsertLevel(std::make_unique<SCampaignLevel>(id, nullptr));
            auto objective = std::make_unique<SObjective>();
            // The ids of levels 1 and 257 come out equal, as the assertion below confirms. An
            // objective can therefore not be found by id alone, and its place in the walk over the
            // levels has to decide.
            objective->m_Id = static_cast<int32_t>(SCampaignLevelMission::SummaryId(id, 1, 3));
            level.AddMission()->m_Objectives.push_back(std::move(objective));
        }
        return campaign;
    };
    auto saved = build();
    ASSERT_EQ(saved->GetObjective(0)->m_Id, saved->GetObjective(1)->m_Id) << "the ids collide";
    // Just the second of the two is marked; a lookup by id that stops at the first match would
    // complete objective 0 instead.
    saved->GetObjective(1)->m_Complete = true;
    auto loaded = build();
    ASSERT_TRUE(ReadStateBytes(*loaded, WrittenState(*saved)));
    EXPECT_FALSE(loaded->GetObjective(0)->m_Complete);
    EXPECT_TRUE(loaded->GetObjective(1)->m_Complete);
}

// One identity or shop value, and what the campaign keeps.
TEST_F(SavedGameReaderTest, OutOfRangeValuesKeepOrClampTheCampaigns)
{
    // A bad value does not fail the read. A difficulty outside 1 to 5 or an unusable name leaves
    // the campaign's own value, 2 or "MyGame", and the sell fraction is brought into 0 to 1. The
    // name and the difficulty are judged apart: "a/b" is rejected while the 3 beside it is taken.
    const struct
    {
        const char* name;
        std::string gameName;
        uint32_t difficulty;
        float sellFraction;
        std::string expectedName;
        int32_t expectedDifficulty;
        float expectedFraction;
    } rows[] = {
        {"in range", "Autumn", 5, 0.75f, "Autumn", 5, 0.75f},
        {"difficulty 0", "Autumn", 0, 0.5f, "Autumn", 2, 0.5f},
        {"difficulty 6", "Autumn", 6, 0.5f, "Autumn", 2, 0.5f},
        {"a path for a name", "../Profiles/x", 3, 0.5f, "MyGame", 3, 0.5f},
        {"a separator in the name", "a/b", 3, 0.5f, "MyGame", 3, 0.5f},
        {"an empty name", "", 3, 0.5f, "MyGame", 3, 0.5f},
        {"a fraction above 1", "Autumn", 2, 1.5f, "Autumn", 2, 1.0f},
        {"a negative fraction", "Autumn", 2, -0.5f, "Autumn", 2, 0.0f},
        {"a fraction that is no number", "Autumn", 2, std::numeric_limits<float>::quiet_NaN(), "Autumn", 2,
         0.0f},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        SavedGameSections sections = SmallestSavedSections(row.gameName);
        // The difficulty follows the name and its closing zero, so for "Autumn" it is at byte 7.
        // Words are little-endian, and the values used here fit in the lowest byte, so the other
        // three are zero.
        sections[0].replace(row.gameName.size() + 1, 4,
                            std::string(1, static_cast<char>(row.difficulty)) + std::string(3, '\0'));
        std::string shop;
        PutU32(shop, 1000000);
        PutU32(shop, 50);
        PutF32(shop, row.sellFraction);
        // The three words built above replace the first 12 bytes; the four flags behind them are
        // kept.
        sections[1] = shop + sections[1].substr(12);
        auto campaign = MakeCampaign();
        ASSERT_TRUE(ReadStateBytes(*campaign, SavedGameFile(sections)));
        EXPECT_EQ(campaign->GetHostSettings().m_Name, row.expectedName);
        EXPECT_EQ(campaign->GetHostSettings().m_Difficulty, row.expectedDifficulty);
        // Not a number fails every comparison and would pass unchanged through a plain clamp. The
        // row expecting 0 demands that it is caught, and an equality test could never match it
        // otherwise.
        EXPECT_EQ(campaign->GetShop().m_SellFraction, row.expectedFraction);
    }
}

// A section of the smallest game replaced; each fails the read, and what came before stays restored.
TEST_F(SavedGameReaderTest, BadCountsAndRecordsFailTheRead)
{
    const auto words = [](std::initializer_list<uint32_t> list)
    {
        std::string bytes;
        for (const uint32_t word : list)
        {
            PutU32(bytes, word);
        }
        return bytes;
    };
    // The counts fail in two ways: beyond the fixed limit, as with 10001 players, or within it but
    // more than the remaining bytes can hold, as with 1000. An offset of 0x7FFFFFFF points far
    // past the end of the file. The 300 letters have no closing zero of their own, and the next
    // zero byte lies in the shop section behind them.
    const struct
    {
        const char* name;
        size_t slot;
        std::string section;
    } rows[] = {
        {"a name without its end", 0, std::string(300, 'a')},
        {"more players than bytes", 2, words({0, 1000})},
        {"10001 players", 2, words({0, 10001})},
        {"a player record past the end", 2, words({0, 1, 0x7FFFFFFF})},
        {"10001 level states", 3, words({10001})},
        {"more level states than bytes", 3, words({5, 1, 1})},
        {"20001 path states", 4, words({20001})},
        {"more objectives than bytes", 5, words({1000})},
        {"an objective past the end", 5, words({1, 0x7FFFFFFF})},
        {"more components than bytes", 6, words({3, 0})},
        {"10001 triggers", 7, words({10001})},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        SavedGameSections sections = SmallestSavedSections("Autumn");
        // SavedGameFile() works out the offset table from the new sizes, so the other sections are
        // still found and the replaced one is the sole cause of the failure.
        sections[row.slot] = row.section;
        auto campaign = MakeProgressCampaign();
        EXPECT_FALSE(ReadStateBytes(*campaign, SavedGameFile(sections)));
        // Sections are applied as they are read, with no rollback. The identity comes first, so
        // its name has already been taken over when a later section fails, and it stays "MyGame"
        // if the identity itself is bad.
        EXPECT_EQ(campaign->GetHostSettings().m_Name, row.slot == 0 ? "MyGame" : "Autumn");
    }
}

TEST_F(SavedGameReaderTest, APlayerRecordBeyondTheLimitsFails)
{
    // The words follow the key: money, entry count, two words for each entry, the hull index and
    // one word for each socket of that hull. In the last row the count is 1, the entry is (10, 0)
    // and the hull index 0, a hull of two sockets, but a single socket word follows.
    const struct
    {
        const char* name;
        std::vector<uint32_t> words;
    } rows[] = {
        {"4097 inventory entries", {0, 4097}},
        {"more entries than bytes", {0, 40}},
        {"no hull word", {0, 0}},
        {"sockets cut short", {0, 1, 10, 0, 0, 5}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        auto campaign = MakeProgressCampaign();
        // GameWithPlayer() puts the record at the very end of the file, so a word left out is
        // really missing and not taken from a section behind it.
        EXPECT_FALSE(ReadStateBytes(*campaign, GameWithPlayer(KeyOf(1), row.words)));
    }
}

// A record whose hull index names no hull of its inventory: the record ends there and no hull is fitted,
// though the record made for the profile starts with one.
TEST_F(SavedGameReaderTest, AHullIndexThatNamesNoHullFitsNone)
{
    const struct
    {
        const char* name;
        uint32_t hull;
    } rows[] = {
        {"none", 0xFFFFFFFF}, {"the engine", 1}, {"beyond the inventory", 2}, {"beyond int", 0x80000000}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        auto campaign = MakeProgressCampaign();
        // Creates the record before the read and checks that it starts with a hull. A missing hull
        // afterwards then means that the read took it off.
        ASSERT_NE(campaign->FindOrCreatePlayerRecord(KeyOf(5)).m_Ship->GetHull(), nullptr) << "the start";
        // Money 10, then the hull as entry 0 and the engine as entry 1, then the hull index under
        // test. No socket words follow, and the read must still succeed: without a hull there are
        // no sockets to read.
        ASSERT_TRUE(ReadStateBytes(*campaign, GameWithPlayer(KeyOf(5), {10, 2, 10, 1, 20, 1, row.hull})));
        const SCampaignPlayer& read = campaign->FindOrCreatePlayerRecord(KeyOf(5));
        EXPECT_EQ(read.m_Ship->GetHull(), nullptr);
        EXPECT_EQ(read.m_Inventory.size(), 2u);
        // The file's record was laid over the one made above for the same key, not added beside
        // it.
        EXPECT_EQ(campaign->GetPlayerRecordCount(), 1u);
    }
}

} // namespace
