/*
 * Lays out the Customize page and ties its controls to one player profile at a time. The
 * constructor builds everything without a profile, and Open then binds one and shows its values;
 * until that happens the handlers for options, sensitivity and colours change nothing. Events
 * reach static handlers that get the page back from their user pointer and write the user's
 * changes directly into the profile. The controls sit in m_Controls, which the helpers shared with
 * other code take as their argument. Parts that could not be made stay null and are skipped.
 */
#include "Menu/MainMenu/MenuCustomizePage.h"

#include "Menu/Controls/CustomDock.h"
#include "Menu/Controls/DockSounds.h"
#include "Menu/MainMenu/MainMenuPages.h"
#include "Menu/MainMenu/MenuColours.h"
#include "Menu/MainMenu/MenuPageBuilder.h"
#include "Menu/PauseMenu/PauseProfilePage.h"
#include "ProfileManager/PlayerProfile.h"
#include "ProfileManager/ProfileManager.h"

#include "Graphics/TextLayout.h"
#include "Interface/Control/CheckBox.h"
#include "Interface/Control/Dialog.h"
#include "Interface/Control/Slider.h"
#include "Interface/Control/StaticImage.h"
#include "Interface/Control/StaticText.h"
#include "Interface/ControlCodes.h"
#include "Interface/GuiCodes.h"
#include "Interface/Screen.h"

#include <utility>

namespace
{
// In interface units: the two option boxes side by side, the actions across the page below them. The dock
// editor's ring takes 0.6 of its height and sits right of its 10-unit list, so its box is wide and low.
constexpr float kNameY = 8.5f;
constexpr float kNameScale = 1.25f;
constexpr float kLeftX = -7.75f;
constexpr float kRightX = 7.75f;
constexpr float kBoxTop = 7.5f;
constexpr float kBoxWidth = 15.0f;
constexpr float kControlBoxHeight = 7.5f;
constexpr float kVisualBoxHeight = 7.5f;
// The option boxes reach from 7.5 down to 0, so this leaves half a unit between. The actions box
// then ends at -9.5, above the Back button.
constexpr float kActionsBoxTop = -0.5f;
// As wide as both option boxes with the gap between them: they span -15.25 to -0.25 and 0.25 to
// 15.25, together 30.5.
constexpr float kActionsBoxWidth = 2.0f * kBoxWidth + 0.5f;
constexpr float kActionsBoxHeight = 9.0f;
constexpr float kBackY = -10.5f;
constexpr float kBackWidth = 10.0f;
constexpr float kButtonHeight = 1.25f;
// Inside Control Options: two columns of check boxes, rows one unit apart, then the sensitivity.
constexpr float kOptionX = 3.5f;
constexpr float kOptionWidth = 6.5f;
constexpr float kFirstOptionY = 2.25f;
constexpr float kCaptionY = -0.85f;
constexpr float kSliderY = -1.85f;
constexpr float kSliderWidth = 8.0f;
constexpr float kLabelWidth = 2.5f;
// Inside Visual Options: three buttons, one below the other, and the two glow pictures right of them.
constexpr float kVisualButtonX = -1.75f;
constexpr float kVisualButtonWidth = 10.0f;
constexpr float kVisualButtonHeight = 1.0f;
constexpr float kVisualFirstY = 1.2f;
constexpr float kGlowX = 5.5f;
constexpr float kGlowSide = 2.0f;

struct SOptionLook
{
    const char* caption;
    float x;
    float y;
};
// Indexed by ECustomizeOption: the position becomes the check box's user number, which OnOption
// casts back. Reordering the entries without the enum would make a box change another option. The
// rows lie at 2.25, 1.25 and 0.25.
constexpr std::array<SOptionLook, kCustomizeOptionCount> kOptions{{
    {"Relative Move", -kOptionX, kFirstOptionY},
    {"Lock Attack", kOptionX, kFirstOptionY},
    {"Relative Aim", -kOptionX, kFirstOptionY - 1.0f},
    {"Lock Gravity", kOptionX, kFirstOptionY - 1.0f},
    {"Auto Hotkeys", -kOptionX, kFirstOptionY - 2.0f},
    {"Free Cursor", kOptionX, kFirstOptionY - 2.0f},
}};

// The user numbers by which OnButton tells its senders apart. The first three follow the button
// order in BuildVisualOptions, which numbers them ROLE_GLOW + row. The last two must equal
// kColourOk and kGlowOk in MenuCustomizeDialogs.cpp.
enum EButtonRole : int32_t
{
    ROLE_GLOW = 0,
    ROLE_PRIMARY,
    ROLE_SECONDARY,
    ROLE_COLOUR_OK,
    ROLE_GLOW_OK,
};

} // namespace

