// The contents of a new campaign, its settings and the fixed step of its triggers.

#include "Component/Component.h"
#include "Map/Map.h"
#include "Map/MapLayer.h"
#include "Trigger/Trigger.h"
#include "Trigger/TriggerCondition.h"
#include "Trigger/TriggerEffect.h"
#include "Trigger/TriggerSet.h"

#include "CampaignDoubles.h"

#include <gtest/gtest.h>

using namespace CampaignTesting;

namespace
{

// Makes a fresh campaign for each test, fills it through New and checks the contents and settings
// that result. The first tests only read the defaults: level, music trigger, map, starting
// components and shop. The later ones change the campaign through its setters or run Update, and
// check the limits it keeps. Definitions come from the shared fixture and the campaign works on
// its own copies, so tests change components through GetComponents and not through the fixture's
// list.
class CampaignNewTest : public ::testing::Test, protected SCampaignFixture
{
protected:
    // A fatal failure in SetUp makes googletest skip the test body, so the tests can take a filled
    // campaign for granted.
    void SetUp() override { ASSERT_TRUE(m_Campaign->New()); }

    std::unique_ptr<CCampaign> m_Campaign = MakeCampaign();
};

TEST_F(CampaignNewTest, ANewCampaignHasOneLevelToStartOn)
{
    EXPECT_EQ(m_Campaign->GetName(), "Campaign");
    EXPECT_EQ(m_Campaign->GetAuthor(), "Author");
    EXPECT_EQ(m_Campaign->GetDescription(), "Description");
    ASSERT_EQ(m_Campaign->GetLevelCount(), 1u);
    SCampaignLevel* const level = m_Campaign->GetLevel(0);
    EXPECT_EQ(level->m_Name, "Level 1");
    // The level at index 0 has id 1, so an index and an id must not be used for each other.
    EXPECT_EQ(level->m_Id, 1u);
    EXPECT_EQ(m_Campaign->GetStartLevel(), level);
    EXPECT_EQ(m_Campaign->GetCursor().GetLevel(), level);
    EXPECT_EQ(m_Campaign->GetPathCount(), 0u);
}

TEST_F(CampaignNewTest, ANewCampaignPlaysItsMusicByAPreservedTrigger)
{
    CTriggerSet& triggers = *m_Campaign->GetTriggerSet();
    // An index past the last trigger gives null, which proves that the music trigger is the only
    // one.
    ASSERT_EQ(triggers.GetTrigger(1), nullptr);
    const CTrigger* const music = triggers.GetTrigger(0);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->m_Name, "Music");
    EXPECT_TRUE(music->m_Preserved);
    ASSERT_EQ(music->GetConditionCount(), 1u);
    EXPECT_EQ(music->GetCondition(0).GetType(), 1u);
    ASSERT_EQ(music->GetEffectCount(), 1u);
    const IEffect& effect = music->GetEffect(0);
    EXPECT_EQ(effect.GetTypeId(), 104u);
    // Fatal, because the next lines read option 0 and there must be one.
    ASSERT_GT(effect.GetOptionCount(), 0u);
    EXPECT_TRUE(effect.GetOption(0).m_Set);
    EXPECT_EQ(effect.GetOption(0).m_Id, 0x10003e9u);
}

TEST_F(CampaignNewTest, ANewCampaignsMapHasBackdropOneAndOnePrimaryLayer)
{
    const CMap& map = *m_Campaign->GetMap();
    EXPECT_EQ(map.GetBackdropId(), 1);
    ASSERT_EQ(map.GetLayerCount(), 1u);
    const CMapLayer& layer = *map.GetLayer(0);
    EXPECT_EQ(layer.GetName(), "Layer 1");
    EXPECT_FLOAT_EQ(layer.GetValue(), 0.0f);
    EXPECT_TRUE(layer.IsPrimary());
}

TEST_F(CampaignNewTest, TheFirstOfEachStartingKindStartsInDefinitionOrder)
{
    // Fatal as well, since element 0 of both lists is read next. The address check then tells a
    // copy from a shared definition.
    ASSERT_EQ(m_Campaign->GetComponents().size(), m_Definitions.size()) << "every definition is copied";
    EXPECT_NE(m_Campaign->GetComponents()[0].get(), m_Definitions[0].get());
    std::vector<std::string> names;
    for (size_t index = 0; index < m_Campaign->GetStartingComponentCount(); ++index)
    {
        names.push_back(m_Campaign->GetStartingComponent(index)->GetDesc().m_Name);
    }
    // Comparing whole lists checks order and number together. The fixture has more definitions
    // than these five; a second one of a kind does not become a starting component.
    EXPECT_EQ(names, (std::vector<std::string>{"Engine A", "Hull A", "Shield A", "Battery A", "Turret A"}));
    // The starting list points at entries of the campaign's component list and does not hold
    // further copies.
    EXPECT_EQ(m_Campaign->GetStartingComponent(0), m_Campaign->GetComponents()[0].get())
        << "the campaign's copy";
}

