#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace Corvath
{
class CCheckBox;
class CDialog;
class IFrame;
class CSlider;
class CStaticImage;
class CStaticText;
} // namespace Corvath

class CProfileManager;
struct SGlowSet;
struct SPlayerProfile;

// What the main menu's Customize page and the hub's customise screen edit the same way: the six control
// options, a colour on three byte sliders and a glow set on a carousel of five pictures, with two turning
// glow pictures.

enum ECustomizeOption : size_t
{
    CUSTOMIZE_RELATIVE_MOVE = 0,
    CUSTOMIZE_LOCK_ATTACK,
    CUSTOMIZE_RELATIVE_AIM,
    CUSTOMIZE_LOCK_GRAVITY,
    CUSTOMIZE_AUTO_HOTKEYS,
    CUSTOMIZE_FREE_CURSOR,
};
inline constexpr size_t kCustomizeOptionCount = 6;

enum ECustomizeColour : size_t
{
    COLOUR_RED = 0,
    COLOUR_GREEN,
    COLOUR_BLUE,
};
enum ECustomizeGlow : size_t
{
    GLOW_FIRST = 0,
    GLOW_SECOND,
};
inline constexpr size_t kCustomizeGlowCount = 2;

// Whether a control's change event came from the user (its parameter byte is set); what the program sets
// stores nothing.
bool ChangedByUser(const void* parameter);

// The profile's flag behind an option's check box.
bool& ProfileOption(SPlayerProfile& profile, ECustomizeOption option);
const bool& ProfileOption(const SPlayerProfile& profile, ECustomizeOption option);

// The "Aim Sensitivity" caption turns white while the pointer is over the slider, light grey again when it
// leaves. The caption must live as long as the slider.
void AddSensitivityCaptionHighlight(Corvath::CSlider& slider, Corvath::CStaticText& caption);

// Red, green and blue sliders of 256 steps each; a missing slider counts as 0.
using ColourSliders = std::array<Corvath::CSlider*, 3>;
inline constexpr int32_t kColourSliderSteps = 256;
// The slider's byte: its step, which is its value times 255 without rounding error.
uint32_t ColourSliderByte(const Corvath::CSlider* slider);
// The opaque colour of the three sliders.
uint32_t ColourOfSliders(const ColourSliders& sliders);
// Puts each slider on its byte of the colour (alpha is not shown).
void PlaceColourSliders(const ColourSliders& sliders, uint32_t colour);

// Five pictures, the glow at the slider's step in the middle and its neighbours either side.
inline constexpr size_t kGlowCarouselSize = 5;
using GlowCarousel = std::array<Corvath::CStaticImage*, kGlowCarouselSize>;
// Shows the glow list's entries around step (none where the list has no entry) and returns the middle
// one; null without profiles or beyond the list.
const SGlowSet* FillGlowCarousel(const GlowCarousel& carousel, const CProfileManager* profiles, int32_t step);

// The controls both customise views hold; each may be null where the factory made none. The dialogs are
// open while they have a parent.
struct SCustomizeControls
{
    Corvath::IFrame* m_GlowButton = nullptr;
    Corvath::IFrame* m_PrimaryButton = nullptr;
    Corvath::IFrame* m_SecondaryButton = nullptr;
    std::array<Corvath::CStaticImage*, kCustomizeGlowCount> m_GlowPictures{};
    std::array<Corvath::CCheckBox*, kCustomizeOptionCount> m_Options{};
    Corvath::CSlider* m_Sensitivity = nullptr;
    Corvath::CStaticText* m_SensitivityCaption = nullptr;

    Corvath::CDialog* m_ColourDialog = nullptr;
    ColourSliders m_ColourSliders{};
    std::array<Corvath::CStaticText*, 3> m_ColourValues{};
    Corvath::IFrame* m_ColourOk = nullptr;
    Corvath::CDialog* m_GlowDialog = nullptr;
    std::array<Corvath::CSlider*, kCustomizeGlowCount> m_GlowSliders{};
    std::array<GlowCarousel, kCustomizeGlowCount> m_Carousels{};
    Corvath::IFrame* m_GlowOk = nullptr;
};