CCustomizePage::CCustomizePage(const CMenuPageBuilder& builder, Corvath::CScreen* const page,
                               const CProfileManager* const profiles, SHooks hooks)
    : m_Page(page), m_Profiles(profiles), m_Hooks(std::move(hooks))
{
    builder.AddHeader(page, PageFrameOf(PAGE_CUSTOMIZE).header);
    // Empty for now; Open writes the profile's name here.
    m_Name = builder.AddText(page, MenuColours::kNormal, "", 0.0f, kNameY, kBackWidth * 2.0f, kNameScale);
    if (m_Name != nullptr)
    {
        m_Name->SetTextScale(kNameScale);
    }
    m_Back = builder.AddButton(page, "Back", 0.0f, kBackY, kBackWidth, kButtonHeight);
    m_ControlOptions = builder.AddGroupBox(page, "Control Options", kLeftX, kBoxTop, kBoxWidth,
                                           kControlBoxHeight, Corvath::ANCHOR_NORTH);
    m_VisualOptions = builder.AddGroupBox(page, "Visual Options", kRightX, kBoxTop, kBoxWidth,
                                          kVisualBoxHeight, Corvath::ANCHOR_NORTH);
    m_GameActions = builder.AddGroupBox(page, "Game Actions", 0.0f, kActionsBoxTop, kActionsBoxWidth,
                                        kActionsBoxHeight, Corvath::ANCHOR_NORTH);
    // The builders come after the group boxes because they place their controls in the boxes'
    // client frames. BuildGlowDialog also reads m_Profiles, which the initialiser list has set.
    BuildDock(builder);
    BuildControlOptions(builder);
    BuildVisualOptions(builder);
    BuildColourDialog(builder);
    BuildGlowDialog(builder);
}

void CCustomizePage::BuildDock(const CMenuPageBuilder& builder)
{
    // Without its box there is no dock, and Open skips it.
    if (m_GameActions == nullptr)
    {
        return;
    }
    // The dock gets the size of the box's client area, so it fits inside the frame and the
    // caption.
    const Corvath::IFrame* const client = m_GameActions->GetClientFrame();
    m_Dock = CCustomDock::Create(m_GameActions, &builder.GetInterface(), client->GetWidth(),
                                 client->GetHeight(), builder.GetLoader());
    // Sounds are optional: without the hook the dock is still built, but no sound handlers are
    // added.
    if (m_Dock != nullptr && m_Hooks.playSound != nullptr)
    {
        AddDockSoundHandlers(*m_Dock, m_Hooks.playSound);
    }
}

