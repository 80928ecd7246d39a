/*
 * Lets the player set up a campaign or saved game and hands it over for hosting. A category page
 * passes its row to Choose, and showing the screen runs Fill, which puts the shared configuration
 * record and the choice into the controls. Name and password answers go straight into that record,
 * while the sliders and the network box are read back only in Go. Go writes the configuration,
 * checks the name and the existing saves, and ends in Host, directly or after the overwrite
 * question. Choose has to run before the screen is shown, because it sets the difficulty step
 * count that Fill relies on.
 */
#include "Menu/MainMenu/MenuNetworkGamePage.h"

#include "Menu/MainMenu/MenuColours.h"
#include "Menu/MainMenu/MenuDifficulty.h"
#include "Menu/MainMenu/MenuPageBuilder.h"
#include "Menu/MainMenu/MenuPopups.h"
#include "Menu/MainMenu/MenuSettings.h"

#include "File/SafeName.h"
#include "Graphics/TextLayout.h"
#include "Interface/Control/CheckBox.h"
#include "Interface/Control/Slider.h"
#include "Interface/Control/StaticText.h"
#include "Interface/ControlCodes.h"
#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"
#include "Interface/Screen.h"
#include "Toolbox/Log.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

namespace
{
const Corvath::LogSource kLog{0x320, "Source/Menu/MainMenu/MenuNetworkGamePage"};

// In interface units.
constexpr float kHeaderWidth = 16.0f;
constexpr float kHeaderHeight = 2.4f;
constexpr float kMapNameY = 10.75f;
constexpr float kMapNameScale = 1.25f;
constexpr float kButtonWidth = 10.0f;
constexpr float kGoHeight = 1.25f;
constexpr float kGoY = -1.0f;
constexpr float kRowHeight = 1.0f;
constexpr float kButtonX = -5.0f;
constexpr float kValueX = 7.5f;
constexpr float kValueWidth = 15.0f;
constexpr float kNameY = -3.25f;
constexpr float kPasswordY = -4.25f;
// The slider rows go down one unit at a time from here, at -5.25, -6.25 and -7.25, which puts the
// third just above the network row at -8.25. A fourth row would land on the network box.
constexpr float kFirstSliderY = -5.25f;
constexpr float kLabelX = -11.0f;
constexpr float kSliderValueX = 11.0f;
constexpr float kNetworkY = -8.25f;
constexpr float kBackY = -10.25f;
// As a step count this gives slider steps 0 to 3, which are shown and stored as 1 to 4.
constexpr int32_t kMostPlayers = 4;

// Indexed by ESlider. The pointer handlers rebuild the labels from these captions, because the
// colour of a label is part of its text.
constexpr std::array<const char*, CNetworkGamePage::kSliderCount> kSliderCaptions{"Difficulty", "Max Players",
                                                                                  "Max Computers"};

// The values have to follow the order of the buttons array in the constructor, whose index becomes
// the user value that OnButton switches on.
enum EButton : int32_t
{
    BUTTON_GO = 0,
    BUTTON_NAME,
    BUTTON_PASSWORD,
    BUTTON_BACK,
};

// The sizes are compared first because std::equal takes its length from a alone and would read
// past the end of a shorter b.
bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](const char x, const char y) {
                                                  // Where char is signed, a byte such as 0xE9 is
                                                  // negative, and std::tolower is undefined for it;
                                                  // the cast turns it into 233.
                                                  return std::tolower(static_cast<unsigned char>(x)) ==
                                                         std::tolower(static_cast<unsigned char>(y));
                                              });
}

// Skips a null control, so callers need not test whether the builder made the text.
void SetText(Corvath::CStaticText* const text, const std::string& value)
{
    if (text != nullptr)
    {
        text->SetString(value);
    }
}
} // namespace

