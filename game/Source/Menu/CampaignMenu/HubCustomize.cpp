/*
 * Builds a player menu's customise screen and dock screen and carries what the user does there
 * into that player's profile. The constructor creates the controls, the dock and both dialogs, and
 * registers static handlers that get this object back through their user pointer. Showing the
 * screen copies the profile onto the controls; after that the option and sensitivity handlers
 * write user changes straight into the profile. The buttons share one handler, which tells them
 * apart by a role number. Colours arrive through the Apply methods, which tint the controls and
 * the dock.
 */
#include "Menu/CampaignMenu/HubCustomize.h"

#include "Menu/CampaignMenu/CampaignMenu.h"
#include "Menu/CampaignMenu/PlayerCampaignMenu.h"
#include "Menu/Controls/CustomDock.h"
#include "Menu/Controls/DockSounds.h"
#include "Menu/MainMenu/MenuColours.h"
#include "Menu/MainMenu/MenuPageBuilder.h"
#include "Menu/PauseMenu/PauseProfilePage.h"
#include "ProfileManager/PlayerProfile.h"
#include "ProfileManager/ProfileManager.h"

#include "Graphics/TextLayout.h"
#include "Input/GamePointer.h"
#include "Interface/Control/CheckBox.h"
#include "Interface/Control/Dialog.h"
#include "Interface/Control/Slider.h"
#include "Interface/Control/StaticImage.h"
#include "Interface/Control/StaticText.h"
#include "Interface/ControlCodes.h"
#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"
#include "Interface/Screen.h"

namespace
{
// In interface units of the player menu.
constexpr float kH = CPlayerCampaignMenu::kHeight;
constexpr float kW = CPlayerCampaignMenu::kWidth;
constexpr float kEdge = 0.25f;
constexpr float kBackSide = 2.0f;
// The container fills the screen below the title picture.
constexpr float kContainerWidth = kW - 0.5f;
constexpr float kContainerHeight = 0.8f * kH - 0.25f;
// Measured from the container's centre: the first row lies one unit below its top edge, and the
// other rows are given as distances below this line.
constexpr float kTop = kContainerHeight / 2.0f - 1.0f;
constexpr float kRowWidth = 10.0f;
constexpr float kGlowSide = 2.0f;

struct SOptionLook
{
    const char* caption;
    bool left;
    float below; // rows under the container's top line
};
// The position in this table is the option's number: it becomes the check box's user value and is
// later cast to ECustomizeOption. Reordering the rows without the enumeration would make a box
// store another option's flag.
constexpr std::array<SOptionLook, kCustomizeOptionCount> kOptions{{
    {"Relative Move", true, 5.0f},
    {"Lock Attack", false, 5.0f},
    {"Relative Aim", true, 6.0f},
    {"Lock Gravity", false, 6.0f},
    {"Auto Hotkeys", true, 7.0f},
    {"Free Cursor", false, 7.0f},
}};
} // namespace

CHubCustomize::CHubCustomize(CPlayerCampaignMenu& menu, CCampaignMenu& hub, const CMenuPageBuilder& builder,
                             Corvath::CScreen& screen, Corvath::CScreen& dockScreen)
    : m_Menu(menu), m_Hub(hub), m_Screen(screen)
{
    builder.AddImage(&screen, "Data/Menus/Profile.png", 0.0f, kH / 2.0f, kW / 2.0f, 0.2f * kH,
                     Corvath::ANCHOR_NORTH);
    m_Back = AddBack(builder, screen, ROLE_BACK);
    // Without a container the buttons and options are left out, but the dock screen and the
    // dialogs are still built.
    if (Corvath::IFrame* const box = AddContainer(screen))
    {
        BuildButtons(builder, *box, kTop);
        BuildOptions(builder, *box, kTop);
    }
    screen.AddHandler(Corvath::kScreenCode, Corvath::SCREEN_SHOWN, OnShown, this);
    BuildDockScreen(builder, dockScreen);
    BuildColourDialog(builder);
    BuildGlowDialog(builder);
}

