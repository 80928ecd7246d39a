/*
 * Fills the pause menu's screens with controls and answers their events. Build creates the
 * screens, then the popups, then the contents page by page. Static handlers get the menu back
 * through their user argument and pass the event to a method; a button that leads to a page
 * carries that page's number in its user int. Quitting takes two steps that share m_QuitChoice:
 * ChooseQuit stores the choice and shows the confirm page, and ConfirmQuit acts on it through the
 * mission, the program and the settings.
 */
#include "Menu/PauseMenu/PauseMenu.h"

#include "Core/Services/ControllerBindings.h"
#include "Menu/MainMenu/MenuColours.h"
#include "Menu/MainMenu/MenuPageBuilder.h"
#include "Menu/MainMenu/MenuPopups.h"
#include "Menu/MainMenu/MenuSettings.h"
#include "Menu/MainMenu/MenuSoundPage.h"
#include "Menu/PauseMenu/PauseControlsPage.h"
#include "Menu/PauseMenu/PauseMenuPointer.h"
#include "Menu/PauseMenu/PauseProfilePage.h"
#include "Mission/Mission.h"
#include "Mission/MissionRecords.h"

#include "Graphics/TextLayout.h"
#include "Input/GamePointer.h"
#include "Interface/Control/CheckBox.h"
#include "Interface/Control/StaticText.h"
#include "Interface/ControlCodes.h"
#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"
#include "Interface/Screen.h"
#include "System/SystemClock.h"

namespace
{
constexpr float kButtonWidth = 10.0f;
constexpr float kButtonHeight = 1.25f;
constexpr float kButtonStep = 1.25f;
// Seven buttons go down from here by kButtonStep: Resume at 4.5, Quit at 4.5 - 6 * 1.25 = -3.
constexpr float kTitleButtonsTop = 4.5f;
constexpr float kNameY = 6.25f;
constexpr float kNameScale = 1.25f;
// The heading stands one step above, at 6.75. The eighth row is at 5.5 - 7 * 1.25 = -3.25 and Back
// one step under it, at -4.5.
constexpr float kFirstObjectiveY = 5.5f;
constexpr float kObjectiveStep = 1.25f;
constexpr float kObjectiveWidth = 18.0f;
constexpr float kObjectiveTextScale = 0.8f;
// Each row: its box at the left, the description left-aligned beside it.
constexpr float kObjectiveCheckX = -9.5f;
constexpr float kObjectiveTextX = -8.5f;
constexpr float kConfirmY = 1.0f;
constexpr float kQuitTop = 2.0f;
constexpr float kPictureY = 5.0f;
constexpr float kPictureWidth = 16.0f;
constexpr float kPictureHeight = 2.4f;
constexpr float kSoundBackY = -6.0f;
constexpr float kControlsBackY = -10.0f;
constexpr float kProfileBackY = -5.0f;
// Margins of the background panel inside the root, in units.
constexpr float kBackgroundMarginX = 5.0f;
constexpr float kBackgroundMarginY = 3.0f;
constexpr float kBackgroundEdge = 0.25f;

constexpr int32_t kSecondaryButton = 1;

// The first three values also index the captions, the confirm pictures and m_QuitButtons, so those
// lists must keep this order. QUIT_BACK names a button only: it has no picture and never reaches
// ChooseQuit.
enum EQuitChoice : size_t
{
    QUIT_MISSION = 0,
    QUIT_CAMPAIGN,
    QUIT_GAME,
    QUIT_BACK,
};

// A caption's place is the EPausePage value its button opens, so the two orders must match. Resume
// takes the place of PAUSE_TITLE, since it opens no page. The confirm page has no entry because it
// is reached from the Quit page.
constexpr const char* kTitleCaptions[] = {"Resume",  "Mission", "Sound", "Controls",
                                          "Profile", "Restart", "Quit"};
constexpr const char* kConfirmImages[] = {"Data/Menus/Mission.png", "Data/Menus/Campaign.png",
                                          "Data/Menus/Game.png"};
} // namespace