// Registers the handlers with this page as their user pointer, so the page has to exist for as
// long as the controls can send events. The name, password and slider texts set here are
// placeholders until Fill runs.
CNetworkGamePage::CNetworkGamePage(const CMenuPageBuilder& builder, Corvath::CScreen* const page,
                                   IMenuSettings& settings, IMenuGames* const games, CMenuPopups& popups,
                                   SHooks hooks)
    : m_Page(page), m_Settings(settings), m_Games(games), m_Popups(popups), m_Hooks(std::move(hooks))
{
    const float top = builder.GetInterface().GetScale();
    // Twice the scale times the aspect ratio: a scale of 12 and an aspect of 1.5 give a width of
    // 36.
    const float width = 2.0f * top * builder.GetInterface().GetAspect();
    // Both headers take the same place at the top, so they start hidden and Fill shows the one
    // that suits the choice.
    m_NewGameHeader = builder.AddImage(page, "Data/Menus/NewGame.png", 0.0f, top, kHeaderWidth, kHeaderHeight,
                                       Corvath::ANCHOR_NORTH);
    m_SavedGameHeader = builder.AddImage(page, "Data/Menus/SavedGame.png", 0.0f, top, kHeaderWidth,
                                         kHeaderHeight, Corvath::ANCHOR_NORTH);
    for (Corvath::IFrame* const header : {m_NewGameHeader, m_SavedGameHeader})
    {
        if (header != nullptr)
        {
            header->SetVisible(false);
        }
    }
    m_MapName = builder.AddText(page, MenuColours::kNormal, "Map Name", 0.0f, kMapNameY, width, kHeaderHeight,
                                Corvath::ANCHOR_NORTH);
    if (m_MapName != nullptr)
    {
        m_MapName->SetTextScale(kMapNameScale);
    }
    m_Warning = builder.AddText(page, MenuColours::kActive, "Network Play is Disabled!", 0.0f, 0.0f, width,
                                kGoHeight);
    m_Go = builder.AddButton(page, "Go!", 0.0f, kGoY, kButtonWidth, kGoHeight);
    m_NameButton = builder.AddButton(page, "Game Name", kButtonX, kNameY, kButtonWidth, kRowHeight);
    m_GameName =
        builder.AddText(page, MenuColours::kNormal, "MyGame", kValueX, kNameY, kValueWidth, kRowHeight);
    m_PasswordButton =
        builder.AddButton(page, "Game Password", kButtonX, kPasswordY, kButtonWidth, kRowHeight);
    m_Password =
        builder.AddText(page, MenuColours::kNormal, "", kValueX, kPasswordY, kValueWidth, kRowHeight);
    BuildRows(builder);
    m_Back = builder.AddButton(page, "Back", 0.0f, kBackY, kButtonWidth, kGoHeight);
    const std::array<Corvath::IFrame*, 4> buttons{m_Go, m_NameButton, m_PasswordButton, m_Back};
    for (size_t index = 0; index < buttons.size(); ++index)
    {
        if (buttons[index] != nullptr)
        {
            buttons[index]->SetUserInt(static_cast<int32_t>(index));
            buttons[index]->AddHandler(Corvath::kButtonCode, 0, OnButton, this);
            buttons[index]->AddHandler(Corvath::kPointerCode, Corvath::POINTER_LEFT, OnControlLeft, this);
        }
    }
    // Filling on each showing, not just once, lets changes made to the configuration elsewhere
    // appear when the player comes back.
    page->AddHandler(Corvath::kScreenCode, Corvath::SCREEN_SHOWN, OnShown, this);
}

