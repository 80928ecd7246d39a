/*
 * Builds the Customize page's two popups, one for a colour and one for the glow pictures, and
 * reacts to their sliders. The build methods run once from the page's constructor, and the open
 * methods later place the current profile's values on the controls. One colour dialog serves both
 * colours: m_EditingPrimary, set on opening, tells EditedColour which profile field the sliders
 * work on. Colour moves go straight into the profile, so Ok has nothing left to store.
 */
#include "Menu/Controls/ProfileEditing.h"
#include "Menu/MainMenu/MenuColours.h"
#include "Menu/MainMenu/MenuCustomizePage.h"
#include "Menu/MainMenu/MenuPageBuilder.h"
#include "ProfileManager/PlayerProfile.h"
#include "ProfileManager/ProfileManager.h"

#include "Graphics/TextLayout.h"
#include "Interface/Control/Dialog.h"
#include "Interface/Control/Slider.h"
#include "Interface/Control/StaticImage.h"
#include "Interface/Control/StaticText.h"
#include "Interface/ControlCodes.h"
#include "Interface/Screen.h"

#include <string>

namespace
{
// In interface units. The colour dialog: a row per colour, its slider and its value on the right.
constexpr float kColourWidth = 15.0f;
constexpr float kColourHeight = 11.0f;
constexpr float kColourSliderWidth = 7.5f;
constexpr float kColourCaptionX = -5.25f;
constexpr float kColourValueX = 5.5f;
constexpr float kColourFirstY = 2.75f;
constexpr float kColourStep = 2.0f;
// The glow dialog: a slider above and one below, each over a row of five pictures.
constexpr float kGlowWidth = 15.0f;
constexpr float kGlowHeight = 14.0f;
constexpr float kGlowSliderWidth = 12.0f;
constexpr std::array<float, 2> kGlowSliderY{4.75f, -1.25f};
constexpr std::array<float, 2> kCarouselY{2.5f, -3.5f};
constexpr std::array<float, CCustomizePage::kCarouselSize> kCarouselX{-6.0f, -3.0f, 0.0f, 3.0f, 6.0f};
// Sides grow towards the middle place, so the centre picture of the five is the largest.
constexpr std::array<float, CCustomizePage::kCarouselSize> kCarouselSide{1.5f, 2.25f, 3.0f, 2.25f, 1.5f};
constexpr float kOkWidth = 5.0f;
constexpr float kOkHeight = 1.25f;
constexpr float kTitleHeight = 1.0f;

// These are the values of ROLE_COLOUR_OK and ROLE_GLOW_OK in MenuCustomizePage.cpp, whose OnButton
// handles both buttons. Change them together, or Ok would run another button's action or none.
constexpr int32_t kColourOk = 3;
constexpr int32_t kGlowOk = 4;
// Indexed by slider, so there must be a name for each entry of m_ColourSliders, in the same order.
constexpr std::array<const char*, 3> kColourNames{"Red", "Green", "Blue"};

void AddTitle(const CMenuPageBuilder& builder, Corvath::CDialog& dialog, const char* title, const float width)
{
    // A dialog without a title bar simply goes untitled.
    if (Corvath::IFrame* const bar = dialog.GetTitleBar())
    {
        builder.AddText(bar, MenuColours::kNormal, title, 0.0f, 0.0f, width, kTitleHeight);
    }
}
} // namespace

void CCustomizePage::BuildColourDialog(const CMenuPageBuilder& builder)
{
    // The window is made without a parent; OpenColourDialog passes the page when it opens it. If
    // it cannot be made, the controls inside are not built either, and OpenColourDialog does
    // nothing.
    m_Controls.m_ColourDialog = builder.AddWindow(nullptr, kColourWidth, kColourHeight);
    if (m_Controls.m_ColourDialog == nullptr)
    {
        return;
    }
    AddTitle(builder, *m_Controls.m_ColourDialog, "Color", kColourWidth);
    Corvath::IFrame* const client = m_Controls.m_ColourDialog->GetClientFrame();
    for (size_t colour = 0; colour < m_Controls.m_ColourSliders.size(); ++colour)
    {
        // The rows go downwards: 2.75, 0.75 and -1.25 for the three colours.
        const float y = kColourFirstY - kColourStep * static_cast<float>(colour);
        builder.AddText(client, MenuColours::kNormal, kColourNames[colour], kColourCaptionX, y, 3.0f, 1.0f);
        m_Controls.m_ColourSliders[colour] =
            builder.AddSlider(client, kColourSteps, 0.0f, y, kColourSliderWidth, 1.0f);
        m_Controls.m_ColourValues[colour] =
            builder.AddText(client, MenuColours::kNormal, "0", kColourValueX, y, 3.0f, 1.0f);
        if (m_Controls.m_ColourSliders[colour] != nullptr)
        {
            // The index travels with the slider, because all three share one handler that has to
            // tell them apart.
            m_Controls.m_ColourSliders[colour]->SetUserInt(static_cast<int32_t>(colour));
            m_Controls.m_ColourSliders[colour]->AddHandler(Corvath::kSliderCode, Corvath::kSliderChanged,
                                                           OnColourSlider, this);
        }
    }
    // One step below the last row and half a unit more: 2.75 - 6 - 0.5 = -3.75.
    m_Controls.m_ColourOk =
        builder.AddButton(client, "Ok", 0.0f, kColourFirstY - 3.0f * kColourStep - 0.5f, kOkWidth, kOkHeight);
    if (m_Controls.m_ColourOk != nullptr)
    {
        m_Controls.m_ColourOk->SetUserInt(kColourOk);
        m_Controls.m_ColourOk->AddHandler(Corvath::kButtonCode, 0, OnButton, this);
    }
}

