// The campaign's own effects (level state, path state, component in the shop) and the texts of the options
// that name the campaign's paths, levels, components and mission slots.

#include "Campaign/LevelMarkers.h"
#include "Trigger/EffectCatalog.h"
#include "Trigger/GameTriggerOptionNames.h"
#include "Trigger/TriggerEffect.h"

#include "CampaignDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace CampaignTesting;

namespace
{

constexpr uint32_t kLevelStateEffect = 27;
constexpr uint32_t kPathStateEffect = 2;
constexpr uint32_t kComponentAvailableEffect = 19;

// Builds an option as if it had been chosen in an editor: the kind says in which of the campaign's
// lists the id is looked up, so the same number can mean a path or a level.
CTriggerOption SetOption(const uint32_t kind, const uint32_t id)
{
    CTriggerOption option(kind);
    option.m_Set = true;
    option.m_Id = id;
    return option;
}

class CampaignTriggerEffectsTest : public ::testing::Test, protected SCampaignFixture
{
protected:
    // The first level is the one that New makes; the second level and the path are added to it.
    // The curve is built here with its end at (10, 0), which the path test relies on when it moves
    // the level afterwards.
    CampaignTriggerEffectsTest()
        : m_Campaign(NewCampaign()), m_First(*m_Campaign->GetLevel(0)), m_Second(*m_Campaign->CreateLevel()),
          m_Path(*m_Campaign->CreatePath())
    {
        m_First.m_Name = "Level 1";
        m_Second.m_Name = "Harbour";
        m_Second.SetPosition(10.0f, 0.0f);
        m_Path.m_Name = "Coast Road";
        m_Path.Connect(0, &m_First, CCampaign::kEast);
        m_Path.Connect(1, &m_Second, CCampaign::kWest);
        m_Path.Rebuild(0.0);
        // Drops what the setup journalled, so that a shop refresh found later comes from an
        // effect.
        m_Journal.clear();
    }

    // A new campaign whose definitions have the ids 10, 11, ...
    std::unique_ptr<CCampaign> NewCampaign()
    {
        // The ids are given before the campaign is made, so that it can find components by them.
        // Index 2 becomes id 12 and index 6 becomes id 16.
        for (size_t index = 0; index < m_Definitions.size(); ++index)
        {
            m_Definitions[index]->GetDesc().m_Id = static_cast<int32_t>(10 + index);
        }
        auto campaign = MakeCampaign();
        campaign->New();
        // The test for a component changed before the hub exists makes its own campaign and leaves
        // this call out.
        campaign->Initialize();
        return campaign;
    }

    // A campaign effect of the id whose first option names the id, prepared as play starts.
    std::unique_ptr<IEffect> Effect(const uint32_t typeId, const uint32_t kind, const uint32_t id)
    {
        // Only option 0, the target, is filled here. The caller sets option 1, the new state,
        // through the member that fits the effect: m_Level, m_Path or m_Switch.
        std::unique_ptr<IEffect> effect(CreateEffect(typeId, m_Campaign.get()));
        effect->GetOption(0) = SetOption(kind, id);
        return effect;
    }

    // Prepare comes here and not in Effect, because the caller fills option 1 in between. The
    // effects are executed without a context, as they find their target through the campaign they
    // were created with.
    static void Run(IEffect& effect)
    {
        effect.Prepare();
        effect.Execute(nullptr);
    }

    bool ShopsRefreshed() const
    {
        return std::find(m_Journal.begin(), m_Journal.end(), "hub refresh shops") != m_Journal.end();
    }

