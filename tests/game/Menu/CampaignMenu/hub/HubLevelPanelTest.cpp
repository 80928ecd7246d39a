// The level panel: the level's missions as buttons, their objectives, and what pressing one starts.

#include "HubRig.h"

#include "Campaign/CampaignLevel.h"
#include "Campaign/CampaignLevelMission.h"
#include "Core/MissionEntry.h"

#include "Interface/Control/CheckBox.h"

namespace
{
using HubTesting::HubRig;
using HubTesting::TextOf;

// The smallest mission entry the panel can show: it carries a name and nothing else.
class CNamedEntry final : public IMissionEntry
{
public:
    explicit CNamedEntry(std::string name) : m_Name(std::move(name)) {}
    std::string GetName() const override { return m_Name; }

private:
    std::string m_Name;
};

// Builds campaign levels from a list of mission names and owns the entries that their slots point
// to.
class HubLevelPanelTest : public HubRig
{
protected:
    // A level of the campaign whose slots play the named missions; an empty name leaves a slot without one.
    SCampaignLevel& LevelWith(const std::vector<std::string>& missions)
    {
        SCampaignLevel& level = *m_Campaign->CreateLevel();
        level.m_Name = "Drift";
        for (const std::string& name : missions)
        {
            // The slot is added even when the name is empty, so the level can have a gap between
            // two playable missions.
            SCampaignLevelMission& slot = *level.AddMission();
            if (!name.empty())
            {
                m_Entries.push_back(std::make_unique<CNamedEntry>(name));
                // The slot gets a plain pointer, while the fixture keeps the ownership. Growing
                // the vector moves only the owners and not the entries, so pointers handed out
                // earlier stay valid.
                slot.m_Mission = m_Entries.back().get();
            }
        }
        return level;
    }