Corvath::IFrame* CHubCustomize::AddBack(const CMenuPageBuilder& builder, Corvath::CScreen& screen,
                                        const int32_t role)
{
    Corvath::IFrame* const back = builder.AddPictureButton(
        &screen, "", {"Data/Menus/button_cancel.png", "", "", "", ""}, kW / 2.0f - kEdge, kH / 2.0f - kEdge,
        kBackSide, kBackSide, Corvath::ANCHOR_NORTH_EAST);
    if (back != nullptr)
    {
        // Both screens' back buttons come here and share OnButton, so the role is what decides
        // which screen follows.
        back->SetUserInt(role);
        back->AddHandler(Corvath::kButtonCode, 0, OnButton, this);
        // The menu's secondary-release rule presses the visible screen's back button.
        screen.SetUserPointer(back);
    }
    return back;
}

Corvath::IFrame* CHubCustomize::AddContainer(Corvath::CScreen& screen) const
{
    // Placed by its bottom edge, which the south anchor below makes the reference; with another
    // anchor the quarter-unit margin at the bottom would be lost.
    Corvath::IFrame* const box = m_Menu.GetInterface().GetFactory()->CreateContainer(
        &screen, 0.0f, 0.25f - kH / 2.0f, kContainerWidth, kContainerHeight);
    if (box != nullptr)
    {
        box->SetAnchor(Corvath::ANCHOR_SOUTH);
    }
    return box;
}

void CHubCustomize::BuildButtons(const CMenuPageBuilder& builder, Corvath::IFrame& box, const float top)
{
    // Each caption is paired with the member that receives its button, so the loop can fill all
    // three; a button that could not be made is stored as null.
    const std::array<std::pair<const char*, Corvath::IFrame**>, 3> buttons{{
        {"Glow Graphic", &m_Controls.m_GlowButton},
        {"Primary Color", &m_Controls.m_PrimaryButton},
        {"Secondary Color", &m_Controls.m_SecondaryButton},
    }};
    for (size_t row = 0; row < buttons.size(); ++row)
    {
        Corvath::IFrame* const button =
            builder.AddButton(&box, buttons[row].first, 0.0f, top - static_cast<float>(row), kRowWidth, 1.0f);
        *buttons[row].second = button;
        if (button != nullptr)
        {
            // Relies on ROLE_GLOW, ROLE_PRIMARY and ROLE_SECONDARY following each other in the
            // order of the table above: row 2 gives ROLE_GLOW + 2, which is ROLE_SECONDARY.
            button->SetUserInt(ROLE_GLOW + static_cast<int32_t>(row));
            button->AddHandler(Corvath::kButtonCode, 0, OnButton, this);
        }
    }
    // Both glow pictures get the same place and size, so they lie on top of each other and show
    // the two glows combined.
    for (Corvath::CStaticImage*& picture : m_Controls.m_GlowPictures)
    {
        picture = builder.AddIcon(&box, 0.0f, top - 2.5f, kGlowSide, kGlowSide);
        if (picture != nullptr)
        {
            picture->SetAnchor(Corvath::ANCHOR_NORTH);
        }
    }
    m_ActionsButton = builder.AddButton(&box, "Actions", 0.0f, top - 10.0f, kRowWidth, 1.0f);
    if (m_ActionsButton != nullptr)
    {
        m_ActionsButton->SetUserInt(ROLE_ACTIONS);
        m_ActionsButton->AddHandler(Corvath::kButtonCode, 0, OnButton, this);
    }
}

