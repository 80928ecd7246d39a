// The customise screen's colour dialog and glow dialog.

#include "Menu/CampaignMenu/CampaignMenu.h"
#include "Menu/CampaignMenu/HubCustomize.h"
#include "Menu/CampaignMenu/PlayerCampaignMenu.h"
#include "Menu/MainMenu/MenuColours.h"
#include "Menu/MainMenu/MenuPageBuilder.h"
#include "Player/Player.h"
#include "ProfileManager/PlayerProfile.h"
#include "ProfileManager/ProfileManager.h"

#include "Interface/Control/Dialog.h"
#include "Interface/Control/Slider.h"
#include "Interface/Control/StaticImage.h"
#include "Interface/Control/StaticText.h"
#include "Interface/ControlCodes.h"
#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"
#include "Interface/Screen.h"

#include <string>

namespace
{
// In interface units, from the dialog's centre.
constexpr float kDialogWidth = 15.0f;
constexpr float kColourHeight = 11.5f;
constexpr float kGlowHeight = 14.5f;
constexpr float kLineHeight = 1.0f;
constexpr float kColourRowWidth = 7.5f;
constexpr std::array<const char*, 3> kColourNames{"Red", "Green", "Blue"};
constexpr std::array<float, 3> kColourCaptionY{3.25f, 1.25f, -0.75f};
constexpr float kColourSliderX = -5.0f;
// The right edge of the value texts, which is half of the dialog's width of 15.
constexpr float kColourValueX = 7.5f;
constexpr float kColourOkY = -3.25f;
constexpr float kGlowSliderWidth = 10.0f;
constexpr std::array<float, 2> kGlowSliderY{4.75f, -3.25f};
// The pictures grow towards the middle place, index 2, which is the largest with a side of 3.
constexpr std::array<float, kGlowCarouselSize> kCarouselSide{1.5f, 2.25f, 3.0f, 2.25f, 1.5f};
// The first carousel hangs from these heights, the second stands on them.
constexpr std::array<std::array<float, kGlowCarouselSize>, 2> kCarouselY{{
    {3.75f, 2.75f, 1.75f, 2.75f, 3.75f},
    {-3.25f, -2.25f, -1.25f, -2.25f, -3.25f},
}};
constexpr float kCarouselSpacing = 3.0f;
constexpr float kGlowOkY = -4.75f;
constexpr float kOkWidth = 5.0f;
constexpr float kOkHeight = 1.25f;
constexpr int32_t kSecondaryButton = 1;

// Returns null when the builder makes no window; both callers then leave the dialog out.
Corvath::CDialog* AddFixedWindow(const CMenuPageBuilder& builder, const float height)
{
    Corvath::CDialog* const dialog = builder.AddWindow(nullptr, kDialogWidth, height);
    if (dialog != nullptr)
    {
        dialog->SetMovable(false);
    }
    return dialog;
}
} // namespace

// Gives a dialog its two ways of closing, the "Ok" button and a secondary release. The button is
// handed back through the reference, as null when it could not be made.
void CHubCustomize::AddDialogOk(const CMenuPageBuilder& builder, Corvath::CDialog& dialog, const float y,
                                const int32_t role, Corvath::IFrame*& ok)
{
    ok = builder.AddButton(dialog.GetClientFrame(), "Ok", 0.0f, y, kOkWidth, kOkHeight);
    if (ok != nullptr)
    {
        ok->SetUserInt(role);
        ok->AddHandler(Corvath::kButtonCode, 0, OnButton, this);
    }
    // Registered on the dialog itself and outside the check above, so the dialog can be closed
    // even without its button.
    dialog.AddHandler(Corvath::kPointerCode, Corvath::POINTER_RELEASED, OnDialogSecondary, this);
}

