// The level panel with its missions and objectives, the map hints and the hub's pointer.

#include "Menu/CampaignMenu/CampaignMenu.h"

#include "Campaign/Campaign.h"
#include "Campaign/CampaignLevel.h"
#include "Campaign/CampaignLevelMission.h"
#include "Core/MissionEntry.h"
#include "Menu/CampaignMenu/HubCaptions.h"
#include "Menu/CampaignMenu/PlayerCampaignMenu.h"
#include "Menu/MainMenu/MenuColours.h"
#include "Menu/MainMenu/MenuPageBuilder.h"

#include "Input/GamePointer.h"
#include "Interface/Control/CheckBox.h"
#include "Interface/Control/StaticText.h"
#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"

namespace
{
constexpr float kPanelWidth = 32.0f;
constexpr float kObjectiveWidth = kPanelWidth * 0.875f;
constexpr float kDescriptionHeight = 7.0f;

// A row of height h whose top edge lies `below` under the panel's top edge.
float RowCentre(const float panelHeight, const float below, const float h)
{
    // Converts a distance below the top edge into a y measured upward from the panel's centre, at
    // the middle of the row. With a panel 20 high, a row of height 1 lying 1.5 below the top gets
    // 10 - 1.5 - 0.5 = 8.
    return panelHeight / 2.0f - below - h / 2.0f;
}

// The user pointer is set by ShowMissionPanel and is null on a button that offers no mission, so
// callers must test the result. The cast is unchecked: nothing but a SCampaignLevelMission may
// ever be stored on these buttons.
SCampaignLevelMission* MissionOf(const Corvath::IFrame& button)
{
    return static_cast<SCampaignLevelMission*>(button.GetUserPointer());
}
} // namespace

// Creates the controls once and leaves them hidden; ShowMissionPanel and ShowMissionDetails later
// fill in the texts, positions and visibility. The rows are placed by their distance below the
// panel's top edge, so m_Panel must exist before this runs.
void CCampaignMenu::BuildLevelPanel()
{
    const CMenuPageBuilder builder(*m_Interface, *m_Skin, m_Services.m_Load);
    const float height = m_Panel->GetHeight();
    m_LevelName = builder.AddText(m_Panel, MenuColours::kNormal, "", 0.0f, RowCentre(height, 0.5f, 1.0f),
                                  kPanelWidth, 1.0f);
    for (size_t index = 0; index < kMissionButtons; ++index)
    {
        // All mission buttons start at x 0 on the same row. ShowMissionPanel spreads them out once
        // it knows how many are used.
        Corvath::IFrame* const button =
            builder.AddButton(m_Panel, "", 0.0f, RowCentre(height, 1.5f, 1.0f), kMissionButtonWidth, 1.0f);
        m_MissionButtons[index] = button;
        if (button != nullptr)
        {
            // The handlers are static, so the menu travels along as the user argument and is cast
            // back there.
            button->AddHandler(Corvath::kPointerCode, Corvath::POINTER_ENTERED, OnMissionEntered, this);
            button->AddHandler(Corvath::kButtonCode, 0, OnMissionPressed, this);
        }
    }
    m_ObjectivesTitle = builder.AddText(m_Panel, MenuColours::kNormal, "Mission Objectives:", 0.0f,
                                        RowCentre(height, 3.0f, 1.0f), kPanelWidth, 1.0f);
    m_NoObjectives = builder.AddText(m_Panel, MenuColours::kNormal, "No Objectives", 0.0f,
                                     RowCentre(height, 4.0f, 1.0f), kPanelWidth, 1.0f);
    for (size_t index = 0; index < kObjectiveBoxes; ++index)
    {
        // The first box shares the row at 4.0 with the "No Objectives" text, which
        // ShowMissionDetails shows only for a mission without objectives. The description starts
        // at 12.0, which leaves room for eight rows of height 1.
        const float below = 4.0f + static_cast<float>(index);
        m_Objectives[index] =
            builder.AddCheckBox(m_Panel, "", 0.0f, RowCentre(height, below, 1.0f), kObjectiveWidth, 1.0f);
        if (m_Objectives[index] != nullptr)
        {
            // The boxes show progress; the players cannot tick them.
            m_Objectives[index]->AddHandler(Corvath::kPointerCode, Corvath::POINTER_CLICKED,
                                            OnObjectiveReleased, this);
            m_Objectives[index]->AddHandler(Corvath::kPointerCode, Corvath::POINTER_RELEASED,
                                            OnObjectiveReleased, this);
        }
    }
    m_Description =
        builder.AddText(m_Panel, MenuColours::kNormal, "", 0.0f, RowCentre(height, 12.0f, kDescriptionHeight),
                        kPanelWidth, kDescriptionHeight);
    m_Panel->SetVisible(false);
    if (m_PanelBox != nullptr)
    {
        m_PanelBox->SetVisible(false);
    }
}