// Builds the label, slider and value of a row under one ESlider index, then the network row below
// them. It uses m_Page and m_Settings, so it can run only once the constructor has initialised
// them.
void CNetworkGamePage::BuildRows(const CMenuPageBuilder& builder)
{
    // The five difficulty steps are just a start value; Choose replaces them with the count from
    // the campaign's mask.
    const std::array<int32_t, kSliderCount> steps{5, kMostPlayers, kMostPlayers};
    const std::array<const char*, kSliderCount> values{"Off the Chart", "-1", "-1"};
    for (size_t row = 0; row < kSliderCount; ++row)
    {
        const float y = kFirstSliderY - static_cast<float>(row);
        m_Labels[row] = builder.AddText(m_Page, MenuColours::kNormal, kSliderCaptions[row], kLabelX, y,
                                        kButtonWidth, kRowHeight);
        m_Sliders[row] = builder.AddSlider(m_Page, steps[row], 0.0f, y, kButtonWidth, kRowHeight);
        m_Values[row] = builder.AddText(m_Page, MenuColours::kNormal, values[row], kSliderValueX, y,
                                        kButtonWidth, kRowHeight);
        if (m_Labels[row] != nullptr)
        {
            // Labels align right and values align left, so both texts sit close to the slider
            // between them.
            m_Labels[row]->SetAlignX(Corvath::kAlignRight);
        }
        if (m_Values[row] != nullptr)
        {
            m_Values[row]->SetAlignX(Corvath::kAlignLeft);
        }
        if (m_Sliders[row] != nullptr)
        {
            // OnSliderChanged and OnSliderEntered read this number back from the sender to find
            // the row.
            m_Sliders[row]->SetUserInt(static_cast<int32_t>(row));
            m_Sliders[row]->AddHandler(Corvath::kSliderCode, Corvath::kSliderChanged, OnSliderChanged, this);
            m_Sliders[row]->AddHandler(Corvath::kPointerCode, Corvath::POINTER_ENTERED, OnSliderEntered,
                                       this);
            m_Sliders[row]->AddHandler(Corvath::kPointerCode, Corvath::POINTER_LEFT, OnControlLeft, this);
        }
    }
    m_Network = builder.AddCheckBox(m_Page, "Network Game", kButtonX, kNetworkY, kButtonWidth, kRowHeight);
    if (m_Network != nullptr)
    {
        m_Network->AddHandler(Corvath::kCheckBoxCode, 0, OnNetworkToggle, this);
        m_Network->AddHandler(Corvath::kPointerCode, Corvath::POINTER_LEFT, OnControlLeft, this);
    }
    // The port text is made once and no pointer to it is kept, so it shows the port as configured
    // when the page was built.
    const std::string port = "Port: " + std::to_string(m_Settings.Config().m_HostPort);
    builder.AddText(m_Page, MenuColours::kNormal, port, kValueX, kNetworkY, kValueWidth, kRowHeight);
}

// The choice is stored before the null test, so an empty choice replaces the last one too, though
// the controls then stay as they were. The slider gets its step count here and its step in Fill.
void CNetworkGamePage::Choose(const SHostChoice& choice)
{
    m_Choice = choice;
    if (choice.campaign == nullptr)
    {
        return;
    }
    SetText(m_MapName, MenuColours::kNormal + choice.campaign->GetName());
    if (Corvath::CSlider* const difficulty = m_Sliders[SLIDER_DIFFICULTY])
    {
        difficulty->SetStepCount(DifficultyStepCount(choice.campaign->GetDifficultyMask()));
        // The difficulty of a saved game comes from the save, so the slider is locked for it.
        difficulty->SetEnabled(choice.Save() == nullptr);
    }
}