void CPauseMenu::Build(const MenuTextureLoader& load)
{
    const CMenuSkin skin(load, m_Font.Get());
    const CMenuPageBuilder builder(*m_Interface, skin, load);
    // The root is twice the scale high and 4:3 wide: 24 units by 2 * 12 * 4 / 3 = 32. Less the
    // margins, the background panel measures 27 by 21.
    const float rootWidth = 2.0f * kScale * 4.0f / 3.0f;
    Corvath::SGroupBoxDesc background = skin.GroupBox();
    background.m_Edge = kBackgroundEdge;
    m_Interface->GetFactory()->CreateGroupBox(&background, m_Interface.get(), 0.0f, 0.0f,
                                              rootWidth - kBackgroundMarginX,
                                              2.0f * kScale - kBackgroundMarginY);
    const Corvath::CInterfaceFactory& factory = *m_Interface->GetFactory();
    // All screens are made before the page builders run, because those look their screens up in
    // m_Pages by EPausePage value.
    for (Corvath::CScreen*& page : m_Pages)
    {
        page = factory.CreateScreen(nullptr);
    }
    // Both functions capture the menu and read its members when they are called, so the rebinding
    // uses the controller of whoever owns the menu at that moment, not the null one of
    // construction.
    m_Popups = std::make_unique<CMenuPopups>(
        *m_Interface, skin, [this]() { BindPausePointer(*m_Pointer, m_Controller, kPointerButtons); },
        [this]() { return m_Services.clock->m_Elapsed; });
    BuildTitlePage(builder);
    BuildObjectivesPage(builder);
    BuildSettingsPages(builder);
    BuildRestartPage(builder);
    BuildQuitPages(builder);
    // One handler takes both the press and the release and decides by the visible page which of
    // them counts.
    m_Interface->AddHandler(Corvath::kPointerCode, Corvath::POINTER_PRESSED, OnRightClickBack, this);
    m_Interface->AddHandler(Corvath::kPointerCode, Corvath::POINTER_RELEASED, OnRightClickBack, this);
}

Corvath::IFrame* CPauseMenu::AddPageButton(const CMenuPageBuilder& builder, const EPausePage on,
                                           const char* const caption, const EPausePage target, const float y)
{
    Corvath::IFrame* const button =
        builder.AddButton(m_Pages[on], caption, 0.0f, y, kButtonWidth, kButtonHeight);
    if (button != nullptr)
    {
        // OnPageButton reads the target back from here, so the user int of such a button is not
        // free for other use.
        button->SetUserInt(static_cast<int32_t>(target));
        button->AddHandler(Corvath::kButtonCode, 0, OnPageButton, this);
    }
    return button;
}

void CPauseMenu::BuildTitlePage(const CMenuPageBuilder& builder)
{
    Corvath::CScreen* const page = m_Pages[PAUSE_TITLE];
    builder.AddHeader(page, "Data/Menus/Options.png");
    // Open replaces this text with the owner's name, or empties it when there is no profile.
    m_Name = builder.AddText(page, MenuColours::kNormal, "Player", 0.0f, kNameY, kButtonWidth * 2.0f, 1.0f);
    if (m_Name != nullptr)
    {
        m_Name->SetTextScale(kNameScale);
    }
    for (size_t index = 0; index < std::size(kTitleCaptions); ++index)
    {
        const float y = kTitleButtonsTop - kButtonStep * static_cast<float>(index);
        Corvath::IFrame* button = nullptr;
        // Resume gets its own handler because it ends the pause through the mission instead of
        // showing a page.
        if (index == 0)
        {
            button = builder.AddButton(page, kTitleCaptions[index], 0.0f, y, kButtonWidth, kButtonHeight);
            if (button != nullptr)
            {
                button->AddHandler(Corvath::kButtonCode, 0, OnResume, this);
            }
        }
        else
        {
            button =
                AddPageButton(builder, PAUSE_TITLE, kTitleCaptions[index], static_cast<EPausePage>(index), y);
        }
        // A button that was not made is stored as null all the same, so that the index stays equal
        // to the page number EnableOwnerButtons uses.
        m_TitleButtons.push_back(button);
    }
}