    // Entries pile up over the levels a test builds and are not removed in between, since the
    // slots of earlier levels still point to them.
    std::vector<std::unique_ptr<CNamedEntry>> m_Entries;
};

// Buttons stand 10 apart around zero: two sit at -5 and 5, three at -10, 0 and 10. Only slots with
// a mission count, so Ice, a gap and Ash are placed like two missions and leave no hole.
TEST_F(HubLevelPanelTest, TheLevelsMissionsSitInACentredRow)
{
    struct SRow
    {
        const char* name;
        std::vector<std::string> missions;
        std::vector<float> xs; // of the shown buttons, in slot order
    };
    const SRow rows[] = {
        {"one", {"Ice"}, {0.0f}},
        {"two", {"Ice", "Fog"}, {-5.0f, 5.0f}},
        {"three", {"Ice", "Fog", "Ash"}, {-10.0f, 0.0f, 10.0f}},
        {"a slot without a mission between", {"Ice", "", "Ash"}, {-5.0f, 5.0f}},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        m_Hub->ShowMissionPanel(LevelWith(row.missions));
        std::vector<float> xs;
        std::vector<std::string> captions;
        // All buttons are looked at and the hidden ones skipped, so a button left visible from a
        // longer row before would show up as an extra position.
        for (size_t index = 0; index < CCampaignMenu::kMissionButtons; ++index)
        {
            const Corvath::IFrame* const button = m_Hub->GetMissionButton(index);
            if (button->IsVisible())
            {
                xs.push_back(button->GetX());
                captions.push_back(ButtonCaption(*button));
            }
        }
        EXPECT_EQ(xs, row.xs);
        EXPECT_EQ(captions.front(), "<0xFFAAAAAA>Ice");
        EXPECT_EQ(TextOf(m_Hub->GetObjectivesTitle()), "<0xFFAAAAAA>Mission Objectives:");
        m_Hub->ShowJoinPrompts();
    }
}

TEST_F(HubLevelPanelTest, ALevelWithoutUsableMissionsShowsNoMissionsAndStartsNothing)
{
    // Two slots exist but neither has a mission, which the panel treats as having none: the first
    // button carries the message in the dim colour and the second stays hidden.
    m_Hub->ShowMissionPanel(LevelWith({"", ""}));
    const Corvath::IFrame* const first = m_Hub->GetMissionButton(0);
    ASSERT_TRUE(first->IsVisible());
    EXPECT_EQ(first->GetX(), 0.0f);
    EXPECT_EQ(ButtonCaption(*first), "<0xFF606060>No Missions");
    EXPECT_FALSE(m_Hub->GetMissionButton(1)->IsVisible());
    EXPECT_EQ(TextOf(m_Hub->GetObjectivesTitle()), "");
    m_Fixture.m_Journal.clear();
    Click(m_Hub->GetMissionButton(0));
    // The message is evaluated only when the check fails, that is when the journal has an entry,
    // so front() is never called on an empty one.
    EXPECT_TRUE(m_Fixture.m_Journal.empty()) << m_Fixture.m_Journal.front();
}

TEST_F(HubLevelPanelTest, AnAvailableMissionStartsWhenPressedAndADisabledOneDoesNot)
{
    SCampaignLevel& level = LevelWith({"Ice", "Fog"});
    // Disabled before the panel is shown, because the button takes its state from the mission at
    // that point.
    level.GetMission(1)->m_Enabled = false;
    m_Campaign->SetStartLevel(&level);
    m_Hub->ShowMissionPanel(level);
    EXPECT_FALSE(m_Hub->GetMissionButton(1)->IsEnabled());
    // Cleared so that the journal holds only what the two clicks cause. The disabled button is
    // clicked first and must leave it empty.
    m_Fixture.m_Journal.clear();
    Click(m_Hub->GetMissionButton(1));
    EXPECT_TRUE(m_Fixture.m_Journal.empty());
    Click(m_Hub->GetMissionButton(0));
    // The start is recorded with the ids of the level and the mission, not with the index of the
    // button.
    EXPECT_EQ(m_Fixture.m_Journal, std::vector<std::string>{"start mission " + std::to_string(level.m_Id) +
                                                            " " + std::to_string(level.GetMission(0)->m_Id)});
}

// An objective shows when it is active and either not secret or already complete. Secret is active
// but undone and stays hidden; Found is secret too, but its completion reveals it.
TEST_F(HubLevelPanelTest, ObjectivesShowUnlessHiddenOrSecretAndUndone)
{
    struct SObjectiveRow
    {
        const char* name;
        bool active;
        bool secret;
        bool complete;
        bool shown;
    };
    const SObjectiveRow objectives[] = {
        {"Open", true, false, false, true},     {"Done", true, false, true, true},
        {"Hidden", false, false, false, false}, {"Secret", true, true, false, false},
        {"Found", true, true, true, true},
    };
    SCampaignLevel& level = LevelWith({"Ice", "Fog"});
    for (const SObjectiveRow& row : objectives)
    {
        auto objective = std::make_unique<SObjective>();
        objective->m_Name = row.name;
        objective->m_Active = row.active;
        objective->m_Secret = row.secret;
        objective->m_Complete = row.complete;
        level.GetMission(0)->m_Objectives.push_back(std::move(objective));
    }
    // The second mission has a single inactive objective, which sets up the case of a list that is
    // not empty but has nothing to show.
    auto hidden = std::make_unique<SObjective>();
    hidden->m_Active = false;
    level.GetMission(1)->m_Objectives.push_back(std::move(hidden));
    m_Hub->ShowMissionPanel(level);
    m_Hub->ShowMissionDetails(*m_Hub->GetMissionButton(0));
    for (size_t index = 0; index < std::size(objectives); ++index)
    {
        SCOPED_TRACE(objectives[index].name);
        // Boxes go by the objective's index, so a hidden objective leaves its own box hidden and
        // the later ones do not move up: Found stays in box 4.
        const Corvath::CCheckBox* const box = m_Hub->GetObjectiveBox(index);
        EXPECT_EQ(box->IsVisible(), objectives[index].shown);
        if (objectives[index].shown)
        {
            EXPECT_EQ(box->GetState(), objectives[index].complete ? 1 : 0);
        }
    }
    // There are five objectives, at indices 0 to 4, so box 5 is the first without one.
    EXPECT_FALSE(m_Hub->GetObjectiveBox(5)->IsVisible());
    EXPECT_FALSE(m_Hub->GetNoObjectivesText()->IsVisible());

    m_Hub->ShowMissionDetails(*m_Hub->GetMissionButton(1));
    EXPECT_FALSE(m_Hub->GetObjectiveBox(0)->IsVisible()) << "all hidden: neither they";
    EXPECT_FALSE(m_Hub->GetNoObjectivesText()->IsVisible()) << "nor No Objectives";
    // Only a mission with no objectives at all brings up the text. Hidden ones suppress it, which
    // keeps the panel from claiming there are none.
    level.GetMission(1)->m_Objectives.clear();
    m_Hub->ShowMissionDetails(*m_Hub->GetMissionButton(1));
    EXPECT_TRUE(m_Hub->GetNoObjectivesText()->IsVisible());
}

// Nobody has joined here, so all four slots show their join text, and it has to change in each of
// them both when the panel opens and when it closes.
TEST_F(HubLevelPanelTest, JoinTextsSayUnableWhileTheLevelIsOpen)
{
    m_Hub->ShowMissionPanel(LevelWith({"Ice"}));
    EXPECT_TRUE(m_Hub->IsMissionPanelVisible());
    for (int32_t slot = 0; slot < 4; ++slot)
    {
        EXPECT_EQ(TextOf(Menu(slot).GetJoinText()), "<0xFFAAAAAA>Unable to Join") << slot;
    }
    m_Hub->ShowJoinPrompts();
    EXPECT_FALSE(m_Hub->IsMissionPanelVisible());
    for (int32_t slot = 0; slot < 4; ++slot)
    {
        EXPECT_EQ(TextOf(Menu(slot).GetJoinText()), "<0xFFAAAAAA>Press Start to Join") << slot;
    }
}
} // namespace