// Reads the record and the choice without changing either. With no campaign chosen only the
// warning is updated and the other controls keep what they showed.
void CNetworkGamePage::Fill()
{
    const SGameConfig& config = m_Settings.Config();
    if (m_Warning != nullptr)
    {
        m_Warning->SetVisible(!config.m_Networked);
    }
    IMenuCampaign* const campaign = m_Choice.campaign;
    if (campaign == nullptr)
    {
        return;
    }
    const SMenuSave* const save = m_Choice.Save();
    if (m_NewGameHeader != nullptr && m_SavedGameHeader != nullptr)
    {
        m_NewGameHeader->SetVisible(save == nullptr);
        m_SavedGameHeader->SetVisible(save != nullptr);
    }
    // A saved game shows its file name, while the configured name stays untouched in the record
    // and appears again for the next new game.
    SetText(m_GameName, MenuColours::kNormal + (save != nullptr ? save->fileName : config.m_Name));
    ShowPassword();
    // Steps start at 0 but counts start at 1. A configured 3 becomes step 2, a 9 is held at 4 and
    // becomes step 3, and a 0 or -1 is raised to 1 and becomes step 0. The rows are 1 and 2, hence
    // row - 1 as the index into this array.
    const std::array<int32_t, 2> counts{config.m_Players, config.m_Computers};
    for (size_t row = SLIDER_PLAYERS; row <= SLIDER_COMPUTERS; ++row)
    {
        if (m_Sliders[row] != nullptr)
        {
            m_Sliders[row]->SetStep(static_cast<uint32_t>(std::clamp(counts[row - 1], 1, kMostPlayers) - 1));
        }
        ShowSliderValue(static_cast<ESlider>(row));
    }
    if (m_Network != nullptr)
    {
        m_Network->SetState(config.m_Networked ? 1 : 0);
    }
    // Has to follow the loop, because for a game that is not networked it replaces the computer
    // count just shown with "1".
    ShowNetworked(config.m_Networked);
    const uint32_t mask = campaign->GetDifficultyMask();
    const int32_t steps = DifficultyStepCount(mask);
    if (Corvath::CSlider* const difficulty = m_Sliders[SLIDER_DIFFICULTY])
    {
        // A new game starts on the middle step, rounded down: 5 steps give step 2 and 4 steps give
        // step 1. A saved game takes the step of its own difficulty. The clamp on the next line
        // holds a step outside the slider at the nearest end and needs at least one step to be
        // valid.
        const int32_t step = save != nullptr ? StepOfDifficulty(mask, save->difficulty) : (steps - 1) / 2;
        difficulty->SetStep(static_cast<uint32_t>(std::clamp(step, 0, steps - 1)));
        difficulty->SetEnabled(save == nullptr);
    }
    // Reads the step back from the slider, so it has to come after SetStep.
    ShowSliderValue(SLIDER_DIFFICULTY);
    if (m_NameButton != nullptr)
    {
        m_NameButton->SetEnabled(save == nullptr);
        // The colour is a prefix of the caption, so showing the button as disabled means setting
        // its text again.
        m_NameButton->SetText((save == nullptr ? MenuColours::kNormal : MenuColours::kDisabled) +
                              std::string("Game Name"));
    }
}

// Works from the state it is given, the record's in Fill or the check box's after a click, and
// leaves the record alone.
void CNetworkGamePage::ShowNetworked(const bool networked)
{
    if (m_Warning != nullptr)
    {
        m_Warning->SetVisible(!networked);
    }
    if (Corvath::CSlider* const computers = m_Sliders[SLIDER_COMPUTERS])
    {
        computers->SetEnabled(networked);
    }
    if (networked)
    {
        ShowSliderValue(SLIDER_COMPUTERS);
    }
    else
    {
        // Only the text says 1. The slider keeps its step, so step 2 reads as "3" again once the
        // game is networked.
        SetText(m_Values[SLIDER_COMPUTERS], std::string(MenuColours::kNormal) + "1");
    }
}

// Derives the text from the slider's current step. Player and computer rows show the step plus
// one, and the difficulty row shows the campaign's name for the difficulty. Without a campaign the
// difficulty text stays as it is.
void CNetworkGamePage::ShowSliderValue(const ESlider slider)
{
    const Corvath::CSlider* const control = m_Sliders[slider];
    if (control == nullptr)
    {
        return;
    }
    if (slider != SLIDER_DIFFICULTY)
    {
        SetText(m_Values[slider], MenuColours::kNormal + std::to_string(control->GetStep() + 1));
        return;
    }
    if (m_Choice.campaign != nullptr)
    {
        SetText(m_Values[slider],
                MenuColours::kNormal + m_Choice.campaign->GetDifficultyName(ChosenDifficulty()));
    }
}

// Draws one asterisk for each byte, so the length of the password shows but not its text.
void CNetworkGamePage::ShowPassword()
{
    SetText(m_Password, MenuColours::kNormal + std::string(m_Settings.Config().m_Password.size(), '*'));
}

int32_t CNetworkGamePage::ChosenDifficulty() const
{
    const Corvath::CSlider* const difficulty = m_Sliders[SLIDER_DIFFICULTY];
    if (m_Choice.campaign == nullptr || difficulty == nullptr)
    {
        // A fallback for when there is no mask or no step to work from.
        return 1;
    }
    // A step is only a position on the slider. The campaign's mask decides which difficulty it
    // stands for, so one step can mean different difficulties in two campaigns.
    return DifficultyOfStep(m_Choice.campaign->GetDifficultyMask(), difficulty->GetStep());
}