void CPauseMenu::BuildObjectivesPage(const CMenuPageBuilder& builder)
{
    Corvath::CScreen* const page = m_Pages[PAUSE_OBJECTIVES];
    builder.AddHeader(page, "Data/Menus/Mission.png");
    builder.AddText(page, MenuColours::kNormal, "Mission Objectives:", 0.0f,
                    kFirstObjectiveY + kObjectiveStep, kObjectiveWidth, 1.0f);
    for (size_t row = 0; row < kObjectiveRows; ++row)
    {
        const float y = kFirstObjectiveY - kObjectiveStep * static_cast<float>(row);
        m_ObjectiveTexts[row] = builder.AddText(page, MenuColours::kNormal, "", kObjectiveTextX, y,
                                                kObjectiveWidth, 1.0f, Corvath::ANCHOR_WEST);
        if (m_ObjectiveTexts[row] != nullptr)
        {
            m_ObjectiveTexts[row]->SetTextScale(kObjectiveTextScale);
            m_ObjectiveTexts[row]->SetAlignX(Corvath::kAlignLeft);
        }
        m_ObjectiveChecks[row] = builder.AddCheckBox(page, "", kObjectiveCheckX, y, 1.0f, 1.0f);
        if (m_ObjectiveChecks[row] != nullptr)
        {
            // The boxes show progress only: the pointer passes through them.
            m_ObjectiveChecks[row]->SetHitTestable(0);
            // Hidden until RefreshObjectives finds an objective to list in this row.
            m_ObjectiveChecks[row]->SetVisible(false);
        }
    }
    // Shares the first row's place, which is empty when the mission has no objectives.
    Corvath::CStaticText* const none = builder.AddText(page, MenuColours::kNormal, "No Objectives", 0.0f,
                                                       kFirstObjectiveY, kObjectiveWidth, 1.0f);
    if (none != nullptr)
    {
        none->SetTextScale(kObjectiveTextScale);
    }
    m_NoObjectives = none;
    m_BackButtons[PAUSE_OBJECTIVES] = AddPageButton(builder, PAUSE_OBJECTIVES, "Back", PAUSE_TITLE,
                                                    kFirstObjectiveY - kObjectiveStep * kObjectiveRows);
    // The rows are filled each time the page is shown, so they follow the mission's progress. At
    // build time there is no mission to read yet.
    page->AddHandler(Corvath::kScreenCode, Corvath::SCREEN_SHOWN, OnObjectivesShown, this);
}

void CPauseMenu::BuildSettingsPages(const CMenuPageBuilder& builder)
{
    // Bare pointers into m_Icons, which is declared before the pages and so is released after
    // them.
    const SBindingIcons icons{m_Icons[0].Get(), m_Icons[1].Get(), m_Icons[2].Get()};
    builder.AddHeader(m_Pages[PAUSE_SOUND], "Data/Menus/Sound.png");
    // The settings are dereferenced here, so they must be set when the menu is made.
    m_SoundPage = std::make_unique<CSoundPage>(builder, m_Pages[PAUSE_SOUND], *m_Services.settings, nullptr,
                                               icons, nullptr);
    m_BackButtons[PAUSE_SOUND] = AddPageButton(builder, PAUSE_SOUND, "Back", PAUSE_TITLE, kSoundBackY);

    // The first hook gives the pointer back when a capture is over, the second tells the page the
    // time.
    m_ControlsPage = std::make_unique<CPauseControlsPage>(
        builder, m_Pages[PAUSE_CONTROLS], icons,
        CPauseControlsPage::SHooks{[this]() { FinishCapture(); },
                                   [this]() { return m_Services.clock->m_Elapsed; }});
    // Not made with AddPageButton, because leaving this page can be refused: its handler goes to
    // LeaveControls.
    m_BackButtons[PAUSE_CONTROLS] =
        builder.AddButton(m_Pages[PAUSE_CONTROLS], "Back", 0.0f, kControlsBackY, kButtonWidth, kButtonHeight);
    if (m_BackButtons[PAUSE_CONTROLS] != nullptr)
    {
        m_BackButtons[PAUSE_CONTROLS]->AddHandler(Corvath::kButtonCode, 0, OnControlsBack, this);
    }
    // Storing is tied to the page being hidden and not to Back, so that closing the menu from this
    // page stores the bindings too.
    m_Pages[PAUSE_CONTROLS]->AddHandler(Corvath::kScreenCode, Corvath::SCREEN_HIDDEN, OnControlsHidden, this);

    m_ProfilePage = std::make_unique<CPauseProfilePage>(
        builder, m_Pages[PAUSE_PROFILE],
        CPauseProfilePage::SHooks{[this]()
                                  {
                                      // The owner is looked up when the hook runs, since the page
                                      // is built once and serves one owner after another. With no
                                      // owner nothing is sent.
                                      if (m_Owner != nullptr && m_Services.program != nullptr)
                                      {
                                          m_Services.program->SendProfile(*m_Owner);
                                      }
                                  },
                                  [this](const float sensitivity)
                                  { m_Pointer->SetSensitivity(PausePointerSpeed(sensitivity)); }});
    m_BackButtons[PAUSE_PROFILE] = AddPageButton(builder, PAUSE_PROFILE, "Back", PAUSE_TITLE, kProfileBackY);
}