void CHubCustomize::BuildOptions(const CMenuPageBuilder& builder, Corvath::IFrame& box, const float top)
{
    for (size_t option = 0; option < kCustomizeOptionCount; ++option)
    {
        const SOptionLook& look = kOptions[option];
        Corvath::CCheckBox* const check =
            builder.AddCheckBox(&box, look.caption, 0.0f, top - look.below, kRowWidth, 1.0f);
        m_Controls.m_Options[option] = check;
        if (check != nullptr)
        {
            // Both columns are placed at x 0 and the anchor separates them: a left box has its
            // right edge on the middle line, a right box its left edge.
            check->SetAnchor(look.left ? Corvath::ANCHOR_EAST : Corvath::ANCHOR_WEST);
            // OnOption finds both the box and the profile flag through this number.
            check->SetUserInt(static_cast<int32_t>(option));
            check->AddHandler(Corvath::kCheckBoxCode, 0, OnOption, this);
        }
    }
    m_Controls.m_SensitivityCaption =
        builder.AddText(&box, MenuColours::kNormal, "Aim Sensitivity", 0.0f, top - 8.0f, kRowWidth, 1.0f);
    const float y = top - 9.0f;
    if (Corvath::CStaticText* const slow =
            builder.AddText(&box, MenuColours::kNormal, "Slow", -kRowWidth, y, kRowWidth, 1.0f))
    {
        // The text's box lies one row width left of the slider and so ends where the slider
        // begins; right alignment puts the word next to it. "Fast" mirrors this on the other side.
        slow->SetAlignX(Corvath::kAlignRight);
    }
    if (Corvath::CStaticText* const fast =
            builder.AddText(&box, MenuColours::kNormal, "Fast", kRowWidth, y, kRowWidth, 1.0f))
    {
        fast->SetAlignX(Corvath::kAlignLeft);
    }
    m_Controls.m_Sensitivity = builder.AddSlider(&box, kSensitivitySteps, 0.0f, y, kRowWidth, 1.0f);
    if (m_Controls.m_Sensitivity != nullptr)
    {
        m_Controls.m_Sensitivity->AddHandler(Corvath::kSliderCode, Corvath::kSliderChanged, OnSensitivity,
                                             this);
        // The highlight ties the slider to its caption, so it is added only when both were made.
        if (m_Controls.m_SensitivityCaption != nullptr)
        {
            AddSensitivityCaptionHighlight(*m_Controls.m_Sensitivity, *m_Controls.m_SensitivityCaption);
        }
    }
}

void CHubCustomize::BuildDockScreen(const CMenuPageBuilder& builder, Corvath::CScreen& dockScreen)
{
    builder.AddImage(&dockScreen, "Data/Menus/Actions.png", 0.0f, kH / 2.0f, kW / 2.0f, 0.2f * kH,
                     Corvath::ANCHOR_NORTH);
    m_DockBack = AddBack(builder, dockScreen, ROLE_DOCK_BACK);
    if (m_DockBack != nullptr)
    {
        m_DockBack->SetFocusMode(Corvath::FOCUS_SELF);
    }
    Corvath::IFrame* const box = AddContainer(dockScreen);
    // The dock stays null then, which the methods using it check for.
    if (box == nullptr)
    {
        return;
    }
    // The dock takes its size from the container, so it has to be created after it.
    m_Dock = CCustomDock::Create(box, &m_Menu.GetInterface(), box->GetWidth(), box->GetHeight(),
                                 builder.GetLoader());
    if (m_Dock != nullptr)
    {
        // The address of the hub's sound player is handed over, not a copy, so the hub's services
        // must stay in place while the dock's handlers can run.
        AddDockSoundHandlers(*m_Dock, &m_Hub.GetServices().m_PlaySound);
    }
}

// The dock is told its profile, while the other controls ask Profile() each time they need it. A
// change of the menu's profile therefore has to be passed on here, and null must be passed before
// a bound profile goes away.
void CHubCustomize::BindProfile(SPlayerProfile* const profile)
{
    if (m_Dock != nullptr)
    {
        m_Dock->SetProfile(profile);
    }
}

// Null while the menu has no profile. The pointer is fetched anew for each use and not kept, so
// the handlers follow a change of profile by themselves.
SPlayerProfile* CHubCustomize::Profile() const
{
    return m_Menu.GetProfile();
}

// Everything is set as a program change, which the handlers leave alone: showing stores nothing.
void CHubCustomize::OnCustomizeShown()
{
    // Without a profile the controls keep what they showed last.
    if (const SPlayerProfile* const profile = Profile())
    {
        ShowProfileOnControls(m_Controls, *profile, m_Hub.GetServices().m_Profiles);
    }
}

void CHubCustomize::Turn(const double seconds)
{
    TurnGlowPictures(m_Controls, seconds, m_Screen.IsVisible());
}