void CHubCustomize::BuildColourDialog(const CMenuPageBuilder& builder)
{
    m_Controls.m_ColourDialog = AddFixedWindow(builder, kColourHeight);
    if (m_Controls.m_ColourDialog == nullptr)
    {
        // The member stays null, and OpenDialog ignores a null dialog, so the colour buttons then
        // do nothing.
        return;
    }
    Corvath::IFrame* const client = m_Controls.m_ColourDialog->GetClientFrame();
    builder.AddText(client, MenuColours::kNormal, "Color", 0.0f, 4.75f, kDialogWidth, kLineHeight);
    for (size_t colour = 0; colour < m_Controls.m_ColourSliders.size(); ++colour)
    {
        const float y = kColourCaptionY[colour];
        builder.AddText(client, MenuColours::kNormal, kColourNames[colour], 0.0f, y, kColourRowWidth,
                        kLineHeight);
        Corvath::CSlider* const slider =
            builder.AddSlider(client, kColourSliderSteps, 0.0f, y - 1.0f, kColourRowWidth, kLineHeight);
        m_Controls.m_ColourSliders[colour] = slider;
        if (slider != nullptr)
        {
            // The slider was created at x 0 without an anchor of its own, so it is placed again
            // after the anchor changes: x -5 is now its left edge, and its width of 7.5 takes it
            // to 2.5.
            slider->SetAnchor(Corvath::ANCHOR_NORTH_WEST);
            slider->SetPosition(kColourSliderX, y - 1.0f);
            // Tells the shared handler which of the three colour parts has moved.
            slider->SetUserInt(static_cast<int32_t>(colour));
            slider->AddHandler(Corvath::kSliderCode, Corvath::kSliderChanged, OnColourSlider, this);
        }
        m_Controls.m_ColourValues[colour] =
            builder.AddText(client, MenuColours::kNormal, "0", kColourValueX, y - 1.0f, kColourRowWidth,
                            kLineHeight, Corvath::ANCHOR_NORTH_EAST);
    }
    AddDialogOk(builder, *m_Controls.m_ColourDialog, kColourOkY, ROLE_OK, m_Controls.m_ColourOk);
}

void CHubCustomize::BuildGlowDialog(const CMenuPageBuilder& builder)
{
    m_Controls.m_GlowDialog = AddFixedWindow(builder, kGlowHeight);
    if (m_Controls.m_GlowDialog == nullptr)
    {
        return;
    }
    Corvath::IFrame* const client = m_Controls.m_GlowDialog->GetClientFrame();
    builder.AddText(client, MenuColours::kNormal, "Glow", 0.0f, 6.25f, kDialogWidth, kLineHeight);
    const CProfileManager* const profiles = m_Hub.GetServices().m_Profiles;
    // Without a profile manager the slider gets no steps. The number of glow sets is read once,
    // when the dialog is built.
    const auto steps = static_cast<int32_t>(profiles != nullptr ? profiles->GetGlowSetCount() : 0);
    for (size_t glow = 0; glow < m_Controls.m_GlowSliders.size(); ++glow)
    {
        Corvath::CSlider* const slider =
            builder.AddSlider(client, steps, 0.0f, kGlowSliderY[glow], kGlowSliderWidth, kLineHeight);
        m_Controls.m_GlowSliders[glow] = slider;
        if (slider != nullptr)
        {
            // OnGlowSlider casts this number back to EGlow, so the sliders must stay in that
            // enumeration's order.
            slider->SetUserInt(static_cast<int32_t>(glow));
            slider->AddHandler(Corvath::kSliderCode, Corvath::kSliderChanged, OnGlowSlider, this);
        }
        for (size_t place = 0; place < kGlowCarouselSize; ++place)
        {
            const float side = kCarouselSide[place];
            Corvath::CStaticImage* const picture = builder.AddIcon(client, 0.0f, 0.0f, side, side);
            m_Controls.m_Carousels[glow][place] = picture;
            if (picture != nullptr)
            {
                // The first carousel is held by its top edges and the second by its bottom edges.
                // In the middle, with a side of 3, the first reaches from 1.75 down to -1.25 and
                // the second from -1.25 up to 1.75, so both cover the same square and show the
                // chosen glows together.
                picture->SetAnchor(glow == GLOW_FIRST ? Corvath::ANCHOR_NORTH : Corvath::ANCHOR_SOUTH);
                // Places 0 to 4 land at x -6, -3, 0, 3 and 6, so the middle one is centred.
                picture->SetPosition(kCarouselSpacing * static_cast<float>(place) - 6.0f,
                                     kCarouselY[glow][place]);
            }
        }
    }
    AddDialogOk(builder, *m_Controls.m_GlowDialog, kGlowOkY, ROLE_OK, m_Controls.m_GlowOk);
}