// Refills the panel for a level: every button is bound to its mission or cleared, the used ones
// are centred as a group, and the pointer is moved last. The objectives stay hidden here because
// they belong to a single mission, and ShowMissionDetails fills them when a button is entered.
void CCampaignMenu::ShowMissionPanel(const SCampaignLevel& level)
{
    CloseNotice();
    m_Panel->SetVisible(true);
    if (m_PanelBox != nullptr)
    {
        m_PanelBox->SetVisible(true);
    }
    SetJoinTexts("Unable to Join");
    m_LevelName->SetString(MenuColours::kNormal + level.m_Name);
    for (Corvath::CCheckBox* const box : m_Objectives)
    {
        box->SetVisible(false);
    }
    m_NoObjectives->SetVisible(false);
    std::vector<Corvath::IFrame*> shown;
    for (size_t index = 0; index < kMissionButtons; ++index)
    {
        Corvath::IFrame& button = *m_MissionButtons[index];
        SCampaignLevelMission* const mission = level.GetMission(index);
        // A level may have fewer missions than there are buttons, and an entry may lack its
        // mission object, whose name is needed below.
        const bool usable = mission != nullptr && mission->m_Mission != nullptr;
        button.SetVisible(usable);
        // Clearing the pointer keeps a button from still naming a mission of the level shown
        // before.
        button.SetUserPointer(usable ? mission : nullptr);
        if (usable)
        {
            button.SetEnabled(mission->m_Enabled);
            const std::string name = mission->m_Mission->GetName();
            SetButtonCaptions(button, MenuColours::kNormal + name, MenuColours::kHighlighted + name);
            shown.push_back(&button);
        }
    }
    const float rowY = m_MissionButtons[0]->GetY();
    for (size_t index = 0; index < shown.size(); ++index)
    {
        // Centres the row around x 0 in steps of one button width: three buttons get offsets -1, 0
        // and 1, two get -0.5 and 0.5, a single one gets 0. With no buttons the loop does not run,
        // so the unsigned size() - 1 is not evaluated.
        const float offset = static_cast<float>(index) - static_cast<float>(shown.size() - 1) / 2.0f;
        shown[index]->SetPosition(offset * kMissionButtonWidth, rowY);
    }
    // The first button doubles as the "No Missions" label. Its user pointer was cleared above, so
    // entering or pressing it does nothing although it is enabled.
    if (shown.empty())
    {
        Corvath::IFrame& first = *m_MissionButtons[0];
        first.SetVisible(true);
        first.SetEnabled(true);
        first.SetPosition(0.0f, rowY);
        SetButtonCaptions(first, std::string(MenuColours::kDisabled) + "No Missions",
                          std::string(MenuColours::kDisabled) + "No Missions");
        m_Description->SetString("");
        m_ObjectivesTitle->SetString("");
    }
    else
    {
        m_ObjectivesTitle->SetString(std::string(MenuColours::kNormal) + "Mission Objectives:");
    }
    // This comes after the layout because the pointer is placed on the first button's final
    // position.
    MovePointerToPanel();
}

bool CCampaignMenu::IsMissionPanelVisible() const
{
    return m_Panel != nullptr && m_Panel->IsVisible();
}

void CCampaignMenu::ShowMissionDetails(const Corvath::IFrame& button)
{
    const SCampaignLevelMission* const mission = MissionOf(button);
    if (mission == nullptr)
    {
        return;
    }
    m_Description->SetString(MenuColours::kNormal + std::string());
    size_t index = 0;
    for (const auto& objective : mission->m_Objectives)
    {
        // Objectives beyond the number of boxes are not listed.
        if (index == kObjectiveBoxes)
        {
            break;
        }
        Corvath::CCheckBox& box = *m_Objectives[index++];
        // An inactive objective is hidden even when complete, and a secret one stays hidden until
        // it is complete. A hidden objective still uses up its box, so the list shows a gap
        // instead of moving up.
        const bool hidden = !objective->m_Active || (objective->m_Secret && !objective->m_Complete);
        box.SetVisible(!hidden);
        box.SetState(objective->m_Complete ? 1 : 0);
        box.SetText(MenuColours::kNormal + objective->m_Name);
    }
    // The remaining boxes may still show objectives of the mission entered before.
    for (; index < kObjectiveBoxes; ++index)
    {
        m_Objectives[index]->SetVisible(false);
    }
    // The text depends on the mission's list, not on what is visible: a mission whose objectives
    // are all hidden shows neither boxes nor this text.
    m_NoObjectives->SetVisible(mission->m_Objectives.empty());
}