    // Must stay declared before the three references. Members are initialised in the order of
    // their declaration, and the references are taken from this campaign.
    std::unique_ptr<CCampaign> m_Campaign;
    SCampaignLevel& m_First;
    SCampaignLevel& m_Second;
    SCampaignPath& m_Path;
};

TEST_F(CampaignTriggerEffectsTest, LevelStateSwitchesTheNodeMarkers)
{
    ASSERT_NE(m_Second.m_Markers, nullptr);
    struct SRow
    {
        const char* m_Name;
        int32_t m_State;
        bool m_On;
    };
    // The rows run one after another on the same level, which starts visible. Each row is
    // therefore a real change, and the last shows that the markers go off again after having been
    // on.
    const SRow rows[] = {{"Hidden", 0, false}, {"Visible", 1, true}, {"Hidden again", 0, false}};
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        const auto effect = Effect(kLevelStateEffect, kOptionLevel, m_Second.m_Id);
        effect->GetOption(1).m_Level = row.m_State;
        Run(*effect);
        EXPECT_EQ(m_Second.m_State, static_cast<uint32_t>(row.m_State));
        EXPECT_EQ(m_Second.m_Markers->IsOn(), row.m_On);
    }
    // The first level was never named in an option, so it must still have its starting state.
    EXPECT_EQ(m_First.m_State, SCampaignLevel::kVisible) << "only the named level";
}

TEST_F(CampaignTriggerEffectsTest, PathStateRebuildsTheCurveAndColour)
{
    // The level moved since the curve was built; the new state brings the curve's end to it.
    m_Second.SetPosition(10.0f, 6.0f);
    struct SRow
    {
        const char* m_Name;
        int32_t m_State;
        uint32_t m_Colour;
    };
    // The path starts disabled, so the first row already changes it. Hidden has no colour of its
    // own and takes kOtherColour.
    const SRow rows[] = {{"Enabled", 2, SCampaignPath::kEnabledColour},
                         {"Disabled", 1, SCampaignPath::kDisabledColour},
                         {"Hidden", 0, SCampaignPath::kOtherColour}};
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        const auto effect = Effect(kPathStateEffect, kOptionPath, m_Path.m_Id);
        effect->GetOption(1).m_Path = row.m_State;
        Run(*effect);
        EXPECT_EQ(m_Path.m_State, static_cast<uint32_t>(row.m_State));
        EXPECT_EQ(m_Path.m_LineColour, row.m_Colour);
        // Parameter 1 is the end joined to the second level. The constructor built it at (10, 0),
        // so y = 6 shows that setting the state also rebuilt the curve. The level does not move
        // between rows, so the first row is the one that proves it.
        const Corvath::SSplinePoint end = m_Path.m_Line.GetPoint(1.0f);
        EXPECT_NEAR(end.m_X, 10.0f, 1e-4f);
        EXPECT_NEAR(end.m_Y, 6.0f, 1e-4f);
    }
}

TEST_F(CampaignTriggerEffectsTest, ComponentAvailabilityShowsInOpenShopsAtOnce)
{
    CComponent& shield = *m_Campaign->GetComponents()[2];
    const auto id = static_cast<uint32_t>(shield.GetDesc().m_Id);
    // FindComponent goes by id, so if two definitions shared one, the effect could change another
    // component than the one checked below.
    ASSERT_EQ(m_Campaign->FindComponent(id), &shield) << "definitions with distinct ids";
    // Components start out available, so false comes first to make both rows a change.
    for (const bool available : {false, true})
    {
        SCOPED_TRACE(available);
        // Cleared for each row, or the refresh from the first row would also satisfy the second.
        m_Journal.clear();
        const auto effect = Effect(kComponentAvailableEffect, kOptionComponent, id);
        effect->GetOption(1).m_Switch = available;
        Run(*effect);
        EXPECT_EQ(shield.GetDesc().m_Available, available);
        EXPECT_TRUE(ShopsRefreshed());
    }
}

// Each new value differs from the present one: 0 against a visible level, 2 against a disabled
// path, false against available components. An effect that fell back to some other target would
// show up in the checks.
TEST_F(CampaignTriggerEffectsTest, UnknownIdsChangeNothing)
{
    const auto level = Effect(kLevelStateEffect, kOptionLevel, 77);
    level->GetOption(1).m_Level = 0;
    const auto path = Effect(kPathStateEffect, kOptionPath, 77);
    path->GetOption(1).m_Path = 2;
    const auto component = Effect(kComponentAvailableEffect, kOptionComponent, 7777);
    component->GetOption(1).m_Switch = false;
    const bool markersOn = m_Second.m_Markers->IsOn();
    for (IEffect* const effect : {level.get(), path.get(), component.get()})
    {
        Run(*effect);
    }
    EXPECT_EQ(m_First.m_State, SCampaignLevel::kVisible);
    EXPECT_EQ(m_Second.m_State, SCampaignLevel::kVisible);
    EXPECT_EQ(m_Second.m_Markers->IsOn(), markersOn);
    EXPECT_EQ(m_Path.m_State, SCampaignPath::kDisabled);
    EXPECT_TRUE(std::all_of(m_Campaign->GetComponents().begin(), m_Campaign->GetComponents().end(),
                            [](const auto& definition) { return definition->GetDesc().m_Available; }));
    // The shops are refreshed only for a component that was found, not whenever the effect runs.
    EXPECT_FALSE(ShopsRefreshed());
}