void CHubCustomize::OpenDialog(Corvath::CDialog* const dialog)
{
    // Only one dialog can be open at a time. The profile check is also what lets the two functions
    // called below use the profile without testing it again.
    if (Profile() == nullptr || dialog == nullptr || IsDialogOpen(m_Controls.m_ColourDialog) ||
        IsDialogOpen(m_Controls.m_GlowDialog))
    {
        return;
    }
    Corvath::CDialog::Open(&m_Screen, dialog);
    // Any dialog other than the colour one is treated as the glow dialog, so a third dialog would
    // need its own branch here.
    if (dialog == m_Controls.m_ColourDialog)
    {
        OnColourDialogOpen();
    }
    else
    {
        OnGlowDialogOpen();
    }
}

bool CHubCustomize::CloseDialog()
{
    return CloseCustomizeDialog(m_Controls);
}

void CHubCustomize::OnDialogOk()
{
    // Nothing was open, so the player's ship is left as it is.
    if (!CloseDialog())
    {
        return;
    }
    // The ship wears the glows and their colours as edited.
    if (auto* const player = dynamic_cast<CPlayer*>(m_Menu.GetPlayer()))
    {
        player->UpdateGlowFromProfile();
    }
}

bool CHubCustomize::OnDialogSecondary(Corvath::IFrame*, Corvath::SEvent, void* const parameter,
                                      void* const user)
{
    const auto* const pointer = static_cast<const Corvath::SPointerEvent*>(parameter);
    // Other buttons, and events without pointer data, are left unhandled and leave the dialog
    // open.
    if (pointer == nullptr || pointer->m_Button != kSecondaryButton)
    {
        return false;
    }
    // Has the same effect as pressing "Ok": the edits are kept, not undone.
    static_cast<CHubCustomize*>(user)->OnDialogOk();
    return true;
}

// Returns a reference into the profile itself, so the same function serves for reading the colour
// on opening and for storing it on a slider move. It must not be kept beyond the profile's life.
uint32_t& CHubCustomize::EditedColour(SPlayerProfile& profile) const
{
    return m_EditingPrimary ? profile.m_Colour1 : profile.m_Colour2;
}

void CHubCustomize::OnColourDialogOpen()
{
    // The profile is used unchecked because OpenDialog has already made sure there is one. The
    // colour that comes back from placing the sliders is applied to the menu, so opening the
    // dialog already tints it.
    ApplyEditedColour(PlaceColourDialog(m_Controls, EditedColour(*Profile())));
}

// The primary colour themes the player's menu and marks the player in every menu; the secondary one
// themes the menu's second set.
void CHubCustomize::ApplyEditedColour(const uint32_t colour)
{
    if (m_EditingPrimary)
    {
        m_Menu.SetPrimaryColour(colour);
        m_Hub.RefreshPlayerColours();
    }
    else
    {
        m_Menu.SetSecondaryColour(colour);
    }
}

bool CHubCustomize::OnColourSlider(Corvath::IFrame* const sender, Corvath::SEvent, void* const parameter,
                                   void* const user)
{
    auto* const self = static_cast<CHubCustomize*>(user);
    SPlayerProfile* const profile = self->Profile();
    // The profile is tested first, so without one the slider's move is not taken at all.
    if (profile == nullptr || !TakeColourSliderMove(self->m_Controls, sender->GetUserInt(), parameter))
    {
        return false;
    }
    // Built from all three sliders and not only the moved one, because the profile holds the
    // colour as a single value.
    const uint32_t colour = ColourOfSliders(self->m_Controls.m_ColourSliders);
    // Stored before it is applied, so whatever reads the profile during the refresh finds the new
    // colour. Each move is stored at once, which leaves closing the dialog with no colour to save.
    self->EditedColour(*profile) = colour;
    self->ApplyEditedColour(colour);
    return false;
}

void CHubCustomize::OnGlowDialogOpen()
{
    // Relies on the profile check in OpenDialog, as the colour dialog does; the profile manager
    // may still be null here.
    PlaceGlowDialog(m_Controls, *Profile(), m_Hub.GetServices().m_Profiles);
}

bool CHubCustomize::OnGlowSlider(Corvath::IFrame* const sender, Corvath::SEvent, void* const parameter,
                                 void* const user)
{
    auto* const self = static_cast<CHubCustomize*>(user);
    const int32_t glow = sender->GetUserInt();
    // Moves made by the program stop here, so placing the dialog's sliders does not count as an
    // edit. The glow number is cast to EGlow only after this test.
    if (GlowSliderMovedByUser(glow, parameter))
    {
        UpdateGlowCarousel(self->m_Controls, static_cast<EGlow>(glow), self->m_Hub.GetServices().m_Profiles,
                           self->Profile());
    }
    return false;
}