// Stores and writes the settings, then tests in turn for a campaign, a games object, a saved game,
// a usable name and a save of the same name. Where it stops with a popup, m_Choice stays as it
// was, so the player can change the name and press again.
void CNetworkGamePage::Go()
{
    SGameConfig& config = m_Settings.Config();
    if (m_Choice.campaign != nullptr)
    {
        // A missing check box counts as not networked.
        config.m_Networked = m_Network != nullptr && m_Network->GetState() != 0;
        // Pointers in slider order, so that a row without a slider keeps its configured number.
        const std::array<int32_t*, 2> counts{&config.m_Players, &config.m_Computers};
        for (size_t row = SLIDER_PLAYERS; row <= SLIDER_COMPUTERS; ++row)
        {
            if (m_Sliders[row] != nullptr)
            {
                *counts[row - 1] = m_Sliders[row]->GetStep() + 1;
            }
        }
        config.m_Difficulty = ChosenDifficulty();
    }
    // Written before the checks below, so the settings last even when nothing gets hosted. A
    // failed write is reported but does not stop the hosting.
    if (!m_Settings.WriteConfig() && m_Hooks.writeFailed)
    {
        m_Hooks.writeFailed();
    }
    IMenuCampaign* const campaign = m_Choice.campaign;
    if (campaign == nullptr)
    {
        return;
    }
    if (m_Games == nullptr)
    {
        m_Popups.Open(MENU_POPUP_NOTICE, m_Page, kNoNetwork, nullptr);
        return;
    }
    const SMenuSave* const save = m_Choice.Save();
    // The name and overwrite checks below concern the file of a new game, so a saved game skips
    // them.
    if (save != nullptr)
    {
        Host(save);
        return;
    }
    // The new game is saved under its name.
    if (!Corvath::IsSafeLeafName(config.m_Name))
    {
        m_Popups.Open(MENU_POPUP_NOTICE, m_Page, kUnsafeName, nullptr);
        return;
    }
    // The file layer finds names ignoring case: "mygame" would overwrite "MyGame.save".
    for (size_t index = 0; index < campaign->GetSaveCount(); ++index)
    {
        if (SameIgnoringCase(campaign->GetSave(index).fileName, config.m_Name))
        {
            // The answer arrives through m_GoQuestion after this method has returned, and only a
            // yes goes on to Host.
            m_Popups.Open(MENU_POPUP_OVERWRITE, m_Page, kOverwriteQuestion, &m_GoQuestion);
            return;
        }
    }
    Host(nullptr);
}

// The campaign pointer is copied first because the reset clears it. With the choice gone, Go and
// Fill find no campaign, so the same choice cannot be hosted twice until Choose has run again.
void CNetworkGamePage::Host(const SMenuSave* const save)
{
    IMenuCampaign* const campaign = m_Choice.campaign;
    m_Choice = SHostChoice{};
    if (campaign != nullptr && m_Games != nullptr)
    {
        m_Games->HostCampaign(*campaign, save);
    }
}

// Relies on m_Choice still being as Go left it. The null save stands for a new game.
void CNetworkGamePage::SGoQuestion::OnOverwrite()
{
    page.Host(nullptr);
}

// An empty answer keeps the old name. An accepted one changes only the record in memory, and Go
// writes it to the file.
void CNetworkGamePage::SNameQuestion::OnTextInput(const std::string& text)
{
    if (text.empty())
    {
        return;
    }
    // Go makes the same test, since the name it uses may come from the configuration and not from
    // this answer.
    if (!Corvath::IsSafeLeafName(text))
    {
        Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                           "A game name that is no file name was refused");
        page.m_Popups.Open(MENU_POPUP_NOTICE, page.m_Page, kUnsafeName, nullptr);
        return;
    }
    page.m_Settings.Config().m_Name = text;
    SetText(page.m_GameName, MenuColours::kNormal + text);
}