void CHubCustomize::ApplyPrimaryColour(const uint32_t colour)
{
    TintPrimaryControls(m_Controls, colour);
    // These three buttons are members of this class and not part of m_Controls, so the shared
    // tinting above does not reach them.
    for (Corvath::IFrame* const frame : {m_Back, m_ActionsButton, m_DockBack})
    {
        TintIfMade(frame, colour);
    }
    if (m_Dock != nullptr)
    {
        m_Dock->SetColour(colour);
    }
}

void CHubCustomize::ApplySecondaryColour(const uint32_t colour)
{
    TintSecondaryControls(m_Controls, colour);
}

// Like the other handlers this is static and gets the object from the user pointer given at
// registration, so the object must stay at its address for as long as the controls can send
// events.
bool CHubCustomize::OnShown(Corvath::IFrame*, Corvath::SEvent, void*, void* const user)
{
    static_cast<CHubCustomize*>(user)->OnCustomizeShown();
    return false;
}

bool CHubCustomize::OnButton(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    auto* const self = static_cast<CHubCustomize*>(user);
    // The number was set when the button was built; a value without a case does nothing.
    switch (static_cast<ERole>(sender->GetUserInt()))
    {
    case ROLE_BACK:
        // With a dialog open (a secondary release beside it) the dialog closes instead, as its "Ok" does.
        if (IsDialogOpen(self->m_Controls.m_ColourDialog) || IsDialogOpen(self->m_Controls.m_GlowDialog))
        {
            self->OnDialogOk();
            break;
        }
        self->m_Menu.ShowScreen(HUB_MAIN);
        break;
    case ROLE_DOCK_BACK:
        self->m_Menu.ShowScreen(HUB_CUSTOMIZE);
        break;
    case ROLE_GLOW:
        self->OpenDialog(self->m_Controls.m_GlowDialog);
        break;
    case ROLE_PRIMARY:
    case ROLE_SECONDARY:
        // Both colour buttons open the same dialog. The choice must be made before OpenDialog,
        // which reads the chosen colour at once to place the sliders.
        self->m_EditingPrimary = sender->GetUserInt() == ROLE_PRIMARY;
        self->OpenDialog(self->m_Controls.m_ColourDialog);
        break;
    case ROLE_ACTIONS:
        self->m_Menu.ShowScreen(HUB_CUSTOMIZE_DOCK);
        break;
    case ROLE_OK:
        self->OnDialogOk();
        break;
    }
    return false;
}

bool CHubCustomize::OnOption(Corvath::IFrame* const sender, Corvath::SEvent, void* const parameter,
                             void* const user)
{
    auto* const self = static_cast<CHubCustomize*>(user);
    SPlayerProfile* const profile = self->Profile();
    const int32_t option = sender->GetUserInt();
    // Changes made by the program are dropped here, so showing a profile does not write it back.
    // The range check protects the index into m_Options below.
    if (!ChangedByUser(parameter) || profile == nullptr || option < 0 ||
        option >= static_cast<int32_t>(kCustomizeOptionCount))
    {
        return false;
    }
    // Each box stores its own flag and nothing else.
    ProfileOption(*profile, static_cast<ECustomizeOption>(option)) =
        self->m_Controls.m_Options[static_cast<size_t>(option)]->GetState() == 1;
    return false;
}

bool CHubCustomize::OnSensitivity(Corvath::IFrame*, Corvath::SEvent, void* const parameter, void* const user)
{
    auto* const self = static_cast<CHubCustomize*>(user);
    SPlayerProfile* const profile = self->Profile();
    // The same filter as in OnOption: only a move by the user, with a profile to store it in, gets
    // past this point.
    if (!ChangedByUser(parameter) || profile == nullptr || self->m_Controls.m_Sensitivity == nullptr)
    {
        return false;
    }
    // The profile keeps the converted sensitivity, not the slider's position.
    profile->m_AimSensitivity = SliderSensitivity(self->m_Controls.m_Sensitivity->GetValue());
    if (Corvath::CGamePointer* const pointer = self->m_Menu.GetPointer())
    {
        // The pointer gets the value scaled by the menu's own factor, while the profile keeps it
        // unscaled. Without a pointer only the profile changes.
        pointer->SetSensitivity(profile->m_AimSensitivity * CPlayerCampaignMenu::kSensitivityFactor);
    }
    return false;
}