void CCustomizePage::BuildControlOptions(const CMenuPageBuilder& builder)
{
    // If the box could not be made, the controls go on the page itself and remain usable.
    Corvath::IFrame* const box = m_ControlOptions != nullptr ? m_ControlOptions->GetClientFrame() : m_Page;
    for (size_t option = 0; option < kCustomizeOptionCount; ++option)
    {
        m_Controls.m_Options[option] = builder.AddCheckBox(box, kOptions[option].caption, kOptions[option].x,
                                                           kOptions[option].y, kOptionWidth, 1.0f);
        if (m_Controls.m_Options[option] != nullptr)
        {
            m_Controls.m_Options[option]->SetUserInt(static_cast<int32_t>(option));
            // The handler receives this object as a raw pointer, so the page must stay alive and
            // at the same address for as long as its controls can raise events.
            m_Controls.m_Options[option]->AddHandler(Corvath::kCheckBoxCode, 0, OnOption, this);
        }
    }
    m_Controls.m_SensitivityCaption =
        builder.AddText(box, MenuColours::kNormal, "Aim Sensitivity", 0.0f, kCaptionY, kSliderWidth, 1.0f);
    m_Controls.m_Sensitivity = builder.AddSlider(box, kSensitivitySteps, 0.0f, kSliderY, kSliderWidth, 1.0f);
    if (m_Controls.m_Sensitivity != nullptr)
    {
        m_Controls.m_Sensitivity->AddHandler(Corvath::kSliderCode, Corvath::kSliderChanged, OnSensitivity,
                                             this);
        // The highlight links the two controls, so it needs both of them.
        if (m_Controls.m_SensitivityCaption != nullptr)
        {
            AddSensitivityCaptionHighlight(*m_Controls.m_Sensitivity, *m_Controls.m_SensitivityCaption);
        }
    }
    // The two labels sit just outside the slider's ends, at -4 and 4 for a width of 8. "Slow" is
    // held by its east edge and "Fast" by its west edge, so the texts grow away from the slider.
    if (Corvath::CStaticText* const slow =
            builder.AddText(box, MenuColours::kNormal, "Slow", -kSliderWidth / 2.0f, kSliderY, kLabelWidth,
                            1.0f, Corvath::ANCHOR_EAST))
    {
        slow->SetAlignX(Corvath::kAlignRight);
    }
    if (Corvath::CStaticText* const fast =
            builder.AddText(box, MenuColours::kNormal, "Fast", kSliderWidth / 2.0f, kSliderY, kLabelWidth,
                            1.0f, Corvath::ANCHOR_WEST))
    {
        fast->SetAlignX(Corvath::kAlignLeft);
    }
}

void CCustomizePage::BuildVisualOptions(const CMenuPageBuilder& builder)
{
    Corvath::IFrame* const box = m_VisualOptions != nullptr ? m_VisualOptions->GetClientFrame() : m_Page;
    // Each caption is paired with the address of the member that keeps its button, so one loop can
    // build and store all three. The order must match the first values of EButtonRole.
    const std::array<std::pair<const char*, Corvath::IFrame**>, 3> buttons{{
        {"Glow Graphic", &m_Controls.m_GlowButton},
        {"Primary Color", &m_Controls.m_PrimaryButton},
        {"Secondary Color", &m_Controls.m_SecondaryButton},
    }};
    for (size_t row = 0; row < buttons.size(); ++row)
    {
        // The step is kButtonHeight, 1.25, while these buttons are 1 high, which leaves a gap of
        // 0.25: the rows lie at 1.2, -0.05 and -1.3.
        Corvath::IFrame* const button = builder.AddButton(
            box, buttons[row].first, kVisualButtonX, kVisualFirstY - kButtonHeight * static_cast<float>(row),
            kVisualButtonWidth, kVisualButtonHeight);
        *buttons[row].second = button;
        if (button != nullptr)
        {
            button->SetUserInt(static_cast<int32_t>(ROLE_GLOW + static_cast<int32_t>(row)));
            button->AddHandler(Corvath::kButtonCode, 0, OnButton, this);
        }
    }
    for (size_t glow = 0; glow < m_Controls.m_GlowPictures.size(); ++glow)
    {
        // The pictures stand one above the other at 1 and -1, exactly one side apart, so they
        // touch without overlapping.
        const float y = glow == GLOW_FIRST ? kGlowSide / 2.0f : -kGlowSide / 2.0f;
        m_Controls.m_GlowPictures[glow] =
            builder.AddIcon(box, kGlowX - kGlowSide / 2.0f, y, kGlowSide, kGlowSide);
    }
}