void CCampaignMenu::StartMission(const Corvath::IFrame& button)
{
    // A button the panel does not offer a mission on starts nothing.
    SCampaignLevelMission* const mission = MissionOf(button);
    if (mission != nullptr && button.IsVisible() && button.IsEnabled())
    {
        m_Campaign.StartMission(*mission);
    }
}

// Undoes ShowMissionPanel: the join texts return, the panel and its box disappear, and the
// interface loses the pointer it was lent.
void CCampaignMenu::ShowJoinPrompts()
{
    SetJoinTexts("Press Start to Join");
    m_Panel->SetVisible(false);
    if (m_PanelBox != nullptr)
    {
        m_PanelBox->SetVisible(false);
    }
    ReleaseHubPointer();
}

void CCampaignMenu::SetJoinTexts(const std::string& text)
{
    for (auto& menu : m_Menus)
    {
        menu->SetJoinText(text);
    }
}

void CCampaignMenu::ShowMapHints()
{
    m_Hints[0]->SetString(std::string(MenuColours::kHighlighted) + "Fire" + MenuColours::kNormal +
                          " will select your mission");
    m_Hints[1]->SetString(std::string(MenuColours::kHighlighted) + "Back" + MenuColours::kNormal +
                          " will open your menu");
}

void CCampaignMenu::ClearMapHints()
{
    for (Corvath::CStaticText* const hint : m_Hints)
    {
        hint->SetString("");
    }
}

// Lends the controlling player's pointer to the interface and puts it on the first mission button.
// Without a controlling player in slots 0 to 3, or without a pointer in that player's menu, the
// hub is left with none.
void CCampaignMenu::MovePointerToPanel()
{
    // The old pointer goes first, so the hub never has more than one of its own on the interface,
    // even when control has passed to another player.
    ReleaseHubPointer();
    const ICampaignMember* const cursor = m_Campaign.GetControllingPlayer();
    if (cursor == nullptr || cursor->GetSlot() < 0 || cursor->GetSlot() >= 4)
    {
        return;
    }
    Corvath::CGamePointer* const pointer = m_Menus[static_cast<size_t>(cursor->GetSlot())]->GetPointer();
    if (pointer == nullptr)
    {
        return;
    }
    const Corvath::CGameClock& clock = m_Campaign.GetClock();
    pointer->Update(static_cast<float>(clock.GetGameTime()), 0.0f);
    m_Interface->AddPointer(pointer);
    m_HubPointer = pointer;
    float x = 0.0f;
    float y = 0.0f;
    // Turns the button's own origin into root coordinates in place. Dividing by kScale then
    // normalizes them: a root y of kScale / 2 is passed on as -0.5.
    m_MissionButtons[0]->ToRoot(x, y);
    // The pointer's setter takes y downward.
    pointer->SetNormalizedPosition(Corvath::Vector3{x / kScale, -y / kScale, 0.0f});
}

// RemovePointer takes no argument, so m_HubPointer records whether the hub has added a pointer at
// all. Resetting it makes a second call harmless, and pointers added by others are left alone when
// the hub has none.
void CCampaignMenu::ReleaseHubPointer()
{
    if (m_HubPointer != nullptr && m_Interface->GetPointerCount() > 0)
    {
        m_Interface->RemovePointer();
    }
    m_HubPointer = nullptr;
}

// The hub holds only a raw pointer obtained from a player's menu. This lets go of it when that
// very pointer is named and ignores any other.
void CCampaignMenu::ForgetPointer(const Corvath::CGamePointer* const pointer)
{
    if (pointer != nullptr && pointer == m_HubPointer)
    {
        ReleaseHubPointer();
    }
}

bool CCampaignMenu::OnMissionEntered(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    static_cast<CCampaignMenu*>(user)->ShowMissionDetails(*sender);
    return false;
}

bool CCampaignMenu::OnMissionPressed(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    static_cast<CCampaignMenu*>(user)->StartMission(*sender);
    return false;
}

// Returning true, unlike the mission handlers, is the whole effect: the event ends here and the
// box does not toggle itself.
bool CCampaignMenu::OnObjectiveReleased(Corvath::IFrame*, Corvath::SEvent, void*, void*)
{
    return true;
}