void CNetworkGamePage::SPasswordQuestion::OnTextInput(const std::string& text)
{
    // An empty answer clears the password.
    page.m_Settings.Config().m_Password = text;
    // ShowPassword reads the record, so the new password has to be stored first.
    page.ShowPassword();
}

// One handler serves the four buttons. The typed name and password come back through the question
// objects passed to the popups, not through this method.
bool CNetworkGamePage::OnButton(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    auto* const page = static_cast<CNetworkGamePage*>(user);
    const SGameConfig& config = page->m_Settings.Config();
    switch (sender->GetUserInt())
    {
    case BUTTON_GO:
        page->Go();
        break;
    case BUTTON_NAME:
        page->m_Popups.Open(MENU_POPUP_TEXT_INPUT, page->m_Page, "New Name", &page->m_NameQuestion, nullptr,
                            WideInput(config.m_Name));
        break;
    case BUTTON_PASSWORD:
        // The field holds the real password and only draws it masked.
        page->m_Popups.Open(MENU_POPUP_TEXT_INPUT, page->m_Page, "New Password", &page->m_PasswordQuestion,
                            nullptr, WideInput(config.m_Password), true);
        break;
    case BUTTON_BACK:
        // Neither hook is tested, so both have to be set: calling an empty std::function throws.
        // The category page is asked for at the moment of the click, so the player returns to the
        // list the choice came from.
        page->m_Hooks.showPage(page->m_Hooks.categoryPage(), true);
        break;
    default:
        break;
    }
    return false;
}

bool CNetworkGamePage::OnShown(Corvath::IFrame*, Corvath::SEvent, void*, void* const user)
{
    static_cast<CNetworkGamePage*>(user)->Fill();
    return false;
}

// Changes the display only; Go reads the state of the box for itself.
bool CNetworkGamePage::OnNetworkToggle(Corvath::IFrame* const sender, Corvath::SEvent, void*,
                                       void* const user)
{
    static_cast<CNetworkGamePage*>(user)->ShowNetworked(
        static_cast<Corvath::CCheckBox*>(sender)->GetState() != 0);
    return false;
}

bool CNetworkGamePage::OnSliderChanged(Corvath::IFrame* const sender, Corvath::SEvent, void*,
                                       void* const user)
{
    auto* const page = static_cast<CNetworkGamePage*>(user);
    const auto slider = static_cast<ESlider>(sender->GetUserInt());
    // While the box is off the computers row shows a fixed "1", which a moving slider must not
    // overwrite. Without a box the value follows the slider.
    const bool computersOff =
        slider == SLIDER_COMPUTERS && page->m_Network != nullptr && page->m_Network->GetState() == 0;
    if (!computersOff)
    {
        page->ShowSliderValue(slider);
    }
    return false;
}

bool CNetworkGamePage::OnSliderEntered(Corvath::IFrame* const sender, Corvath::SEvent, void*,
                                       void* const user)
{
    auto* const page = static_cast<CNetworkGamePage*>(user);
    // BuildRows set this value from the row index, so it is in range for m_Labels and
    // kSliderCaptions.
    const auto row = static_cast<size_t>(sender->GetUserInt());
    if (sender->IsEnabled() && page->m_Labels[row] != nullptr)
    {
        page->m_Labels[row]->SetString(MenuColours::kHighlighted + std::string(kSliderCaptions[row]));
    }
    return false;
}

// Ignores the sender and resets the caption of each enabled slider, which is why buttons, check
// box and sliders can share it. Captions of disabled sliders are left as they are.
bool CNetworkGamePage::OnControlLeft(Corvath::IFrame*, Corvath::SEvent, void*, void* const user)
{
    auto* const page = static_cast<CNetworkGamePage*>(user);
    for (size_t row = 0; row < kSliderCount; ++row)
    {
        if (page->m_Labels[row] != nullptr && page->m_Sliders[row] != nullptr &&
            page->m_Sliders[row]->IsEnabled())
        {
            page->m_Labels[row]->SetString(MenuColours::kNormal + std::string(kSliderCaptions[row]));
        }
    }
    return false;
}