// Restarting is not offered: its Confirm stays disabled.
void CPauseMenu::BuildRestartPage(const CMenuPageBuilder& builder)
{
    Corvath::CScreen* const page = m_Pages[PAUSE_RESTART];
    builder.AddHeader(page, "Data/Menus/Restart.png");
    m_RestartConfirm =
        builder.AddButton(page, "Confirm", 0.0f, kConfirmY, kButtonWidth, kButtonHeight, false);
    m_BackButtons[PAUSE_RESTART] =
        AddPageButton(builder, PAUSE_RESTART, "Back", PAUSE_TITLE, kConfirmY - kButtonStep);
}

void CPauseMenu::BuildQuitPages(const CMenuPageBuilder& builder)
{
    Corvath::CScreen* const quit = m_Pages[PAUSE_QUIT];
    builder.AddHeader(quit, "Data/Menus/Quit.png");
    constexpr const char* kCaptions[] = {"Mission", "Campaign", "Game"};
    for (size_t choice = QUIT_MISSION; choice <= QUIT_GAME; ++choice)
    {
        // Mission starts disabled and is switched by EnableHostButtons at each opening. The
        // buttons stand at 2, 0.75 and -0.5, with Back below them at 2 - 3 * 1.25 = -1.75.
        Corvath::IFrame* const button = builder.AddButton(
            quit, kCaptions[choice], 0.0f, kQuitTop - kButtonStep * static_cast<float>(choice), kButtonWidth,
            kButtonHeight, choice != QUIT_MISSION);
        m_QuitButtons[choice] = button;
        if (button != nullptr)
        {
            button->SetUserInt(static_cast<int32_t>(choice));
            button->AddHandler(Corvath::kButtonCode, 0, OnQuitChoice, this);
        }
    }
    m_QuitButtons[QUIT_BACK] =
        AddPageButton(builder, PAUSE_QUIT, "Back", PAUSE_TITLE, kQuitTop - 3.0f * kButtonStep);
    // The same button is kept under both names: here the secondary button finds it, as on the
    // other pages.
    m_BackButtons[PAUSE_QUIT] = m_QuitButtons[QUIT_BACK];

    Corvath::CScreen* const confirm = m_Pages[PAUSE_CONFIRM];
    // The pictures lie on top of each other, all hidden; ChooseQuit shows the one that fits the
    // choice.
    for (size_t picture = 0; picture < m_ConfirmPictures.size(); ++picture)
    {
        m_ConfirmPictures[picture] = builder.AddImage(confirm, kConfirmImages[picture], 0.0f, kPictureY,
                                                      kPictureWidth, kPictureHeight, Corvath::ANCHOR_CENTRE);
        if (m_ConfirmPictures[picture] != nullptr)
        {
            m_ConfirmPictures[picture]->SetVisible(false);
        }
    }
    m_ConfirmButton = builder.AddButton(confirm, "Confirm", 0.0f, kConfirmY, kButtonWidth, kButtonHeight);
    if (m_ConfirmButton != nullptr)
    {
        m_ConfirmButton->AddHandler(Corvath::kButtonCode, 0, OnConfirmQuit, this);
    }
    // Leads one step back to the Quit page, not to the title page.
    m_BackButtons[PAUSE_CONFIRM] =
        AddPageButton(builder, PAUSE_CONFIRM, "Back", PAUSE_QUIT, kConfirmY - kButtonStep);
}