// The views that hold the shared controls show them to their callers through these.
class CCustomizeControlsView
{
public:
    Corvath::IFrame* GetGlowButton() const { return m_Controls.m_GlowButton; }
    Corvath::IFrame* GetPrimaryButton() const { return m_Controls.m_PrimaryButton; }
    Corvath::IFrame* GetSecondaryButton() const { return m_Controls.m_SecondaryButton; }
    Corvath::CStaticImage* GetGlowPicture(ECustomizeGlow glow) const
    {
        return m_Controls.m_GlowPictures[glow];
    }
    Corvath::CCheckBox* GetOption(ECustomizeOption option) const { return m_Controls.m_Options[option]; }
    Corvath::CSlider* GetSensitivity() const { return m_Controls.m_Sensitivity; }
    Corvath::CStaticText* GetSensitivityCaption() const { return m_Controls.m_SensitivityCaption; }

    Corvath::CDialog* GetColourDialog() const { return m_Controls.m_ColourDialog; }
    Corvath::CSlider* GetColourSlider(ECustomizeColour colour) const
    {
        return m_Controls.m_ColourSliders[colour];
    }
    Corvath::CStaticText* GetColourValue(ECustomizeColour colour) const
    {
        return m_Controls.m_ColourValues[colour];
    }
    Corvath::IFrame* GetColourOk() const { return m_Controls.m_ColourOk; }
    Corvath::CDialog* GetGlowDialog() const { return m_Controls.m_GlowDialog; }
    Corvath::CSlider* GetGlowSlider(ECustomizeGlow glow) const { return m_Controls.m_GlowSliders[glow]; }
    Corvath::CStaticImage* GetCarouselPicture(ECustomizeGlow glow, size_t place) const
    {
        return m_Controls.m_Carousels[glow][place];
    }
    Corvath::IFrame* GetGlowOk() const { return m_Controls.m_GlowOk; }

protected:
    CCustomizeControlsView() = default;
    ~CCustomizeControlsView() = default;

    SCustomizeControls m_Controls;
};

// The profile's id of its first or second glow set.
int32_t& ProfileGlowSet(SPlayerProfile& profile, ECustomizeGlow glow);
int32_t ProfileGlowSet(const SPlayerProfile& profile, ECustomizeGlow glow);

// Shows the profile's glows, options and sensitivity (the slider enabled) as program changes, which store
// nothing; profiles may be null, and the glow pictures then show none.
void ShowProfileOnControls(const SCustomizeControls& controls, const SPlayerProfile& profile,
                           const CProfileManager* profiles);

// The glow pictures turn one radian a second of the clock, the second one backwards, while picturesShown;
// the middles of the carousels likewise while the glow dialog is open.
void TurnGlowPictures(const SCustomizeControls& controls, double seconds, bool picturesShown);

bool IsDialogOpen(const Corvath::CDialog* dialog);
// Closes the open one of the colour and glow dialogs; false when neither was open.
bool CloseCustomizeDialog(const SCustomizeControls& controls);

// The colour previews: the shared controls that wear the primary colour, and those that wear the secondary.
void TintPrimaryControls(const SCustomizeControls& controls, uint32_t colour);
void TintSecondaryControls(const SCustomizeControls& controls, uint32_t colour);
// Tints a textured control, as the colour previews do; null is left alone.
void TintIfMade(Corvath::IFrame* frame, uint32_t colour);

// Shows the colour slider's byte beside it.
void ShowColourValue(const SCustomizeControls& controls, ECustomizeColour colour);
// Puts the colour dialog's sliders on the colour and shows their bytes; returns the sliders' colour.
uint32_t PlaceColourDialog(const SCustomizeControls& controls, uint32_t colour);
// A user's move of the colour slider at index (its user value) shows the slider's byte; returns whether it
// was one (a program change or an index beyond the three is not).
bool TakeColourSliderMove(const SCustomizeControls& controls, int32_t index, const void* parameter);

// Puts the glow sliders on the profile's glow sets and fills both carousels, storing nothing.
void PlaceGlowDialog(const SCustomizeControls& controls, const SPlayerProfile& profile,
                     const CProfileManager* profiles);
// Fills the glow's carousel around its slider's step; with store, the glow's picture shows the middle glow
// set and store keeps its id (0 where the list has none).
void UpdateGlowCarousel(const SCustomizeControls& controls, ECustomizeGlow glow,
                        const CProfileManager* profiles, SPlayerProfile* store);
// The glow slider (by its user value) that a user's move changed; false for a program change or another
// value.
bool GlowSliderMovedByUser(int32_t glow, const void* parameter);