TEST_F(CampaignNewTest, TheShopStartsWithItsDefaults)
{
    const SCampaignShop& shop = m_Campaign->GetShop();
    EXPECT_EQ(shop.m_StartingMoney, 500u);
    EXPECT_EQ(shop.m_MaximumMoney, 1000000u);
    EXPECT_FLOAT_EQ(shop.m_SellFraction, 0.5f);
    EXPECT_EQ(shop.m_InventorySize, 50u);
    EXPECT_TRUE(shop.m_AllowMove);
    // 31 is binary 11111: bits 0 to 4 are set, one for each difficulty, so all five are allowed.
    EXPECT_EQ(m_Campaign->GetDifficultyMask(), 31u);
}

TEST_F(CampaignNewTest, TheTriggersStepATenthOfASecondWhateverTheFrameTook)
{
    CTrigger& music = *m_Campaign->GetTriggerSet()->GetTrigger(0);
    ASSERT_TRUE(m_Campaign->Initialize());
    // One frame shorter than the trigger step, one equal to it and one longer.
    for (const double frame : {0.005, 0.1, 0.25})
    {
        SCOPED_TRACE(frame);
        // Set back on each pass so that one Update takes off exactly one step: 1.0 becomes 0.9 for
        // all three frames. A 0.25 s frame does not run extra steps to catch up, and a 0.005 s
        // frame still runs a full one, while the clock keeps the real frame time.
        music.m_NetworkWait = 1.0f;
        SetFrameTime(frame);
        m_Campaign->Update();
        EXPECT_NEAR(m_Campaign->GetClock().GetFrameDelta(), frame, 1e-9);
        EXPECT_NEAR(music.m_NetworkWait, 1.0f - CCampaign::kTriggerStep, 1e-6f);
    }
}

TEST_F(CampaignNewTest, DifficultyNamesOutsideTheFiveAreNull)
{
    struct SRow
    {
        int32_t m_Index;
        const char* m_Name;
    };
    // Covers both ends of the range 0 to 4 and the first index beyond each. The answer outside it
    // is the text "NULL", not a null pointer.
    const SRow rows[] = {{0, "Very Easy"}, {2, "Normal"}, {4, "Very Hard"}, {5, "NULL"}, {-1, "NULL"}};
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Index);
        EXPECT_EQ(m_Campaign->GetDifficultyName(row.m_Index), row.m_Name);
    }
    m_Campaign->SetDifficultyName(5, "Impossible");
    m_Campaign->SetDifficultyName(-1, "Impossible");
    EXPECT_EQ(m_Campaign->GetDifficultyName(5), "NULL") << "no name is kept outside 0-4";
    m_Campaign->SetDifficultyName(1, "Gentle");
    EXPECT_EQ(m_Campaign->GetDifficultyName(1), "Gentle");
    // Clears bit 1, so 31 - 2 = 29. Index 7 lies outside the five and leaves the mask as it is.
    m_Campaign->SetDifficultyAllowed(1, false);
    m_Campaign->SetDifficultyAllowed(7, false);
    EXPECT_EQ(m_Campaign->GetDifficultyMask(), 29u);
}

TEST_F(CampaignNewTest, StartingComponentsAreKeptInIdOrder)
{
    const ComponentList& components = m_Campaign->GetComponents();
    for (size_t index = 0; index < components.size(); ++index)
    {
        // Ids fall as the index rises: index 0 gets 100, index 2 gets 98 and index 5 gets 95. Id
        // order is thus the reverse of list order, and the two cannot be confused.
        components[index]->GetDesc().m_Id = static_cast<int32_t>(100 - index);
    }
    // Removes the first entry until none is left, because the remaining ones move down after each
    // removal.
    while (m_Campaign->GetStartingComponentCount() > 0)
    {
        m_Campaign->RemoveStartingComponent(m_Campaign->GetStartingComponent(0));
    }
    // Added as ids 98, 100, 95 and kept as 95, 98, 100, which puts components[5] first and
    // components[0] last.
    for (const size_t index : {2u, 0u, 5u})
    {
        m_Campaign->AddStartingComponent(components[index].get());
    }
    // A null component is ignored: the count stays at 3.
    m_Campaign->AddStartingComponent(nullptr);
    ASSERT_EQ(m_Campaign->GetStartingComponentCount(), 3u);
    EXPECT_EQ(m_Campaign->GetStartingComponent(0), components[5].get());
    EXPECT_EQ(m_Campaign->GetStartingComponent(2), components[0].get());
    EXPECT_EQ(m_Campaign->FindComponent(98), components[2].get());
    EXPECT_EQ(m_Campaign->FindComponent(7), nullptr);
}

} // namespace