void CPauseMenu::RefreshObjectives()
{
    // Without a mission the count is 0, so the rows below are cleared and never reach m_Mission.
    const int32_t count = m_Mission != nullptr ? m_Mission->GetObjectiveCount() : 0;
    for (size_t row = 0; row < kObjectiveRows; ++row)
    {
        // With three objectives, rows 0 to 2 are looked up and rows 3 to 7 get null and are
        // blanked. Objectives past kObjectiveRows are not shown.
        const SObjective* const objective =
            static_cast<int32_t>(row) < count ? m_Mission->GetObjective(static_cast<int32_t>(row)) : nullptr;
        // A secret objective is listed only once it is complete, and an inactive one not at all.
        // Rows are not closed up: if the second of three is secret and unfinished, row 1 stays
        // blank and the third keeps row 2.
        const bool listed =
            objective != nullptr && objective->m_Active && !(objective->m_Secret && !objective->m_Complete);
        if (m_ObjectiveTexts[row] != nullptr)
        {
            m_ObjectiveTexts[row]->SetString(listed ? MenuColours::kNormal + objective->m_Description
                                                    : std::string());
        }
        if (m_ObjectiveChecks[row] != nullptr)
        {
            m_ObjectiveChecks[row]->SetVisible(listed);
            m_ObjectiveChecks[row]->SetState(listed && objective->m_Complete ? 1 : 0);
        }
    }
    if (m_NoObjectives != nullptr)
    {
        // Depends on the mission's count alone, so inactive and secret objectives also keep the
        // message away.
        m_NoObjectives->SetVisible(count == 0);
    }
}

void CPauseMenu::ChooseQuit(const size_t choice)
{
    // Kept for ConfirmQuit, as the Confirm button itself does not carry the choice.
    m_QuitChoice = choice;
    for (size_t picture = 0; picture < m_ConfirmPictures.size(); ++picture)
    {
        if (m_ConfirmPictures[picture] != nullptr)
        {
            // Choice and picture share their numbers: Campaign is 1, so picture 1 shows and 0 and
            // 2 are hidden, including one left from an earlier choice.
            m_ConfirmPictures[picture]->SetVisible(picture == choice);
        }
    }
    ShowPage(PAUSE_CONFIRM);
}

void CPauseMenu::ConfirmQuit()
{
    if (m_Mission == nullptr)
    {
        return;
    }
    // A menu opened without an owner counts as local.
    const bool local = m_Owner == nullptr || m_Owner->IsLocal();
    // Hosting is asked again here, so the choice does not rest on the button's state alone.
    if (m_QuitChoice == QUIT_MISSION && m_Mission->IsHosting())
    {
        m_Mission->EndMission(CMission::kResultQuit, false);
    }
    else if (m_QuitChoice == QUIT_CAMPAIGN && local)
    {
        // The mission ends before the campaign does. It must stay alive through the calls that
        // follow, since IsHosting and SetPause are still called on it.
        m_Mission->EndMission(CMission::kResultQuit, true);
        if (m_Services.program != nullptr)
        {
            m_Services.program->EndCampaign();
            // A client also goes back to the main menu; on the host EndCampaign is the last
            // program call.
            if (!m_Mission->IsHosting())
            {
                m_Services.program->ReturnToMainMenu();
            }
        }
    }
    else if (m_QuitChoice == QUIT_GAME && local)
    {
        m_Mission->EndMission(CMission::kResultQuit, true);
        if (m_Services.settings != nullptr)
        {
            m_Services.settings->EndProgram();
        }
    }
    // Reached after each choice, also one that no branch accepted, such as Mission on a client:
    // the pause ends either way.
    m_Mission->SetPause(nullptr, false, -1);
}