void CCustomizePage::BuildGlowDialog(const CMenuPageBuilder& builder)
{
    m_Controls.m_GlowDialog = builder.AddWindow(nullptr, kGlowWidth, kGlowHeight);
    if (m_Controls.m_GlowDialog == nullptr)
    {
        return;
    }
    AddTitle(builder, *m_Controls.m_GlowDialog, "Glow", kGlowWidth);
    Corvath::IFrame* const client = m_Controls.m_GlowDialog->GetClientFrame();
    // The number of steps is taken once, while building, from the number of glow sets. Without a
    // profile manager it is 0.
    const auto steps = static_cast<int32_t>(m_Profiles != nullptr ? m_Profiles->GetGlowSetCount() : 0);
    for (size_t glow = 0; glow < m_Controls.m_GlowSliders.size(); ++glow)
    {
        m_Controls.m_GlowSliders[glow] =
            builder.AddSlider(client, steps, 0.0f, kGlowSliderY[glow], kGlowSliderWidth, 1.0f);
        if (m_Controls.m_GlowSliders[glow] != nullptr)
        {
            // OnGlowSlider casts this number back to EGlow, so the array order must follow that
            // enum.
            m_Controls.m_GlowSliders[glow]->SetUserInt(static_cast<int32_t>(glow));
            m_Controls.m_GlowSliders[glow]->AddHandler(Corvath::kSliderCode, Corvath::kSliderChanged,
                                                       OnGlowSlider, this);
        }
        for (size_t place = 0; place < kCarouselSize; ++place)
        {
            const float side = kCarouselSide[place];
            // kCarouselX holds the middles, so half the side is taken off to get the left edge: -6
            // - 0.75 = -6.75 for the first picture and 0 - 1.5 = -1.5 for the middle one.
            m_Controls.m_Carousels[glow][place] =
                builder.AddIcon(client, kCarouselX[place] - side / 2.0f, kCarouselY[glow], side, side);
        }
    }
    // Two units above the lower edge of the client area's nominal height: -14 / 2 + 2 = -5.
    m_Controls.m_GlowOk =
        builder.AddButton(client, "Ok", 0.0f, -kGlowHeight / 2.0f + 2.0f, kOkWidth, kOkHeight);
    if (m_Controls.m_GlowOk != nullptr)
    {
        m_Controls.m_GlowOk->SetUserInt(kGlowOk);
        m_Controls.m_GlowOk->AddHandler(Corvath::kButtonCode, 0, OnButton, this);
    }
}

// Gives a reference into the open profile, so assigning to the result changes the profile although
// the method is const. m_Profile must not be null; callers test it first.
uint32_t& CCustomizePage::EditedColour() const
{
    return m_EditingPrimary ? m_Profile->m_Colour1 : m_Profile->m_Colour2;
}

void CCustomizePage::OpenColourDialog(const bool primary)
{
    if (m_Profile == nullptr || m_Controls.m_ColourDialog == nullptr)
    {
        return;
    }
    // Must come before EditedColour, which would otherwise pick the colour edited last time.
    m_EditingPrimary = primary;
    Corvath::CDialog::Open(m_Page, m_Controls.m_ColourDialog);
    // The page is tinted with the value PlaceColourDialog returns, not with the stored field
    // directly.
    const uint32_t colour = PlaceColourDialog(m_Controls, EditedColour());
    if (primary)
    {
        ApplyPrimaryColour(colour);
    }
    else
    {
        ApplySecondaryColour(colour);
    }
}

bool CCustomizePage::OnColourSlider(Corvath::IFrame* const sender, Corvath::SEvent, void* const parameter,
                                    void* const user)
{
    auto* const page = static_cast<CCustomizePage*>(user);
    // The profile is tested first, so without one the move is not even taken over into the
    // controls.
    if (page->m_Profile == nullptr ||
        !TakeColourSliderMove(page->m_Controls, sender->GetUserInt(), parameter))
    {
        return false;
    }
    // The colour is put together from all three sliders, so moving one keeps the other two parts.
    const uint32_t colour = ColourOfSliders(page->m_Controls.m_ColourSliders);
    // Each move is written at once. There is no copy of the old colour to go back to.
    page->EditedColour() = colour;
    if (!page->m_EditingPrimary)
    {
        page->ApplySecondaryColour(colour);
        return false;
    }
    page->ApplyPrimaryColour(colour);
    // Only the primary colour reaches the profile's list row. Both the row and the hook are
    // optional.
    if (page->m_Row != nullptr && page->m_Hooks.recolourRow)
    {
        page->m_Hooks.recolourRow(*page->m_Row, *page->m_Profile);
    }
    return false;
}

void CCustomizePage::OpenGlowDialog()
{
    if (m_Profile == nullptr || m_Controls.m_GlowDialog == nullptr)
    {
        return;
    }
    Corvath::CDialog::Open(m_Page, m_Controls.m_GlowDialog);
    PlaceGlowDialog(m_Controls, *m_Profile, m_Profiles);
}

bool CCustomizePage::OnGlowSlider(Corvath::IFrame* const sender, Corvath::SEvent, void* const parameter,
                                  void* const user)
{
    auto* const page = static_cast<CCustomizePage*>(user);
    const int32_t glow = sender->GetUserInt();
    // Tells a user's move from a value set by the program, such as when the dialog is opened.
    if (GlowSliderMovedByUser(glow, parameter))
    {
        UpdateGlowCarousel(page->m_Controls, static_cast<EGlow>(glow), page->m_Profiles, page->m_Profile);
    }
    return false;
}