TEST_F(CampaignTriggerEffectsTest, AComponentMadeAvailableBeforeTheHubExistsIsStillOffered)
{
    // No Initialize follows, so the effect has to work on the definition alone. Id 12 is still
    // valid because the fixture's constructor has already numbered the shared definitions.
    auto campaign = MakeCampaign();
    campaign->New();
    ASSERT_EQ(campaign->FindComponent(12), campaign->GetComponents()[2].get());
    CComponent& shield = *campaign->GetComponents()[2];
    const std::unique_ptr<IEffect> effect(CreateEffect(kComponentAvailableEffect, campaign.get()));
    effect->GetOption(0) = SetOption(kOptionComponent, static_cast<uint32_t>(shield.GetDesc().m_Id));
    effect->GetOption(1).m_Switch = false;
    Run(*effect);
    EXPECT_FALSE(shield.GetDesc().m_Available);
}

TEST_F(CampaignTriggerEffectsTest, OptionTextsNameTheCampaignsThings)
{
    SCampaignLevelMission* const first = m_First.AddMission();
    SCampaignLevelMission* const second = m_First.AddMission();
    ASSERT_NE(second, nullptr);
    // The ids combine the level's id in the high 16 bits with a number that counts from 1, whereas
    // the text counts from 0. Number 1 therefore reads "Mission 0".
    const uint32_t firstSlot = first->m_Id;
    const uint32_t secondSlot = second->m_Id;
    const CComponent& turret = *m_Campaign->GetComponents()[6];
    const CGameTriggerOptionNames names(m_Campaign.get(), nullptr, nullptr);
    struct SRow
    {
        const char* m_Name;
        uint32_t m_Kind;
        uint32_t m_Id;
        std::string m_Text;
    };
    // The last three rows fail at different steps: level 99 does not exist, the first level has
    // only numbers 1 and 2 and not 3, and the second level has no missions, although number 1 is
    // valid in the first.
    const SRow rows[] = {
        {"path", kOptionPath, m_Path.m_Id, "Coast Road"},
        {"level", kOptionLevel, m_Second.m_Id, "Harbour"},
        {"component", kOptionComponent, static_cast<uint32_t>(turret.GetDesc().m_Id), "Turret A"},
        {"first mission of the level", kOptionMission, firstSlot, "Level 1: Mission 0"},
        {"second mission of the level", kOptionMission, secondSlot, "Level 1: Mission 1"},
        {"unknown path", kOptionPath, 99, "NULL"},
        {"unknown level", kOptionLevel, 99, "NULL"},
        {"unknown component", kOptionComponent, 9999, "NULL"},
        {"mission of an unknown level", kOptionMission, (99u << 16) | 1u, "NULL"},
        {"entry not in the level's list", kOptionMission, (m_First.m_Id << 16) | 3u, "NULL"},
        {"entry of another level", kOptionMission, (m_Second.m_Id << 16) | 1u, "NULL"},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        EXPECT_EQ(SetOption(row.m_Kind, row.m_Id).GetText(names), row.m_Text);
    }
    // Without a campaign there is nothing to look the id up in, so even the id that gave "Harbour"
    // above reads "NULL".
    const CGameTriggerOptionNames noGame(nullptr, nullptr, nullptr);
    EXPECT_EQ(SetOption(kOptionLevel, m_Second.m_Id).GetText(noGame), "NULL");
}

} // namespace