void CPauseMenu::LeaveControls()
{
    // With a controller that is not fully configured the page stays and a notice opens over it.
    // Without a controller there is nothing to check. Closing the menu does not pass through here,
    // as Close shows the title page itself.
    if (m_Controller != nullptr && !IsControllerConfigured(*m_Controller))
    {
        m_Popups->Open(MENU_POPUP_NOTICE, m_Pages[PAUSE_CONTROLS],
                       "The controller must be properly configured!", nullptr);
        return;
    }
    // Hides the Controls page, and OnControlsHidden then stores the bindings.
    ShowPage(PAUSE_TITLE);
}

bool CPauseMenu::OnPageButton(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    static_cast<CPauseMenu*>(user)->ShowPage(static_cast<EPausePage>(sender->GetUserInt()));
    return false;
}

bool CPauseMenu::OnResume(Corvath::IFrame*, Corvath::SEvent, void*, void* const user)
{
    auto* const menu = static_cast<CPauseMenu*>(user);
    if (menu->m_Mission != nullptr)
    {
        // The same call ends the pause after a confirmed quit. The handler does not close the menu
        // itself.
        menu->m_Mission->SetPause(nullptr, false, -1);
    }
    return false;
}

bool CPauseMenu::OnObjectivesShown(Corvath::IFrame*, Corvath::SEvent, void*, void* const user)
{
    static_cast<CPauseMenu*>(user)->RefreshObjectives();
    return false;
}

bool CPauseMenu::OnQuitChoice(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    // BuildQuitPages put the EQuitChoice value, 0 to 2, into the button.
    static_cast<CPauseMenu*>(user)->ChooseQuit(static_cast<size_t>(sender->GetUserInt()));
    return false;
}

bool CPauseMenu::OnConfirmQuit(Corvath::IFrame*, Corvath::SEvent, void*, void* const user)
{
    static_cast<CPauseMenu*>(user)->ConfirmQuit();
    return false;
}

bool CPauseMenu::OnControlsBack(Corvath::IFrame*, Corvath::SEvent, void*, void* const user)
{
    static_cast<CPauseMenu*>(user)->LeaveControls();
    return false;
}

bool CPauseMenu::OnControlsHidden(Corvath::IFrame*, Corvath::SEvent, void*, void* const user)
{
    // Close clears the controller slot only after the page is hidden, so the slot is still valid
    // here.
    static_cast<CPauseMenu*>(user)->StoreControllerSettings();
    return false;
}

// The secondary button presses the page's Back: on the objectives and Sound pages as it goes down, on the
// others as it comes up. An open popup keeps it for itself.
bool CPauseMenu::OnRightClickBack(Corvath::IFrame*, const Corvath::SEvent event, void* const parameter,
                                  void* const user)
{
    auto* const menu = static_cast<CPauseMenu*>(user);
    const auto* const pointer = static_cast<const Corvath::SPointerEvent*>(parameter);
    if (pointer == nullptr || pointer->m_Button != kSecondaryButton || menu->m_Popups->AnyOpen())
    {
        return false;
    }
    const EPausePage page = menu->GetVisiblePage();
    // Each page answers one of the two events, so that a click goes back one step. If both
    // counted, a click on the confirm page would show the Quit page on the press and the title
    // page on the release.
    const bool onPress = page == PAUSE_OBJECTIVES || page == PAUSE_SOUND;
    const bool pressed = event.m_SubCode == Corvath::POINTER_PRESSED;
    Corvath::IFrame* const back = menu->m_BackButtons[page];
    // On the objectives page onPress is true and the press matches; on the Quit page it is false
    // and the release matches. The title page has no Back, so a release that arrives there after a
    // press on the objectives page does nothing.
    if (back != nullptr && onPress == pressed)
    {
        // Fires the button's own event instead of calling ShowPage, so that the Controls page
        // still runs its check in LeaveControls.
        back->FireEvent(Corvath::kButtonCode, 0);
    }
    return false;
}