// Everything is set as a program change, which the handlers leave alone: opening stores nothing.
void CCustomizePage::Open(SPlayerProfile& profile, Corvath::CListElement* const row)
{
    // Only the address is kept, and the handlers write through it later, so the profile must
    // outlive its time on this page. Opening another profile replaces it.
    m_Profile = &profile;
    // May be null, when no list row shows the profile; OnColourSlider tests for that.
    m_Row = row;
    if (m_Dock != nullptr)
    {
        m_Dock->SetProfile(&profile);
    }
    ApplyPrimaryColour(profile.m_Colour1);
    ApplySecondaryColour(profile.m_Colour2);
    ShowProfileOnControls(m_Controls, profile, m_Profiles);
    if (m_Name != nullptr)
    {
        // The new string replaces the old one whole, so the colour prefix has to be put in front
        // again.
        m_Name->SetString(MenuColours::kNormal + profile.m_Name);
    }
}

void CCustomizePage::Update(const double seconds)
{
    // Called while the page is hidden as well; visibility is passed along for the helper to act
    // on.
    TurnGlowPictures(m_Controls, seconds, m_Page != nullptr && m_Page->IsVisible());
}

// Serves both the Ok buttons, which ignore the result, and outside callers, who get what
// CloseCustomizeDialog reports.
bool CCustomizePage::CloseDialog()
{
    return CloseCustomizeDialog(m_Controls);
}

void CCustomizePage::ApplyPrimaryColour(const uint32_t colour)
{
    TintPrimaryControls(m_Controls, colour);
    // These four are members of the page and not part of m_Controls, so the helper above does not
    // reach them. Any of them may be null.
    for (Corvath::IFrame* const frame : {m_Back, m_ControlOptions, m_VisualOptions, m_GameActions})
    {
        TintIfMade(frame, colour);
    }
}

void CCustomizePage::ApplySecondaryColour(const uint32_t colour)
{
    TintSecondaryControls(m_Controls, colour);
}

bool CCustomizePage::OnOption(Corvath::IFrame* const sender, Corvath::SEvent, void* const parameter,
                              void* const user)
{
    auto* const page = static_cast<CCustomizePage*>(user);
    // Open sets the boxes too, and those changes must not be written back as if the player had
    // made them.
    if (!ChangedByUser(parameter) || page->m_Profile == nullptr)
    {
        return false;
    }
    const auto option = static_cast<ECustomizeOption>(sender->GetUserInt());
    // ProfileOption gives access to the profile's own field, so the assignment stores the choice
    // at once. Only state 1 counts as checked; any other is stored as false.
    ProfileOption(*page->m_Profile, option) = page->m_Controls.m_Options[option]->GetState() == 1;
    if ((option == CUSTOMIZE_RELATIVE_MOVE || option == CUSTOMIZE_RELATIVE_AIM) &&
        page->m_Controls.m_Sensitivity != nullptr)
    {
        page->m_Controls.m_Sensitivity->SetEnabled(true);
    }
    return false;
}

bool CCustomizePage::OnSensitivity(Corvath::IFrame*, Corvath::SEvent, void* const parameter, void* const user)
{
    auto* const page = static_cast<CCustomizePage*>(user);
    // Only a move by the user is converted back into a sensitivity. A stored value that falls
    // between two slider steps therefore survives opening the page.
    if (ChangedByUser(parameter) && page->m_Profile != nullptr && page->m_Controls.m_Sensitivity != nullptr)
    {
        page->m_Profile->m_AimSensitivity = SliderSensitivity(page->m_Controls.m_Sensitivity->GetValue());
    }
    return false;
}

// Serves the three visual buttons and both dialogs' Ok buttons, told apart by their user number. A
// number without a case does nothing.
bool CCustomizePage::OnButton(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    auto* const page = static_cast<CCustomizePage*>(user);
    switch (static_cast<EButtonRole>(sender->GetUserInt()))
    {
    case ROLE_GLOW:
        page->OpenGlowDialog();
        break;
    case ROLE_PRIMARY:
        page->OpenColourDialog(true);
        break;
    case ROLE_SECONDARY:
        page->OpenColourDialog(false);
        break;
    // One case is enough for both, as CloseDialog works on the shared controls and needs no word
    // of which dialog is open.
    case ROLE_COLOUR_OK:
    case ROLE_GLOW_OK:
        page->CloseDialog();
        break;
    }
    return false;
}
